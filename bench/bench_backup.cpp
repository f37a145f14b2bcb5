// A backup of the appointment book through the program against the same
// utility command run directly.
#include "Figuras.h"

#include "AgendaBackup.h"
#include "AgendaBanco.h"
#include "AgendaDeMedicao.h"
#include "EsquemaBanco.h"
#include "Medicao.h"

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
    // The utility's own folder serves as Firebird root, library path and working directory.
    const QString pasta = QFileInfo(CaminhoGbak()).absolutePath();
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), pasta);
    ambiente.insert(QStringLiteral("LD_LIBRARY_PATH"), pasta);
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(pasta);
    processo.start(CaminhoGbak(), {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                   CaminhoBanco(), destino});
    // No time limit, since the default of 30 seconds could cut off a large backup. A failure is
    // only printed, and its time still counts as a sample.
    if (!processo.waitForFinished(-1) || processo.exitCode() != 0)
        std::fprintf(stderr, "gbak falhou\n");
}

} // namespace

void MedirBackup()
{
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    TVisitas novas;
    // Tops the book up from its current size: with 20,000 stored, indices 20,000 to 49,999 are
    // added. A book already at 50,000 or more is left as it is, so the printed N is the real
    // total.
    for (int i = int(visitas.size()); i < Quantidade; ++i)
        novas.append(AgendaDeMedicao::Visita(i));
    if (!novas.isEmpty())
        GravarAtendimentos(novas);

    QTemporaryDir pisos;
    int piso = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [] { QFile::remove(FazerBackupAgenda(CaminhoBanco(), CaminhoGbak(), QString()).Arquivo); },
        [&] {
            // A new name for each run: 1.fbk, 2.fbk and so on. Deleting the file is timed on both
            // sides, so it does not tilt the ratio.
            const QString destino = pisos.filePath(QString::number(++piso) + QStringLiteral(".fbk"));
            GbakDireto(destino);
            QFile::remove(destino);
        });
    // Removes the entire backup folder, not just what these runs left there.
    QDir(PastaBackupAgenda(CaminhoBanco())).removeRecursively();
    Medicao::Imprimir("backup", int(visitas.size() + novas.size()), ms, pisoMs);
}
