// quadrivo_bench: prints one line per figure, each against a floor measured in
// the same run. Run it with scripts/bench.sh.
#include "Figuras.h"

#include "EsquemaBanco.h"
#include "FbBiblioteca.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool Rodar(const QString &script, const QStringList &argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QStringLiteral(QUADRIVO_FONTE "/scripts/") + script, argumentos);
    return processo.waitForFinished(-1) && processo.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    const QString firebird = pasta.filePath(QStringLiteral("Firebird"));
    const QString banco = pasta.filePath(QStringLiteral("BD/Agenda.fdb"));
    if (!Rodar(QStringLiteral("preparar-firebird.sh"), {firebird}) ||
        !Rodar(QStringLiteral("criar-banco.sh"), {banco, firebird})) {
        std::fprintf(stderr, "não foi possível preparar o banco de medição\n");
        return 1;
    }
    qputenv("FIREBIRD", QFile::encodeName(firebird));
    AbrirBanco(banco, firebird + QStringLiteral("/libfbclient.so"));

    MedirBuscarConflito();
    MedirListarSugestoes();
    MedirAtualizarDia();
    MedirBanco();
    MedirCadastros();
    MedirResumoMes();
    MedirFiltrarHistorico();
    MedirBackup();
    MedirRelatorioPdf();
    FbBiblioteca::EncerrarTodas();
    return 0;
}
