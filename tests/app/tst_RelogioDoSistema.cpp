#include "tests/apoio/ProgramaInstalado.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The thread-safe build of faketime's library, wherever the system's
// architecture puts it; empty when it is not installed.
QString BibliotecaFaketime()
{
    const QDir bibliotecas(QStringLiteral("/usr/lib"));
    for (const QString &arquitetura : bibliotecas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString caminho = bibliotecas.filePath(arquitetura + QStringLiteral("/faketime/libfaketimeMT.so.1"));
        if (QFileInfo::exists(caminho))
            return caminho;
    }
    return {};
}

} // namespace

// The program, and the backup utility it starts, under a system clock set by
// faketime's library: the backups of the edge days get their names and folders and
// can be restored.
class tst_RelogioDoSistema : public QObject {
    Q_OBJECT

private slots:
    void BackupNoMomento_data();
    void BackupNoMomento();
};

void tst_RelogioDoSistema::BackupNoMomento_data()
{
    QTest::addColumn<QString>("momento");
    QTest::addColumn<QString>("fuso");
    QTest::addColumn<QString>("caminho"); // the backup's path in the program folder, up to the minute

    QTest::newRow("fim dos segundos de 32 bits") << "2038-01-19 03:14:08"
                                                 << "UTC"
                                                 << "BD/Backup/2038/01/Agenda-20380119-0314";
    QTest::newRow("29/02 de ano bissexto") << "2028-02-29 12:00:00"
                                           << "America/Sao_Paulo"
                                           << "BD/Backup/2028/02/Agenda-20280229-1200";
}

void tst_RelogioDoSistema::BackupNoMomento()
{
    QFETCH(QString, momento);
    QFETCH(QString, fuso);
    QFETCH(QString, caminho);
    // The library itself rather than its wrapper, which would stand between
    // this test and the program's process.
    const QString falsoRelogio = BibliotecaFaketime();
    if (falsoRelogio.isEmpty())
        QSKIP("faketime não está instalado");

    TProgramaInstalado programa;
    QTemporaryDir sessao, relatos;
    const QString relato = relatos.filePath(QStringLiteral("relato.txt"));
    QProcessEnvironment ambiente =
        TProgramaInstalado::Ambiente(sessao.path(), TProgramaInstalado::ComSonda(relato, QStringLiteral("mnuBackup")));
    ambiente.insert(QStringLiteral("TZ"), fuso);
    // Inherited by the backup utility, which starts its own clock at the same moment.
    ambiente.insert(QStringLiteral("LD_PRELOAD"), falsoRelogio);
    ambiente.insert(QStringLiteral("FAKETIME"), u'@' + momento);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(programa.Executavel());
    QVERIFY(processo.waitForStarted());
    auto encerrar = qScopeGuard([&] {
        processo.kill();
        processo.waitForFinished(10000);
    });

    QTRY_COMPARE_WITH_TIMEOUT(TProgramaInstalado::Relato(relato).size(), 2, 60000);
    const QStringList linhas = TProgramaInstalado::Relato(relato);
    QCOMPARE(linhas.at(0), QStringLiteral("janela"));
    const QString pasta = QFileInfo(QFileInfo(programa.Banco()).absolutePath()).absolutePath();
    const QRegularExpression salvo(QStringLiteral("^caixa Backup salvo em:\\\\n(%1\\d{2}-[0-9A-F]{8}\\.fbk)$")
                                       .arg(QRegularExpression::escape(pasta + u'/' + caminho)));
    const QRegularExpressionMatch achado = salvo.match(linhas.at(1));
    QVERIFY2(achado.hasMatch(), qPrintable(linhas.at(1)));

    // The file is a whole backup: the engine's utility restores it.
    QProcess restauracao;
    QProcessEnvironment motor = QProcessEnvironment::systemEnvironment();
    motor.insert(QStringLiteral("FIREBIRD"), pasta + QStringLiteral("/Firebird"));
    restauracao.setProcessEnvironment(motor);
    restauracao.setProcessChannelMode(QProcess::MergedChannels);
    restauracao.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                               achado.captured(1), relatos.filePath(QStringLiteral("restaurado.fdb"))});
    QVERIFY(restauracao.waitForFinished(120000));
    QVERIFY2(restauracao.exitCode() == 0, restauracao.readAll().constData());

    processo.terminate();
    QVERIFY(processo.waitForFinished(15000));
    QCOMPARE(processo.exitCode(), 0);
}

QTEST_MAIN(tst_RelogioDoSistema)
#include "tst_RelogioDoSistema.moc"
