#include "app/InstanciaUnica.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ProgramaInstalado.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

namespace {

// Asks from another thread, as a second copy would, while this thread's
// event loop lets the first copy answer.
TRespostaAtivacao PedirDeOutroProcesso(const QString &sessao)
{
    std::atomic<int> resposta{-1};
    std::thread segunda([&] { resposta = TInstanciaUnica(sessao).PedirAtivacao(5000); });
    const bool respondeu = QTest::qWaitFor([&] { return resposta != -1; }, 10000);
    segunda.join();
    return respondeu ? TRespostaAtivacao(resposta.load()) : raSemResposta;
}

} // namespace

class tst_InstanciaUnica : public QObject {
    Q_OBJECT

private slots:
    void UmaCopiaPorSessao();
    void PastaSemTrava_data();
    void PastaSemTrava();
    void SessaoSomenteLeituraAbreAssimMesmo();
    void RespostaDaPrimeiraCopia_data();
    void RespostaDaPrimeiraCopia();
    void SegundoProgramaAtivaOPrimeiro();
    void OpcaoDoQtTambemERecusada();
    void SinalDuranteACaixaDeErro_data();
    void SinalDuranteACaixaDeErro();
    void SinalDuranteOLogin();
};

void tst_InstanciaUnica::UmaCopiaPorSessao()
{
    QTemporaryDir sessaoAna, sessaoBeto;
    TInstanciaUnica primeira(sessaoAna.path()), segunda(sessaoAna.path()), outroUsuario(sessaoBeto.path());

    QCOMPARE(primeira.Assumir(), asPrimeira);
    QCOMPARE(segunda.Assumir(), asOutraCopia);
    QCOMPARE(outroUsuario.Assumir(), asPrimeira);

    // Once the first copy ends, a new start is the first again (as after a restart).
    primeira.Liberar();
    QCOMPARE(segunda.Assumir(), asPrimeira);
}

void tst_InstanciaUnica::PastaSemTrava_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<int>("erro");

    QTest::newRow("sem pasta da sessão") << QString() << ENOENT;
    QTest::newRow("pasta sem espaço para arquivos") << QStringLiteral("/proc") << 0;
    QTest::newRow("caminho sob um arquivo") << QStringLiteral("/proc/self/status/sessao") << ENOTDIR;
}

// A folder that cannot hold the lock is not another copy: the caller learns
// why, and nothing is left in the current folder.
void tst_InstanciaUnica::PastaSemTrava()
{
    QFETCH(QString, pasta);
    QFETCH(int, erro);

    QTemporaryDir atual;
    const QString antes = QDir::currentPath();
    QVERIFY(QDir::setCurrent(atual.path()));
    auto voltar = qScopeGuard([&] { QDir::setCurrent(antes); });
    TInstanciaUnica instancia(pasta);
    QCOMPARE(instancia.Assumir(), asSemPasta);
    if (erro)
        QCOMPARE(instancia.ErroPasta(), erro);
    else
        QVERIFY(instancia.ErroPasta() != 0);
    QVERIFY(QDir(atual.path()).isEmpty());
}

// A runtime folder that cannot be written (here a read-only file system
// mounted over it, which stops root too) does not pass for a running copy:
// the program opens and says why.
void tst_InstanciaUnica::SessaoSomenteLeituraAbreAssimMesmo()
{
    if (QProcess::execute(QStringLiteral("unshare"),
                          {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                           QStringLiteral("sh"), QStringLiteral("-c"),
                           QStringLiteral("mount -t tmpfs -o ro tmpfs /mnt")}) != 0)
        QSKIP("sem permissão para montar um sistema de arquivos num espaço de montagem próprio");

    TProgramaInstalado programa;
    QTemporaryDir sessao, relatos;
    const QString relato = relatos.filePath(QStringLiteral("relato.txt"));
    QProcess processo;
    processo.setProcessEnvironment(TProgramaInstalado::Ambiente(sessao.path(), TProgramaInstalado::ComSonda(relato)));
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(QStringLiteral("unshare"),
                   {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                    QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("mount -t tmpfs -o ro,mode=0700 tmpfs \"$1\" && exec \"$2\""), QStringLiteral("sh"),
                    sessao.path(), programa.Executavel()});
    QVERIFY(processo.waitForStarted());
    auto encerrar = qScopeGuard([&] {
        processo.kill();
        processo.waitForFinished(10000);
    });

    // The warning comes over the main window; the probe may see either first.
    const QStringList esperado{
        QStringLiteral("caixa A Agenda abriu, mas a pasta da sessão %1 não pode ser usada (disco somente "
                       "para leitura), e uma nova abertura não trará esta janela à frente.")
            .arg(sessao.path()),
        QStringLiteral("janela")};
    const auto relatado = [&] {
        QStringList linhas = TProgramaInstalado::Relato(relato);
        linhas.sort();
        return linhas;
    };
    QTRY_COMPARE_WITH_TIMEOUT(relatado(), esperado, 60000);
    QCOMPARE(processo.state(), QProcess::Running);
    processo.terminate();
    QVERIFY(processo.waitForFinished(15000));
    QCOMPARE(processo.exitCode(), 0);
}

void tst_InstanciaUnica::RespostaDaPrimeiraCopia_data()
{
    QTest::addColumn<bool>("escutando");
    QTest::addColumn<bool>("temJanela");
    QTest::addColumn<TRespostaAtivacao>("resposta");

    QTest::newRow("janela principal aberta") << true << true << raAtivada;
    QTest::newRow("ainda abrindo o banco") << true << false << raSemJanela;
    QTest::newRow("trava sem soquete") << false << false << raSemResposta;
}

void tst_InstanciaUnica::RespostaDaPrimeiraCopia()
{
    QFETCH(bool, escutando);
    QFETCH(bool, temJanela);
    QFETCH(TRespostaAtivacao, resposta);

    QTemporaryDir sessao;
    QLockFile travaAlheia(sessao.filePath(QStringLiteral("Varek.QuadrivoDesk.lock")));
    TInstanciaUnica primeira(sessao.path());
    int pedidos = 0;
    if (escutando) {
        QCOMPARE(primeira.Assumir(), asPrimeira);
        primeira.AoPedirAtivacao([&] {
            ++pedidos;
            return temJanela;
        });
    } else {
        QVERIFY(travaAlheia.tryLock());
    }

    QCOMPARE(PedirDeOutroProcesso(sessao.path()), resposta);
    QCOMPARE(pedidos, escutando ? 1 : 0);
}

void tst_InstanciaUnica::SegundoProgramaAtivaOPrimeiro()
{
    TProgramaInstalado programa;
    QTemporaryDir sessao;
    QProcess primeira;
    programa.Iniciar(primeira, sessao.path());
    QVERIFY(primeira.waitForStarted());
    auto encerrar = qScopeGuard([&] {
        if (primeira.state() != QProcess::NotRunning) {
            primeira.kill();
            primeira.waitForFinished(10000);
        }
    });

    // Ready once its main window exists and it answers on its socket.
    TInstanciaUnica sonda(sessao.path());
    QTRY_VERIFY_WITH_TIMEOUT(sonda.PedirAtivacao(500) == raAtivada || primeira.state() != QProcess::Running, 60000);
    QCOMPARE(primeira.state(), QProcess::Running);

    // A second copy that showed a box, or opened the database itself, would
    // not end by itself here: no one answers boxes on the offscreen screen.
    QProcess segunda;
    programa.Iniciar(segunda, sessao.path());
    QVERIFY(segunda.waitForFinished(15000));
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda.exitCode(), 0);
    QCOMPARE(primeira.state(), QProcess::Running);

    // Logging out sends SIGTERM: the first copy ends in order, not by force.
    primeira.terminate();
    QVERIFY(primeira.waitForFinished(15000));
    QCOMPARE(primeira.exitStatus(), QProcess::NormalExit);
    QCOMPARE(primeira.exitCode(), 0);
}

// An option Qt would take for itself is still an argument: the program shows
// its error box (it answers, with no main window) instead of opening.
void tst_InstanciaUnica::OpcaoDoQtTambemERecusada()
{
    TProgramaInstalado programa;
    QTemporaryDir sessao;
    QProcess processo;
    programa.Iniciar(processo, sessao.path(), {QStringLiteral("-reverse")});
    QVERIFY(processo.waitForStarted());
    auto encerrar = qScopeGuard([&] {
        processo.kill();
        processo.waitForFinished(10000);
    });

    TInstanciaUnica sonda(sessao.path());
    TRespostaAtivacao resposta = raSemResposta;
    QTRY_VERIFY_WITH_TIMEOUT((resposta = sonda.PedirAtivacao(500)) != raSemResposta ||
                                 processo.state() != QProcess::Running,
                             60000);
    QCOMPARE(resposta, raSemJanela);
}

void tst_InstanciaUnica::SinalDuranteACaixaDeErro_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A damaged database is refused after the engine's client library has
// started; the session's signal still ends the run in order while the error
// box waits for an answer no one gives.
void tst_InstanciaUnica::SinalDuranteACaixaDeErro()
{
    QFETCH(int, sinal);
    TProgramaInstalado programa;
    QFile banco(programa.Banco());
    QVERIFY(banco.open(QIODevice::WriteOnly | QIODevice::Truncate));
    banco.write(QByteArray(65536, '\x5a'));
    banco.close();

    QTemporaryDir sessao;
    QProcess processo;
    programa.Iniciar(processo, sessao.path());
    QVERIFY(processo.waitForStarted());
    auto encerrar = qScopeGuard([&] {
        processo.kill();
        processo.waitForFinished(10000);
    });
    TInstanciaUnica sonda(sessao.path());
    QTRY_COMPARE_WITH_TIMEOUT(sonda.PedirAtivacao(500), raSemJanela, 60000);

    QCOMPARE(::kill(pid_t(processo.processId()), sinal), 0);
    QVERIFY(processo.waitForFinished(15000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 0);
}

// A book on a server whose password is not stored: the start waits in the
// login dialog, and the session's signal ends it there too.
void tst_InstanciaUnica::SinalDuranteOLogin()
{
    TProgramaInstalado programa;
    QFile conexao(QFileInfo(programa.Executavel()).dir().filePath(QStringLiteral("Conexao.ini")));
    QVERIFY(conexao.open(QIODevice::WriteOnly));
    conexao.write("[Servidor]\nEndereco=127.0.0.1/1\nBanco=agenda\nUsuario=ANA\n");
    conexao.close();

    QTemporaryDir sessao;
    QProcess processo;
    programa.Iniciar(processo, sessao.path());
    QVERIFY(processo.waitForStarted());
    auto encerrar = qScopeGuard([&] {
        processo.kill();
        processo.waitForFinished(10000);
    });
    TInstanciaUnica sonda(sessao.path());
    QTRY_COMPARE_WITH_TIMEOUT(sonda.PedirAtivacao(500), raSemJanela, 60000);
    QTest::qWait(1000); // the dialog up, waiting for the password

    QCOMPARE(::kill(pid_t(processo.processId()), SIGTERM), 0);
    QVERIFY(processo.waitForFinished(15000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 0);
}

QTEST_MAIN(tst_InstanciaUnica)
#include "tst_InstanciaUnica.moc"
