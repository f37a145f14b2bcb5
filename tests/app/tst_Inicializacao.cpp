#include "app/Inicializacao.h"
#include "app/Principal.h"
#include "app/Splash.h"
#include "core/Relogio.h"
#include "forms/Aparencia.h"
#include "storage/AgendaBanco.h"
#include "storage/EsquemaBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The first line of every start-up error box; the tests join the specific sentence to it.
const QString Introducao = QStringLiteral("Não foi possível abrir a Agenda.\n");

// Records, for each box, whether the splash was still on screen.
class TApresentadorComSplash : public TApresentadorFila {
public:
    // Once true it stays true, so a single box over a visible splash is enough to fail the test.
    bool SplashNaCaixa = false;

    int Mensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes) override
    {
        // The windows are examined at the moment the box is requested; once IniciarAgenda has
        // returned it would be too late to tell.
        for (QWidget *janela : QApplication::topLevelWidgets())
            SplashNaCaixa = SplashNaCaixa || (qobject_cast<TfSplash *>(janela) && janela->isVisible());
        return TApresentadorFila::Mensagem(dono, texto, tipo, botoes);
    }
};

// Notes every splash window that was shown.
class TObservadorSplash : public QObject {
public:
    // A filter on the application object sees the events of all its objects, so the splash is
    // noticed although IniciarAgenda creates it out of the test's reach.
    TObservadorSplash() { qApp->installEventFilter(this); }
    ~TObservadorSplash() override { qApp->removeEventFilter(this); }
    int Exibicoes = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && qobject_cast<TfSplash *>(objeto))
            ++Exibicoes;
        // Returning false lets the event go on to its receiver; the observer only counts.
        return false;
    }
};

// Every file under `pasta` with a digest of its content.
QMap<QString, QByteArray> Retrato(const QString &pasta)
{
    QMap<QString, QByteArray> arquivos;
    // Hidden and system files are included, so a lock or temporary file left in the folder would
    // also show up in the comparison.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile arquivo(it.next());
        QCryptographicHash resumo(QCryptographicHash::Sha1);
        if (arquivo.open(QIODevice::ReadOnly))
            resumo.addData(&arquivo);
        // Keys are relative paths such as "BD/Agenda.fdb". A file that cannot be opened is still
        // entered, with the digest of no data.
        arquivos.insert(QDir(pasta).relativeFilePath(arquivo.fileName()), resumo.result());
    }
    return arquivos;
}

// Starts `comando` (isql, or what runs it) on the engine this process loaded,
// its output and errors read as one.
void IniciarIsql(QProcess &isql, const QStringList &comando)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), BancoDeTeste::PastaFirebird());
    isql.setProcessEnvironment(ambiente);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(comando.first(), comando.mid(1));
}

void CriarArquivo(const QString &caminho, const QByteArray &conteudo = {})
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// A variable that is absent and one that is set but empty are different cases here, hence the flag
// beside the value.
void DefinirSplash(const QByteArray &valor, bool definido)
{
    if (definido)
        qputenv("VAREK_AGENDA_SEM_SPLASH", valor);
    else
        qunsetenv("VAREK_AGENDA_SEM_SPLASH");
}

bool HaJanelaPrincipal()
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (qobject_cast<TfPrincipal *>(janela))
            return true;
    return false;
}

} // namespace

class tst_Inicializacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void FalhasAntesDoMotor_data();
    void FalhasAntesDoMotor();
    void FalhasDoMotor_data();
    void FalhasDoMotor();
    void SplashConformeAmbiente_data();
    void SplashConformeAmbiente();
    void VersaoOcultaQuandoVazia();
    void InicioCompleto();
    void FalhaAoLerOsDias();

private:
    // The program folder whose Firebird folder is the engine this test
    // process has already loaded: the client library loads once per process.
    QString PastaComMotor() const { return QFileInfo(BancoDeTeste::PastaFirebird()).absolutePath(); }
    // Nothing is here between tests: a test that needs a database creates the file, and cleanup()
    // deletes it.
    QString BancoComMotor() const { return PastaComMotor() + QStringLiteral("/BD/Agenda.fdb"); }

    // The model database, open for the whole run; tests copy its file to BancoComMotor() instead
    // of working on it.
    std::unique_ptr<BancoDeTeste> FModelo;
};

void tst_Inicializacao::initTestCase()
{
    // Loads the engine with its own folder before any start-up points
    // FIREBIRD elsewhere; the engine reads it once.
    FModelo = std::make_unique<BancoDeTeste>();
    FModelo->Abrir();
}

void tst_Inicializacao::init()
{
    // The value "1" turns the splash off, sparing most tests its minimum display time. Tests about
    // the splash set the variable again themselves.
    DefinirSplash("1", true);
}

void tst_Inicializacao::cleanup()
{
    // Runs after each data row too, even a failed one. QFile::copy does not overwrite, so a
    // leftover database would make the next copy fail.
    QFile::remove(BancoComMotor());
    // The style belongs to the whole process, and a complete start leaves the stored one active.
    AplicarEstiloSimples();
}

// Each row says which pieces of the installation exist and which sentence must follow. The
// argument rows have every piece in place, so only the argument can be the cause.
void tst_Inicializacao::FalhasAntesDoMotor_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<bool>("configuracao");
    QTest::addColumn<bool>("banco");
    QTest::addColumn<bool>("cliente");
    QTest::addColumn<QString>("detalhe");

    const QString incompleto = QStringLiteral("O Firebird Embedded da Agenda está incompleto. Reinstale a Agenda.");
    QTest::newRow("argumento") << QStringList{QStringLiteral("/banco:outro.fdb")} << true << true << true << true
                               << "A Quadrivo usa a base local da instalação.";
    // A single empty string still counts as an argument.
    QTest::newRow("argumento vazio") << QStringList{QString()} << true << true << true << true
                                     << "A Quadrivo usa a base local da instalação.";
    // Plug-in and configuration are required together: lacking either one, or both, gives the same
    // sentence.
    QTest::newRow("sem o plug-in do motor") << QStringList() << false << true << true << true << incompleto;
    QTest::newRow("plug-in sem firebird.conf") << QStringList() << true << false << true << true << incompleto;
    QTest::newRow("sem plug-in nem configuração") << QStringList() << false << false << true << true << incompleto;
    QTest::newRow("sem o banco") << QStringList() << true << true << false << true
                                 << "Base Firebird da Agenda não encontrada.";
    QTest::newRow("sem a biblioteca cliente") << QStringList() << true << true << true << false
                                              << "Biblioteca Firebird Win32 não encontrada.";
}

// Each failure is one error box with its sentence, no main window, and no
// file of the installation touched.
void tst_Inicializacao::FalhasAntesDoMotor()
{
    QFETCH(QStringList, argumentos);
    QFETCH(bool, plugin);
    QFETCH(bool, configuracao);
    QFETCH(bool, banco);
    QFETCH(bool, cliente);
    QFETCH(QString, detalhe);

    QTemporaryDir pasta;
    // Empty files are enough, because these failures are found before the engine opens any of
    // them.
    if (plugin)
        CriarArquivo(pasta.filePath(QStringLiteral("Firebird/plugins/libEngine12.so")));
    if (configuracao)
        CriarArquivo(pasta.filePath(QStringLiteral("Firebird/firebird.conf")));
    if (banco)
        CriarArquivo(pasta.filePath(QStringLiteral("BD/Agenda.fdb")));
    if (cliente)
        CriarArquivo(pasta.filePath(QStringLiteral("Firebird/libfbclient.so")));
    // Taken once the setup is complete and before the start, so a difference at the end can only
    // come from IniciarAgenda.
    const auto antes = Retrato(pasta.path());

    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);
    const std::unique_ptr<TfPrincipal> principal = IniciarAgenda(argumentos, pasta.path());

    QVERIFY(!principal);
    // The null result alone would not show a window that was created and then left behind.
    QVERIFY(!HaJanelaPrincipal());
    QCOMPARE(fila.Mensagens.size(), 1);
    QCOMPARE(fila.Mensagens.at(0).texto, Introducao + detalhe);
    QCOMPARE(fila.Mensagens.at(0).tipo, mtErro);
    QCOMPARE(fila.Mensagens.at(0).botoes, TBotoesMensagem(mbOK));
    // No main window exists yet that could own the box.
    QCOMPARE(fila.Mensagens.at(0).dono, nullptr);
    QCOMPARE(Retrato(pasta.path()), antes);
}

// For the row with emUso set, trecho is the whole sentence after the introduction; for the other
// it is only a fragment to look for, as the engine's text around it is not fixed here.
void tst_Inicializacao::FalhasDoMotor_data()
{
    QTest::addColumn<bool>("emUso");
    QTest::addColumn<QString>("trecho");

    QTest::newRow("arquivo de bytes aleatórios") << false << "is not a valid database"; // the engine's own words
    QTest::newRow("banco aberto por outro processo")
        << true
        << "O banco de dados está aberto por outro programa, como um backup que ainda não terminou; aguarde alguns "
           "minutos ou reinicie o computador e tente de novo.";
}

// Failures of the engine reach the box with the engine's own words, but for
// a database held by another process, which the engine names in its
// internal terms: that one says what to do.
void tst_Inicializacao::FalhasDoMotor()
{
    QFETCH(bool, emUso);
    QFETCH(QString, trecho);

    QProcess isql;
    auto encerrarIsql = qScopeGuard([&] {
        isql.closeWriteChannel();
        isql.waitForFinished(10000);
    });
    if (emUso) {
        QVERIFY(QFile::copy(FModelo->Arquivo(), BancoComMotor()));
        // isql keeps its attachment while its input stays open; its output
        // is line-buffered so the answer shows once it is attached.
        IniciarIsql(isql, {QStringLiteral("stdbuf"), QStringLiteral("-oL"), QStringLiteral("isql-fb"),
                           QStringLiteral("-q"), BancoComMotor()});
        QVERIFY(isql.waitForStarted());
        isql.write("SELECT 'conectado' FROM RDB$DATABASE;\n");
        QByteArray saida;
        QTRY_VERIFY_WITH_TIMEOUT((saida += isql.readAll()).contains("conectado"), 30000);
    } else {
        CriarArquivo(BancoComMotor(), [] {
            QByteArray bytes(64 * 1024, Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            return bytes;
        }());
    }
    const auto antes = Retrato(PastaComMotor());

    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);
    const std::unique_ptr<TfPrincipal> principal = IniciarAgenda({}, PastaComMotor());

    QVERIFY(!principal);
    QVERIFY(!HaJanelaPrincipal());
    QCOMPARE(fila.Mensagens.size(), 1);
    const QString texto = fila.Mensagens.at(0).texto;
    if (emUso)
        QCOMPARE(texto, Introducao + trecho);
    else
        QVERIFY2(texto.startsWith(Introducao) && texto.contains(trecho), qPrintable(texto));
    QCOMPARE(fila.Mensagens.at(0).tipo, mtErro);
    QVERIFY(!BancoAberto());
    QCOMPARE(Retrato(PastaComMotor()), antes);
}

// Only the exact value "1" hides the splash; a leading space, another word or an empty value
// leaves it on, as if the variable were absent.
void tst_Inicializacao::SplashConformeAmbiente_data()
{
    QTest::addColumn<bool>("definido");
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<bool>("exibido");

    QTest::newRow("variável ausente") << false << QByteArray() << true;
    QTest::newRow("1") << true << QByteArray("1") << false;
    QTest::newRow("1 com espaço antes") << true << QByteArray(" 1") << true;
    QTest::newRow("true") << true << QByteArray("true") << true;
    QTest::newRow("vazia") << true << QByteArray("") << true;
}

// With an argument the start fails at once: the splash, when asked for, has
// been shown and is gone before the error box.
void tst_Inicializacao::SplashConformeAmbiente()
{
    QFETCH(bool, definido);
    QFETCH(QByteArray, valor);
    QFETCH(bool, exibido);

    DefinirSplash(valor, definido);
    // Installed before the start, since the splash has come and gone by the time IniciarAgenda
    // returns.
    TObservadorSplash observador;
    TApresentadorComSplash apresentador;
    TApresentadorInstalado instalado(apresentador);

    // The argument is refused before a database is looked for, so none has to be copied into the
    // folder.
    QVERIFY(!IniciarAgenda({QStringLiteral("-x")}, PastaComMotor()));

    QCOMPARE(observador.Exibicoes, exibido ? 1 : 0);
    QCOMPARE(apresentador.Mensagens.size(), 1);
    QVERIFY(!apresentador.SplashNaCaixa);
}

void tst_Inicializacao::VersaoOcultaQuandoVazia()
{
    QVERIFY(TfSplash(QStringLiteral("Quadrivo"), QStringLiteral("1.0.0.2")).VersaoVisivel());
    QVERIFY(!TfSplash(QStringLiteral("Quadrivo"), QString()).VersaoVisivel());
}

// A good installation opens with the stored appearance and the main window,
// holding the first screen's days as the store has them (read while the
// window was built); the splash stays up at least 650 ms even when the
// database is quick.
void tst_Inicializacao::InicioCompleto()
{
    QVERIFY(QFile::copy(FModelo->Arquivo(), BancoComMotor()));
    QFile::setPermissions(BancoComMotor(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DefinirSplash({}, false);
    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);
    QVERIFY(!AtivarJanelaPrincipal());

    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<TfPrincipal> principal = IniciarAgenda({}, PastaComMotor());
    const qint64 decorrido = relogio.elapsed();

    QVERIFY(principal);
    QVERIFY2(fila.Mensagens.isEmpty(), qPrintable(fila.Mensagens.value(0).texto));
    QVERIFY(decorrido >= 650);
    QCOMPARE(CaminhoBanco(), QFileInfo(BancoComMotor()).absoluteFilePath());
    QCOMPARE(EstiloAtivo(), QStringLiteral("Amethyst Kamri")); // the column's default, 2
    QCOMPARE(qgetenv("FIREBIRD"), QFile::encodeName(BancoDeTeste::PastaFirebird()));
    const QDate desde = TAgenda::InicioDaPrimeiraTela(Relogio::Hoje());
    TVisitas guardadas;
    CarregarAtendimentos(guardadas, desde);
    QVERIFY(!guardadas.isEmpty());
    QCOMPARE(principal->Agenda().CarregadoDesde(), desde);
    QCOMPARE(principal->Agenda().Visitas(), guardadas);

    // A second start brings the minimised window back.
    principal->showMinimized();
    QVERIFY(AtivarJanelaPrincipal());
    QVERIFY(principal->isVisible());
    QVERIFY(!principal->isMinimized());
}

// A book whose appointments cannot be read (a column gone from a hand-edited
// file): the read made while the window is built fails, and the start says
// so as of any failure to open, leaving no window and no attachment: another
// program may open the file.
void tst_Inicializacao::FalhaAoLerOsDias()
{
    BancoDeTeste danificado;
    danificado.Abrir();
    danificado.PerderPaginaWeb();
    danificado.ExecutarIsql(QStringLiteral("ALTER TABLE MOD_ATENDIMENTOS DROP CONFIRMACAO;"));
    QVERIFY(QDir().mkpath(QFileInfo(BancoComMotor()).path()));
    QVERIFY(QFile::copy(danificado.Arquivo(), BancoComMotor()));
    QFile::setPermissions(BancoComMotor(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);

    const std::unique_ptr<TfPrincipal> principal = IniciarAgenda({}, PastaComMotor());

    QVERIFY(!principal);
    QVERIFY(!HaJanelaPrincipal());
    QCOMPARE(fila.Mensagens.size(), 1);
    QCOMPARE(fila.Mensagens.at(0).texto, Introducao + QStringLiteral("Coluna CONFIRMACAO não encontrada."));
    QCOMPARE(fila.Mensagens.at(0).tipo, mtErro);
    QProcess isql;
    IniciarIsql(isql, {QStringLiteral("isql-fb"), QStringLiteral("-q"), BancoComMotor()});
    isql.write("SELECT 'conectado' FROM RDB$DATABASE;\n");
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(30000));
    QVERIFY2(isql.readAll().contains("conectado"), "o arquivo ficou preso à Agenda");
}

QTEST_MAIN(tst_Inicializacao)
#include "tst_Inicializacao.moc"
