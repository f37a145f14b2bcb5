#include "tests/apoio/ProgramaInstalado.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString EmUsoNaOutraSessao =
    QStringLiteral("caixa Não foi possível abrir a Agenda.\\nA Agenda desta pasta já está aberta em outra sessão ou "
                   "por outro usuário; feche-a lá antes de abri-la aqui.");

QStringList TemporariosDeBackup(const QString &pasta)
{
    QStringList achados;
    QDirIterator it(pasta, {QStringLiteral("*.tmp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        achados << QFileInfo(it.next()).fileName();
    achados.sort();
    return achados;
}

void Encerrar(QProcess &processo)
{
    if (processo.state() == QProcess::NotRunning)
        return;
    processo.kill();
    processo.waitForFinished(10000);
}

void RodarNoMotor(const QString &banco, const QString &programa, const QStringList &argumentos,
                  const QByteArray &entrada = {})
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"),
                    QDir::cleanPath(QFileInfo(banco).dir().filePath(QStringLiteral("../Firebird"))));
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos + QStringList{banco});
    processo.write(entrada);
    processo.closeWriteChannel();
    QVERIFY(processo.waitForFinished(300000));
    QVERIFY2(processo.exitCode() == 0, processo.readAll().constData());
}

// Fills the database so that a backup of it lasts long enough to be caught
// running; written without waiting for the disk, then set back.
void Engordar(const QString &banco)
{
    RodarNoMotor(banco, QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async")});
    RodarNoMotor(banco, QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")},
                 "CREATE TABLE LASTRO (TEXTO VARCHAR(4000));\nCOMMIT;\nSET TERM ^ ;\n"
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 10000) DO BEGIN "
                 "INSERT INTO LASTRO VALUES (RPAD(:I, 4000, UUID_TO_CHAR(GEN_UUID()))); I = I + 1; END END^\n"
                 "SET TERM ; ^\nCOMMIT;\n");
    RodarNoMotor(banco, QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("sync")});
}

} // namespace

class tst_BancoEmUso : public QObject {
    Q_OBJECT

private slots:
    void SegundaSessaoERecusada_data();
    void SegundaSessaoERecusada();
    void BackupTerminaComOPrograma();
};

void tst_BancoEmUso::SegundaSessaoERecusada_data()
{
    QTest::addColumn<bool>("aoMesmoTempo");
    QTest::addColumn<bool>("vencedoraMorta");

    QTest::newRow("depois da primeira, que termina em ordem") << false << false;
    QTest::newRow("as duas ao mesmo tempo, a que abriu é morta") << true << true;
}

// Two logon sessions (two runtime folders) on one program folder: one copy
// opens the database and the other says why it cannot, in Portuguese and
// before the engine is asked. Once the first ends, in order or killed, the
// database opens again.
void tst_BancoEmUso::SegundaSessaoERecusada()
{
    QFETCH(bool, aoMesmoTempo);
    QFETCH(bool, vencedoraMorta);

    TProgramaInstalado programa;
    QTemporaryDir sessaoA, sessaoB, relatos;
    const QString relatoA = relatos.filePath(QStringLiteral("a.txt")),
                  relatoB = relatos.filePath(QStringLiteral("b.txt"));
    QProcess a, b;
    auto encerrar = qScopeGuard([&] {
        Encerrar(a);
        Encerrar(b);
    });
    programa.Iniciar(a, sessaoA.path(), {}, TProgramaInstalado::ComSonda(relatoA));
    if (!aoMesmoTempo)
        QTRY_VERIFY_WITH_TIMEOUT(TProgramaInstalado::Relato(relatoA).contains(QStringLiteral("janela")), 60000);
    programa.Iniciar(b, sessaoB.path(), {}, TProgramaInstalado::ComSonda(relatoB));

    QTRY_VERIFY_WITH_TIMEOUT(a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning, 60000);
    const bool bRecusada = b.state() == QProcess::NotRunning;
    QProcess &vencedora = bRecusada ? a : b;
    QProcess &recusada = bRecusada ? b : a;
    if (!aoMesmoTempo)
        QVERIFY(bRecusada);
    QCOMPARE(recusada.exitStatus(), QProcess::NormalExit);
    QCOMPARE(recusada.exitCode(), 0);
    QCOMPARE(TProgramaInstalado::Relato(bRecusada ? relatoB : relatoA), QStringList{EmUsoNaOutraSessao});
    QTRY_COMPARE_WITH_TIMEOUT(TProgramaInstalado::Relato(bRecusada ? relatoA : relatoB),
                              QStringList{QStringLiteral("janela")}, 60000);
    QCOMPARE(vencedora.state(), QProcess::Running);

    if (vencedoraMorta)
        vencedora.kill();
    else
        vencedora.terminate();
    QVERIFY(vencedora.waitForFinished(15000));

    QTemporaryDir sessaoC;
    const QString relatoC = relatos.filePath(QStringLiteral("c.txt"));
    QProcess c;
    auto encerrarC = qScopeGuard([&] { Encerrar(c); });
    programa.Iniciar(c, sessaoC.path(), {}, TProgramaInstalado::ComSonda(relatoC));
    QTRY_COMPARE_WITH_TIMEOUT(TProgramaInstalado::Relato(relatoC), QStringList{QStringLiteral("janela")}, 60000);
}

// The program killed while its engine writes the backup, or while it copies
// it to the second folder: the next start removes the temporary files it
// left, opening without a word.
void tst_BancoEmUso::BackupTerminaComOPrograma()
{
    TProgramaInstalado programa;
    Engordar(programa.Banco());
    const QString backups = QFileInfo(programa.Banco()).dir().filePath(QStringLiteral("Backup"));
    QTemporaryDir sessao, relatos;

    QProcess processo;
    auto encerrar = qScopeGuard([&] { Encerrar(processo); });
    programa.Iniciar(
        processo, sessao.path(), {},
        TProgramaInstalado::ComSonda(relatos.filePath(QStringLiteral("1.txt")), QStringLiteral("mnuBackup")));
    QVERIFY(processo.waitForStarted());
    // Caught once it writes its temporary file.
    QTRY_VERIFY_WITH_TIMEOUT(!TemporariosDeBackup(backups).isEmpty(), 60000);
    processo.kill();
    QVERIFY(processo.waitForFinished(15000));

    const QStringList deixados = TemporariosDeBackup(backups);
    QCOMPARE(deixados.size(), 1);
    QVERIFY2(deixados.at(0).startsWith(QStringLiteral("Agenda-")), qPrintable(deixados.at(0)));
    // A file of the user's with a look-alike name stays.
    const QString alheio = QFileInfo(programa.Banco()).dir().filePath(QStringLiteral("Backup/Agenda-copia.fbk.tmp"));
    QFile arquivoAlheio(alheio);
    QVERIFY(arquivoAlheio.open(QIODevice::WriteOnly));
    arquivoAlheio.close();
    // A kill during the second copy leaves its temporary file in the second
    // folder: it goes at the next start too, and a look-alike stays there.
    const QString segunda = QFileInfo(programa.Banco()).dir().filePath(QStringLiteral("Segunda"));
    RodarNoMotor(programa.Banco(), QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")},
                 "UPDATE PARAM_OPER_SIST SET BKP_PASTA_ADICIONAL = '" + QFile::encodeName(segunda) +
                     "' WHERE ID = 1;\nCOMMIT;\n");
    QVERIFY(QDir().mkpath(segunda + QStringLiteral("/2027/01")));
    for (const char *nome : {"Agenda-20270103-101010-ABCDEF12.fbk.tmp", "Agenda-copia.fbk.tmp"}) {
        QFile copia(segunda + QStringLiteral("/2027/01/") + QLatin1String(nome));
        QVERIFY(copia.open(QIODevice::WriteOnly) && copia.write("parcial") == 7);
    }

    const QString relato = relatos.filePath(QStringLiteral("2.txt"));
    QProcess novo;
    auto encerrarNovo = qScopeGuard([&] { Encerrar(novo); });
    programa.Iniciar(novo, sessao.path(), {}, TProgramaInstalado::ComSonda(relato));
    QTRY_COMPARE_WITH_TIMEOUT(TProgramaInstalado::Relato(relato), QStringList{QStringLiteral("janela")}, 60000);
    QCOMPARE(TemporariosDeBackup(backups), QStringList{QStringLiteral("Agenda-copia.fbk.tmp")});
    QCOMPARE(TemporariosDeBackup(segunda), QStringList{QStringLiteral("Agenda-copia.fbk.tmp")});
}

QTEST_MAIN(tst_BancoEmUso)
#include "tst_BancoEmUso.moc"
