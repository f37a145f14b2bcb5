#include "ProgramaInstalado.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

const QString EmUsoNaOutraSessao =
    QStringLiteral("caixa Não foi possível abrir a Agenda.\\nA Agenda desta pasta já está aberta em outra sessão ou "
                   "por outro usuário; feche-a lá antes de abri-la aqui.");

// The fields of /proc/<pid>/stat after the command's name: state, parent...
QStringList Estado(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QString linha = QString::fromUtf8(stat.readAll());
    return linha.mid(linha.lastIndexOf(u')') + 2).split(u' ');
}

QString Comando(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
}

// A child of `pai` running `comando`; 0 when there is none.
qint64 Filho(qint64 pai, const QString &comando)
{
    for (const QString &nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const qint64 pid = nome.toLongLong();
        if (pid > 0 && Estado(pid).value(1).toLongLong() == pai && Comando(pid) == comando)
            return pid;
    }
    return 0;
}

// A process that ended but was not yet reaped by its new parent counts as ended.
bool Vivo(qint64 pid)
{
    const QStringList estado = Estado(pid);
    return !estado.isEmpty() && estado.at(0) != QStringLiteral("Z");
}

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

// The program killed while the backup utility runs: the utility ends with it
// (here it is held stopped, so it could never finish on its own), and the
// next start removes the temporary file it left, opening without a word.
void tst_BancoEmUso::BackupTerminaComOPrograma()
{
    TProgramaInstalado programa;
    Engordar(programa.Banco());
    const QString backups = QFileInfo(programa.Banco()).dir().filePath(QStringLiteral("Backup"));
    QTemporaryDir sessao, relatos;

    QProcess processo;
    qint64 gbak = 0;
    auto encerrar = qScopeGuard([&] {
        Encerrar(processo);
        if (gbak && Vivo(gbak))
            ::kill(pid_t(gbak), SIGKILL);
    });
    programa.Iniciar(
        processo, sessao.path(), {},
        TProgramaInstalado::ComSonda(relatos.filePath(QStringLiteral("1.txt")), QStringLiteral("mnuBackup")));
    QVERIFY(processo.waitForStarted());
    // Caught once it writes its temporary file.
    QTRY_VERIFY_WITH_TIMEOUT((gbak = Filho(processo.processId(), QStringLiteral("gbak"))) != 0 &&
                                 !TemporariosDeBackup(backups).isEmpty(),
                             60000);
    QCOMPARE(::kill(pid_t(gbak), SIGSTOP), 0);
    processo.kill();
    QVERIFY(processo.waitForFinished(15000));

    QTRY_VERIFY_WITH_TIMEOUT(!Vivo(gbak), 30000);
    const QStringList deixados = TemporariosDeBackup(backups);
    QCOMPARE(deixados.size(), 1);
    QVERIFY2(deixados.at(0).startsWith(QStringLiteral("Agenda-")), qPrintable(deixados.at(0)));
    // A file of the user's with a look-alike name stays.
    const QString alheio = QFileInfo(programa.Banco()).dir().filePath(QStringLiteral("Backup/Agenda-copia.fbk.tmp"));
    QFile arquivoAlheio(alheio);
    QVERIFY(arquivoAlheio.open(QIODevice::WriteOnly));
    arquivoAlheio.close();

    const QString relato = relatos.filePath(QStringLiteral("2.txt"));
    QProcess novo;
    auto encerrarNovo = qScopeGuard([&] { Encerrar(novo); });
    programa.Iniciar(novo, sessao.path(), {}, TProgramaInstalado::ComSonda(relato));
    QTRY_COMPARE_WITH_TIMEOUT(TProgramaInstalado::Relato(relato), QStringList{QStringLiteral("janela")}, 60000);
    QCOMPARE(TemporariosDeBackup(backups), QStringList{QStringLiteral("Agenda-copia.fbk.tmp")});
}

QTEST_MAIN(tst_BancoEmUso)
#include "tst_BancoEmUso.moc"
