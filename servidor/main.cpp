// quadrivo-preparar-servidor: brings a database on a Firebird server to this
// version's schema, the program's roles included, before any desk starts, so
// the server's administrator can grant the roles right after setting the
// database up. The program itself takes no arguments; this does:
//   quadrivo-preparar-servidor [--biblioteca LIBFBCLIENT] SERVIDOR BANCO [USUARIO]
// SERVIDOR as the program reads it (servidor, servidor/3050, inet://servidor:3050),
// BANCO an alias or a path on the server, USUARIO SYSDBA unless told (the
// database's owner may too). The password is asked for on the terminal, or
// read as the first line of standard input: never on the command line.
#include "core/AlvoConexao.h"
#include "core/ErroAgenda.h"
#include "storage/BibliotecaDoServico.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string LerSenha(const QString &usuario)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        std::fprintf(stderr, "Senha de %s no servidor: ", qPrintable(usuario));
        tcgetattr(STDIN_FILENO, &antes);
        termios semEco = antes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    std::string senha;
    std::getline(std::cin, senha);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    return senha;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    QStringList argumentos = aplicacao.arguments().mid(1);
    QString biblioteca;
    if (argumentos.size() >= 2 && argumentos[0] == u"--biblioteca") {
        biblioteca = argumentos[1];
        argumentos = argumentos.mid(2);
    }
    if (argumentos.size() < 2 || argumentos.size() > 3) {
        std::fprintf(stderr, "uso: quadrivo-preparar-servidor [--biblioteca LIBFBCLIENT] SERVIDOR BANCO [USUARIO]\n");
        return 2;
    }
    try {
        TAlvoConexao alvo;
        alvo.Endereco = LerEnderecoServidor(argumentos[0]);
        alvo.Banco = argumentos[1];
        alvo.Usuario = argumentos.value(2, QStringLiteral("SYSDBA"));
        alvo.Senha = QString::fromStdString(LerSenha(alvo.Usuario));
        AbrirBancoServidor(alvo, BibliotecaDoServico(biblioteca));
        std::printf("O banco %s está pronto para esta versão da Agenda, com os papéis QUADRIVO_DONO e "
                    "QUADRIVO_RECEPCAO.\n",
                    qPrintable(alvo.Descricao()));
        EncerrarBibliotecasCliente();
        return 0;
    } catch (const ErroAgenda &erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        EncerrarBibliotecasCliente();
        return 1;
    }
}
