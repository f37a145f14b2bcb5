// The maker's release tool:
//   quadrivo-publicar chaves PASTA
//       writes a new key pair (chave.secreta, chave.publica) into PASTA
//   quadrivo-publicar versao CHAVE_SECRETA PROGRAMA VERSAO PASTA [INFORMACOES]
//       writes the signed package and the control file into PASTA

#include "atualizacao/PublicacaoAtualizacao.h"
#include "core/ErroAgenda.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments().mid(1);
    try {
        if (argumentos.size() == 2 && argumentos[0] == u"chaves") {
            GravarChaves(argumentos[1]);
            return 0;
        }
        if ((argumentos.size() == 5 || argumentos.size() == 6) && argumentos[0] == u"versao") {
            QString informacoes;
            if (argumentos.size() == 6) {
                QFile arquivo(argumentos[5]);
                if (!arquivo.open(QIODevice::ReadOnly))
                    throw ErroAgenda(QStringLiteral("Não foi possível ler o arquivo %1.").arg(argumentos[5]));
                informacoes = QString::fromUtf8(arquivo.readAll());
            }
            PublicarVersao(argumentos[1], argumentos[2], argumentos[3], informacoes, argumentos[4]);
            return 0;
        }
        std::fputs("uso: quadrivo-publicar chaves PASTA\n"
                   "     quadrivo-publicar versao CHAVE_SECRETA PROGRAMA VERSAO PASTA [ARQUIVO_DE_INFORMACOES]\n",
                   stderr);
        return 2;
    } catch (const ErroAgenda &erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
}
