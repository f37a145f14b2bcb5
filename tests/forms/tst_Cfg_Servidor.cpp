#include "core/ArquivoConexao.h"
#include "forms/Cfg_Servidor.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The real attempt of the program: the program's client library against the
// run's private server.
void Tentar(const TAlvoConexao &alvo)
{
    TestarServidor(alvo, BancoDeTeste::Biblioteca());
}

// Shared by both wrong-password rows: Conectar and Testar must give the same sentence, compared
// letter by letter.
const QString SenhaRecusada =
    QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo.");

} // namespace

class tst_Cfg_Servidor : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    // Lives for one test: init creates it over FApresentador, which is declared first and so
    // outlives it.
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    // Plays the program folder; replacing or destroying the object deletes the folder with
    // whatever the dialog wrote.
    std::unique_ptr<QTemporaryDir> FPasta;
    // Kept after the dialog closes, so a test can still read result() and Escolha.
    std::unique_ptr<TfConexaoServidor> FDialogo;

    // Uses show(), not exec(), so the call returns at once and the test can click. A second call
    // destroys the earlier dialog, and pointers got from Controle before it no longer hold.
    TfConexaoServidor &Aberto(const std::optional<TAlvoConexao> &atual = std::nullopt)
    {
        FDialogo = std::make_unique<TfConexaoServidor>(nullptr, FPasta->path(), atual, Tentar);
        FDialogo->show();
        return *FDialogo;
    }

    template <typename T> T *Controle(const char *nome) { return Filho<T>(FDialogo.get(), nome); }

    // Types the run's server, its alias, SYSDBA and `senha`.
    void Preencher(const QString &senha, int porta = ServidorDeTeste::Porta())
    {
        Controle<QLineEdit>("edtEndereco")->setText(QStringLiteral("127.0.0.1/%1").arg(porta));
        Controle<QLineEdit>("edtBanco")->setText(QStringLiteral("agenda"));
        Controle<QLineEdit>("edtUsuario")->setText(QStringLiteral("SYSDBA"));
        Controle<QLineEdit>("edtSenha")->setText(senha);
    }

    // Where the dialog is expected to keep its choice; a test that finds no file here knows
    // nothing was recorded.
    QString ArquivoConexao() const { return FPasta->filePath(QStringLiteral("Conexao.ini")); }

private slots:
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FPasta = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        FDialogo.reset();
        FInstalado.reset();
    }
    void cleanupTestCase() { EncerrarBibliotecasCliente(); }

    // A refused connection is told in the server's sentence and changes
    // nothing: the dialog stays open and no connection file appears.
    void recusaMostrada_data()
    {
        QTest::addColumn<QByteArray>("botao");
        QTest::addColumn<bool>("servidorDesligado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("conectar, senha errada") << QByteArray("btnConectar") << false << SenhaRecusada;
        QTest::newRow("testar, senha errada") << QByteArray("btnTestar") << false << SenhaRecusada;
        // The expected sentence names the port, known only at run time, so it stays empty here and
        // the test builds it.
        QTest::newRow("conectar, servidor desligado") << QByteArray("btnConectar") << true << QString();
    }

    void recusaMostrada()
    {
        QFETCH(QByteArray, botao);
        QFETCH(bool, servidorDesligado);
        QFETCH(QString, mensagem);
        Aberto();
        const int porta = servidorDesligado ? ServidorDeTeste::PortaSemServidor() : ServidorDeTeste::Porta();
        Preencher(QStringLiteral("senha-errada"), porta);
        if (servidorDesligado)
            mensagem = QStringLiteral("O servidor 127.0.0.1/%1 não atendeu: ele pode estar desligado, o Firebird pode "
                                      "estar parado nele ou a porta pode estar errada.")
                           .arg(porta);
        Controle<QPushButton>(botao.constData())->click();
        // Exactly one: a refusal is neither silent nor told twice.
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto, mensagem);
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtErro);
        QVERIFY(FDialogo->isVisible());
        QVERIFY(!QFileInfo::exists(ArquivoConexao()));
    }

    // The same data that Conectar would accept and record; Testar only tells the result.
    void testarNaoGrava()
    {
        Aberto();
        Preencher(ServidorDeTeste::Alvo().Senha);
        Controle<QPushButton>("btnTestar")->click();
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("O servidor aceitou a conexão com o banco 127.0.0.1/%1:agenda.")
                     .arg(ServidorDeTeste::Porta()));
        QVERIFY(FDialogo->isVisible());
        QVERIFY(!QFileInfo::exists(ArquivoConexao()));
    }

    // The server accepted: the choice is kept in the program folder without
    // the password, which only the caller gets, in memory.
    void conectarGravaSemSenha()
    {
        Aberto();
        const TAlvoConexao esperado = ServidorDeTeste::Alvo();
        Preencher(esperado.Senha);
        Controle<QPushButton>("btnConectar")->click();
        // Success is silent: the dialog just closes with mrOK.
        QCOMPARE(FApresentador.Mensagens.size(), 0);
        QCOMPARE(FDialogo->result(), int(mrOK));
        // QVERIFY leaves the test when Escolha is empty, so the next line never reads an absent
        // value.
        QVERIFY(FDialogo->Escolha);
        QCOMPARE(FDialogo->Escolha->Senha, esperado.Senha);

        QFile arquivo(ArquivoConexao());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // Searches the raw bytes, so the password would be found under whatever key it was
        // written.
        QVERIFY(!arquivo.readAll().contains(esperado.Senha.toUtf8()));
        const std::optional<TAlvoConexao> lido = LerArquivoConexao(FPasta->path());
        QVERIFY(lido);
        // The file has no password, so the connection string and the user are compared one by one
        // instead of the whole target.
        QCOMPARE(lido->CadeiaConexao(), esperado.CadeiaConexao());
        QCOMPARE(lido->Usuario, esperado.Usuario);
    }

    void camposFaltando_data()
    {
        QTest::addColumn<QByteArray>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("endereço") << QByteArray("edtEndereco")
                                  << "Informe o endereço do servidor como nome, nome/porta ou inet://nome:porta.";
        QTest::newRow("banco") << QByteArray("edtBanco") << "Informe o apelido ou o caminho do banco no servidor.";
        QTest::newRow("usuário") << QByteArray("edtUsuario") << "Informe o usuário do servidor.";
    }

    void camposFaltando()
    {
        QFETCH(QByteArray, campo);
        QFETCH(QString, mensagem);
        Aberto();
        Preencher(ServidorDeTeste::Alvo().Senha);
        // Two spaces instead of nothing: a blank field must count as missing. The other fields
        // stay valid, so only this one can cause the message.
        Controle<QLineEdit>(campo.constData())->setText(QStringLiteral("  "));
        Controle<QPushButton>("btnConectar")->click();
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto, mensagem);
        // The dialog's own focusWidget() is asked, which answers even if the window is not the
        // active one.
        QCOMPARE(FDialogo->focusWidget(), Controle<QLineEdit>(campo.constData()));
        QVERIFY(!QFileInfo::exists(ArquivoConexao()));
    }

    // Back to the embedded database only after a yes; only a program on a
    // server offers it.
    void usarBancoLocal()
    {
        Aberto();
        QVERIFY(!Controle<QPushButton>("btnLocal")->isEnabled());

        TAlvoConexao atual = ServidorDeTeste::Alvo();
        // Written first so that its removal can be seen. The password is cleared afterwards
        // because a target read back from the file has none.
        GravarArquivoConexao(FPasta->path(), atual);
        atual.Senha.clear();
        Aberto(atual);
        QCOMPARE(Controle<QLineEdit>("edtEndereco")->text(),
                 QStringLiteral("127.0.0.1/%1").arg(ServidorDeTeste::Porta()));
        QCOMPARE(Controle<QLineEdit>("edtUsuario")->text(), QStringLiteral("SYSDBA"));
        // Taken in order, one per click: the first click gets No and must change nothing, the
        // second gets Yes.
        FApresentador.Respostas << mrNao << mrSim;
        Controle<QPushButton>("btnLocal")->click();
        QVERIFY(FDialogo->isVisible());
        QVERIFY(QFileInfo::exists(ArquivoConexao()));
        Controle<QPushButton>("btnLocal")->click();
        QCOMPARE(FDialogo->result(), int(mrOK));
        // Closing with mrOK and an empty Escolha is how the dialog tells its caller to use the
        // embedded database.
        QVERIFY(!FDialogo->Escolha);
        QVERIFY(!QFileInfo::exists(ArquivoConexao()));
        QCOMPARE(FApresentador.Mensagens.size(), 2);
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtConfirmacao);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_Cfg_Servidor)
#include "tst_Cfg_Servidor.moc"
