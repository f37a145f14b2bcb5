#include "core/ErroAgenda.h"
#include "storage/AgendaBackup.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QProcess>
#include <QtTest>

// A backup made from a program folder laid out by the installer, with the
// process's own engine setting pointing elsewhere: the utility has to run on
// the folder's own engine and client library.
class TesteBackupInstalado : public QObject {
    Q_OBJECT

private slots:
    void backupDaPastaInstalada()
    {
        QTemporaryDir pasta;
        const QString programa = pasta.filePath(QStringLiteral("Quadrivo"));
        QProcess instalador;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUADRIVO_BUILD"), QStringLiteral(QUADRIVO_PASTA_BUILD));
        instalador.setProcessEnvironment(ambiente);
        instalador.setProcessChannelMode(QProcess::MergedChannels);
        instalador.start(BancoDeTeste::Script(QStringLiteral("scripts/install.sh")), {programa});
        QVERIFY(instalador.waitForFinished(600000));
        QVERIFY2(instalador.exitCode() == 0, instalador.readAll().constData());

        qputenv("FIREBIRD", QFile::encodeName(pasta.filePath(QStringLiteral("sem-motor"))));
        qputenv("LD_LIBRARY_PATH", QFile::encodeName(pasta.filePath(QStringLiteral("sem-bibliotecas"))));
        const TResultadoBackup backup = FazerBackupAgenda(programa + QStringLiteral("/BD/Agenda.fdb"),
                                                          programa + QStringLiteral("/Firebird/gbak"), QString());
        QVERIFY(backup.Aviso.isEmpty());
        QVERIFY(backup.Arquivo.startsWith(programa + QStringLiteral("/BD/Backup/")));
        QVERIFY(QFileInfo(backup.Arquivo).size() > 0);

        // Proof that the utility read the folder's configuration: once it
        // forbids the database's folder, the same backup is refused.
        QFile configuracao(programa + QStringLiteral("/Firebird/firebird.conf"));
        QVERIFY(configuracao.open(QIODevice::Append));
        configuracao.write("DatabaseAccess = Restrict " + QFile::encodeName(pasta.filePath(QStringLiteral("outra"))) + '\n');
        configuracao.close();
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, FazerBackupAgenda(programa + QStringLiteral("/BD/Agenda.fdb"),
                                                               programa + QStringLiteral("/Firebird/gbak"), QString()));
    }
};

QTEST_GUILESS_MAIN(TesteBackupInstalado)
#include "tst_BackupInstalado.moc"
