#include "tests/apoio/CanalDeTeste.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Empty when the file cannot be opened or read, which never equals a real 32-byte digest.
QByteArray Resumo(const QString &caminho)
{
    QFile arquivo(caminho);
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    return arquivo.open(QIODevice::ReadOnly) && resumo.addData(&arquivo) ? resumo.result() : QByteArray();
}

// Runs a program to its end while this process keeps serving the channel.
int Executar(const QString &programa, const QStringList &argumentos, QByteArray *saida = nullptr)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForStarted())
        return -1;
    QElapsedTimer tempo;
    tempo.start();
    // Blocking in waitForFinished would stop the event loop, and a child asking this process for
    // the channel's files would get no answer.
    while (processo.state() != QProcess::NotRunning && tempo.elapsed() < 60000)
        QTest::qWait(20);
    if (saida)
        *saida = processo.readAllStandardOutput();
    // A crash gives -1, like a failed start, so neither can pass for exit code 0.
    return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
}

} // namespace

// An installed program replaced by a release made with the project's own
// tool from a build of a higher version, by real processes.
class tst_AtualizacaoInstalada : public QObject {
    Q_OBJECT

private slots:
    void SubstituiOProgramaInstalado()
    {
        QTemporaryDir pasta;
        QTemporaryDir chaves;
        const QString programa = pasta.filePath(QStringLiteral("Quadrivo"));
        QVERIFY(QFile::copy(QStringLiteral(QUADRIVO_PROGRAMA), programa));
        QVERIFY(QFile::copy(QStringLiteral(QUADRIVO_MOVER), pasta.filePath(QStringLiteral("QuadrivoAtualizador"))));

        TCanalDeTeste canal;
        QCOMPARE(Executar(QStringLiteral(QUADRIVO_PUBLICAR), {QStringLiteral("chaves"), chaves.path()}), 0);
        QCOMPARE(Executar(QStringLiteral(QUADRIVO_PUBLICAR),
                          {QStringLiteral("versao"), chaves.filePath(QStringLiteral("chave.secreta")),
                           QStringLiteral(QUADRIVO_PROGRAMA_V2), QStringLiteral("2.0.0.10"), canal.Pasta()}),
                 0);
        QFile arquivoPublica(chaves.filePath(QStringLiteral("chave.publica")));
        QVERIFY(arquivoPublica.open(QIODevice::ReadOnly));
        const QString publica = QString::fromLatin1(arquivoPublica.readAll().trimmed());
        QVERIFY(!QFileInfo(chaves.filePath(QStringLiteral("chave.secreta")))
                     .permissions()
                     .testFlag(QFileDevice::ReadOther));

        // The running version checks, downloads, verifies, starts the mover and ends.
        QCOMPARE(Executar(QStringLiteral(QUADRIVO_AUXILIAR),
                          {pasta.path(), canal.Endereco(), publica, QStringLiteral("1.0.0.1")}),
                 0);
        const QString pendente = pasta.filePath(QStringLiteral("tmp/Quadrivo"));
        // The helper's exit does not mean that the move is done, so the test waits up to 15
        // seconds for the pending file to leave tmp/.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(pendente), 15000);
        QCOMPARE(Resumo(programa), Resumo(QStringLiteral(QUADRIVO_PROGRAMA_V2)));
        QVERIFY(QFileInfo(programa).isExecutable());
        QVERIFY(QDir(pasta.filePath(QStringLiteral("tmp"))).isEmpty());

        // The new program carries the newer version it shows in its title.
        const QString versao = QStringLiteral("2.0.0.10");
        QFile novo(programa);
        QVERIFY(novo.open(QIODevice::ReadOnly));
        // The binary holds the text as UTF-16, so the 8 characters are searched for as 16 bytes.
        QVERIFY(novo.readAll().contains(QByteArray(reinterpret_cast<const char *>(versao.utf16()), 2 * versao.size())));
    }
};

QTEST_GUILESS_MAIN(tst_AtualizacaoInstalada)
#include "tst_AtualizacaoInstalada.moc"
