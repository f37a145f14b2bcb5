// A backup of the appointment book through the program against the same
// utility command run directly.
#include "bench/Figuras.h"

#include "storage/UsoConexao.h"
#include "bench/AgendaDeMedicao.h"
#include "bench/BancoDeMedicao.h"
#include "bench/Medicao.h"
#include "storage/AgendaBackup.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/UtilitarioFirebird.h"
#include "storage/firebird/FbConexao.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Quantidade = 50000;

// The floor: the utility started and awaited, nothing else.
void GbakDireto(const QString &destino)
{
    const QString pasta = QFileInfo(CaminhoGbak()).absolutePath();
    QProcess processo;
    processo.setProcessEnvironment(AmbienteDoMotor(pasta));
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.setWorkingDirectory(pasta);
    processo.start(CaminhoGbak(), {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                   CaminhoBanco(), destino});
    Medicao::Exigir(processo.waitForFinished(-1) && processo.exitCode() == 0,
                    QStringLiteral("o gbak do piso falhou: ") + QString::fromLocal8Bit(processo.readAll()));
}

} // namespace

// Prints: backup N=<appointments in the book> ms=... floor_ms=... ratio=...
void MedirBackup()
{
    const int quantidade = Medicao::Escala(Quantidade);
    NovaConexao()->Executar(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS"));
    TVisitas novas = AgendaDeMedicao::Agenda(quantidade);
    GravarAtendimentos(novas);
    const qint64 linhas = BancoDeMedicao::Linhas(QStringLiteral("MOD_ATENDIMENTOS"));
    Medicao::Exigir(linhas == quantidade,
                    QStringLiteral("o livro tem %1 atendimentos em vez de %2").arg(linhas).arg(quantidade));

    QTemporaryDir pisos;
    int piso = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [] { QFile::remove(FazerBackupAgenda(CaminhoBanco(), CaminhoGbak(), QString()).Arquivo); },
        [&] {
            const QString destino = pisos.filePath(QString::number(++piso) + QStringLiteral(".fbk"));
            GbakDireto(destino);
            QFile::remove(destino);
        });
    QDir(PastaBackupAgenda(CaminhoBanco())).removeRecursively();
    Medicao::Imprimir("backup", linhas, ms, pisoMs);
}
