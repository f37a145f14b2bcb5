// Stands in for the running program in the end-to-end update test: checks
// the channel for the program folder, downloads whatever is newer and ends
// when the component asks it to, leaving the rest to the file mover.
//   auxiliar_atualizacao PASTA CANAL CHAVE_PUBLICA VERSAO

#include "atualizacao/AtualizadorAplicacao.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    if (argumentos.size() != 5)
        return 2;
    TEvAppUpdate atualizador(argumentos[1], argumentos[3]);
    atualizador.Params = {QStringLiteral("Quadrivo"), argumentos[4], argumentos[2], QStringLiteral("quadrivo.inf")};
    atualizador.WaitInterval = 1;
    atualizador.LimiteRedeMs = 5000;
    QObject::connect(&atualizador, &TEvAppUpdate::OnAppIsUpdated, &aplicacao, [] { QCoreApplication::exit(3); });
    QObject::connect(&atualizador, &TEvAppUpdate::OnError, &aplicacao,
                     [](TEvUpdateError erro) { QCoreApplication::exit(10 + erro); });
    QObject::connect(&atualizador, &TEvAppUpdate::OnRequestLogout, &aplicacao, [] { QCoreApplication::exit(0); });
    atualizador.Execute();
    return aplicacao.exec();
}
