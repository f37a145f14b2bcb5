// "Enviar este banco para o servidor…" against the run's private server,
// with the program's real sending.
#include "forms/Cfg_EnvioServidor.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class tst_Cfg_EnvioServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;
    // The server is asked to create its files here, and the folder is removed with the test
    // object.
    QTemporaryDir FDestinos;
    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    std::unique_ptr<TfEnvioServidor> FDialogo;
    QList<int> FProgresso; // the bar's values as the sending went

    // Searches the current dialog, so it can be used only after Enviar has created one.
    template <typename T> T *Controle(const char *nome) { return Filho<T>(FDialogo.get(), nome); }

    // Leaves the dialog alive in FDialogo, so the caller can still read its result and controls.
    void Enviar(const QString &banco, const QString &senha)
    {
        FDialogo = std::make_unique<TfEnvioServidor>(
            nullptr, [this](const TAlvoConexao &alvo, const TProgressoEnvio &progresso) {
                return EnviarBancoAoServidor(FBanco->Arquivo(), CaminhoGbak(), alvo, [&](int feitas, int total) {
                    // Forwarded first, so that the bar already shows this step when its value is
                    // recorded.
                    progresso(feitas, total);
                    FProgresso << Controle<QProgressBar>("barProgresso")->value();
                    // The buttons wait while the sending runs.
                    QVERIFY(!Controle<QPushButton>("btnEnviar")->isEnabled());
                });
            });
        FDialogo->show();
        Controle<QLineEdit>("edtEndereco")->setText(QStringLiteral("127.0.0.1/%1").arg(ServidorDeTeste::Porta()));
        Controle<QLineEdit>("edtBanco")->setText(FDestinos.filePath(banco));
        Controle<QLineEdit>("edtUsuario")->setText(QStringLiteral("SYSDBA"));
        Controle<QLineEdit>("edtSenha")->setText(senha);
        // The callers check the outcome as soon as this returns, without waiting on the event
        // loop.
        Controle<QPushButton>("btnEnviar")->click();
    }

private slots:
    void initTestCase()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        AbrirBanco(FBanco->Arquivo(), BancoDeTeste::Biblioteca());
    }
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FProgresso.clear();
    }
    void cleanup()
    {
        FDialogo.reset();
        FInstalado.reset();
    }
    void cleanupTestCase() { EncerrarBibliotecasCliente(); }

    // What arrived is said with its counts; "Sim" hands the server back to the caller.
    void enviadoPassaAoServidor()
    {
        // Queued beforehand, because the question comes up during the click inside Enviar.
        FApresentador.Respostas << mrSim;
        Enviar(QStringLiteral("Novo.fdb"), ServidorDeTeste::Alvo().Senha);
        QCOMPARE(FDialogo->result(), int(mrOK));
        QVERIFY(FDialogo->Escolha);
        QCOMPARE(FDialogo->Escolha->Banco, FDestinos.filePath(QStringLiteral("Novo.fdb")));
        QCOMPARE(FDialogo->Escolha->Senha, ServidorDeTeste::Alvo().Senha);
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        // The expected counts are read from the source database, so changed test data needs no new
        // numbers here.
        QVERIFY(FApresentador.Mensagens[0].texto.contains(
            QStringLiteral("atendimentos, %1 clientes e %2 serviços, como neste computador.")
                .arg(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM CAD_CLIENTES")))
                .arg(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM CAD_SERVICOS")))));
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtConfirmacao);
        // At least three reports are required, and they may repeat but never fall: 0, 40, 40, 100
        // would pass with a maximum of 100.
        QVERIFY(FProgresso.size() > 2);
        QVERIFY(std::is_sorted(FProgresso.cbegin(), FProgresso.cend()));
        QCOMPARE(FProgresso.last(), Controle<QProgressBar>("barProgresso")->maximum());
    }

    // A refusal is told, and the dialog stays for another try.
    void recusadoFicaAberto()
    {
        Enviar(QStringLiteral("Recusado.fdb"), QStringLiteral("senha-errada"));
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo."));
        QVERIFY(FDialogo->isVisible());
        QVERIFY(!FDialogo->Escolha);
        QVERIFY(Controle<QPushButton>("btnEnviar")->isEnabled());
        QCOMPARE(Controle<QLabel>("lblEtapa")->text(), QStringLiteral("O banco não foi enviado."));
        // A refused login must leave no file behind at the destination.
        QVERIFY(!QFileInfo::exists(FDestinos.filePath(QStringLiteral("Recusado.fdb"))));
    }
};

QTEST_MAIN(tst_Cfg_EnvioServidor)
#include "tst_Cfg_EnvioServidor.moc"
