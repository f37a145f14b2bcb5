#include "ApresentadorFila.h"
#include "ArquivoConexao.h"
#include "BancoDeTeste.h"
#include "DialogoDeTeste.h"
#include "EsquemaBanco.h"
#include "FbBiblioteca.h"
#include "FilhoPorNome.h"
#include "Inicializacao.h"
#include "LoginServidor.h"
#include "Principal.h"
#include "ServidorDeTeste.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The start of a program folder whose connection file names the run's
// private server: the login, then the main window on the server's database.
class tst_InicioServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;
    TAlvoConexao FAlvo;

    // The program folder whose Firebird folder is the engine this test
    // process has loaded: the client library loads once per process.
    QString Pasta() const { return QFileInfo(BancoDeTeste::PastaFirebird()).absolutePath(); }

private slots:
    void initTestCase()
    {
        // No secret store: the password is always asked.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quadrivo-teste");
        qputenv("VAREK_AGENDA_SEM_SPLASH", "1");
        FBanco = std::make_unique<BancoDeTeste>();
        FAlvo = ServidorDeTeste::Alvo(FBanco->Arquivo());
        GravarArquivoConexao(Pasta(), FAlvo);
    }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void desistirNoLogin()
    {
        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TVigiaDeDialogo vigia;
        TRoteiro roteiro;
        roteiro.Quando<TfLoginServidor>([](TfLoginServidor *login) { login->reject(); });
        QVERIFY(!IniciarAgenda({}, Pasta()));
        QVERIFY(roteiro.Cumprido());
        QVERIFY(fila.Mensagens.isEmpty());
        QVERIFY(!BancoAberto());
    }

    // A refused password is told in the dialog; the right one opens the main
    // window on the server, which the status bar names. The local database's
    // lock and backups belong to the embedded mode only.
    void entrarNoServidor()
    {
        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TVigiaDeDialogo vigia(15000);
        TRoteiro roteiro;
        const QString senha = FAlvo.Senha;
        roteiro.Quando<TfLoginServidor>([senha](TfLoginServidor *login) {
            Filho<QLineEdit>(login, "edtSenha")->setText(QStringLiteral("errada"));
            Filho<QPushButton>(login, "btnEntrar")->click();
            Filho<QLineEdit>(login, "edtSenha")->setText(senha);
            Filho<QPushButton>(login, "btnEntrar")->click();
        });
        const std::unique_ptr<TfPrincipal> principal = IniciarAgenda({}, Pasta());
        QVERIFY(principal);
        QVERIFY(roteiro.Cumprido());
        QCOMPARE(fila.Mensagens.size(), 1);
        QCOMPARE(fila.Mensagens[0].texto,
                 QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo."));
        QVERIFY(BancoNoServidor());
        QCOMPARE(CaminhoBanco(), FAlvo.CadeiaConexao());
        QCOMPARE(Filho<QLabel>(principal.get(), "pnlStatusServidor")->text(),
                 QStringLiteral("Servidor: 127.0.0.1/%1:%2").arg(ServidorDeTeste::Porta()).arg(FBanco->Arquivo()));
        QVERIFY(!Filho<QAction>(principal.get(), "mnuBackup")->isEnabled());
        QVERIFY(!QFileInfo::exists(Pasta() + QStringLiteral("/BD/Agenda.lock")));
    }
};

QTEST_MAIN(tst_InicioServidor)
#include "tst_InicioServidor.moc"
