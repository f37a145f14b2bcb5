// quadrivo-web: the booking page beside a server's book.
//
//   quadrivo-web [ARQUIVO_DE_CONFIGURACAO]   (by default /etc/quadrivo-web/quadrivo-web.ini)
//
// Prints the address it listens on, then serves until SIGTERM or SIGINT.
#include "core/ErroAgenda.h"
#include "storage/BibliotecaDoServico.h"
#include "storage/DM_Base.h"
#include "web/ConfiguracaoWeb.h"
#include "web/ServicoWeb.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

TServicoWeb *Servico = nullptr;

void Encerrar(int)
{
    if (Servico)
        Servico->Parar();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments().mid(1);
    const QString arquivo = argumentos.isEmpty() ? QStringLiteral("/etc/quadrivo-web/quadrivo-web.ini") : argumentos[0];
    try {
        TConfiguracaoWeb configuracao = LerConfiguracaoWeb(arquivo);
        if (configuracao.Biblioteca.isEmpty())
            configuracao.Biblioteca = BibliotecaDoServico();
        const QString escuta = configuracao.EnderecoEscuta;
        TServicoWeb servico(std::move(configuracao));
        const int porta = servico.Escutar();
        if (porta < 0) {
            std::fprintf(stderr, "quadrivo-web: não foi possível escutar em %s.\n", qPrintable(escuta));
            return 1;
        }
        Servico = &servico;
        std::signal(SIGTERM, Encerrar);
        std::signal(SIGINT, Encerrar);
        std::printf("quadrivo-web: ouvindo em http://%s:%d/\n", qPrintable(escuta), porta);
        std::fflush(stdout);
        servico.Atender();
        Servico = nullptr;
    } catch (const ErroAgenda &erro) {
        std::fprintf(stderr, "quadrivo-web: %s\n", qPrintable(erro.Mensagem()));
        return 1;
    }
    EncerrarBibliotecasCliente();
    return 0;
}
