#include "app/Inicializacao.h"
#include "app/Principal.h"
#include "core/AparenciaLembrada.h"
#include "core/ArquivoConexao.h"
#include "forms/Aparencia.h"
#include "forms/LoginServidor.h"
#include "forms/SenhaGuardada.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/ServidorDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

    // The program started on the server by a user of its own who holds
    // `papel` (the roles exist once the database is migrated), logging in
    // with `senha`; the folder then points at the server as the suite's user again.
    std::unique_ptr<TfPrincipal> IniciarComPapel(const QString &usuario, const QString &senha, const QString &papel)
    {
        AbrirBancoServidor(FAlvo, BancoDeTeste::Biblioteca());
        BancoDeTeste::Executar(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'").arg(usuario, senha));
        BancoDeTeste::Executar(QStringLiteral("GRANT %1 TO %2").arg(papel, usuario));
        TAlvoConexao alvo = FAlvo;
        alvo.Usuario = usuario;
        GravarArquivoConexao(Pasta(), alvo);
        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TVigiaDeDialogo vigia(15000);
        TRoteiro roteiro;
        roteiro.Quando<TfLoginServidor>([&senha](TfLoginServidor *login) {
            Filho<QLineEdit>(login, "edtSenha")->setText(senha);
            Filho<QPushButton>(login, "btnEntrar")->click();
        });
        std::unique_ptr<TfPrincipal> principal = IniciarAgenda({}, Pasta());
        GravarArquivoConexao(Pasta(), FAlvo);
        return principal;
    }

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
    void cleanupTestCase() { EncerrarBibliotecasCliente(); }
    // Each start remembers its appearance in the folder: every test starts without one.
    void init() { QFile::remove(Pasta() + QStringLiteral("/Aparencia.ini")); }

    void desistirNoLogin()
    {
        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TVigiaDeDialogo vigia;
        TRoteiro roteiro;
        // Without a secret store the dialog says why it asks, and why the
        // password cannot be kept.
        QString motivo;
        bool lembrarPossivel = true;
        roteiro.Quando<TfLoginServidor>([&](TfLoginServidor *login) {
            motivo = Filho<QLabel>(login, "lblMotivo")->text();
            lembrarPossivel = Filho<QCheckBox>(login, "chkLembrar")->isEnabled();
            login->reject();
        });
        QVERIFY(!IniciarAgenda({}, Pasta()));
        QCOMPARE(motivo, TextoSemCofre());
        QVERIFY(!lembrarPossivel);
        QVERIFY(roteiro.Cumprido());
        QVERIFY(fila.Mensagens.isEmpty());
        QVERIFY(!BancoAberto());
    }

    // The login comes before the database and its appearance: it shows the
    // one this folder last ran with, and plain Fusion when none is kept.
    // Once the database opens, its appearance is the one kept for the next start.
    void loginNaAparenciaLembrada_data()
    {
        QTest::addColumn<QString>("lembrada");
        QTest::addColumn<bool>("escuro");
        QTest::newRow("nenhuma") << QString() << false;
        QTest::newRow("Noite") << QStringLiteral("Cyan Night") << true;
        QTest::newRow("Ametista") << QStringLiteral("Amethyst Kamri") << false;
    }
    void loginNaAparenciaLembrada()
    {
        QFETCH(QString, lembrada);
        QFETCH(bool, escuro);
        if (!lembrada.isEmpty())
            LembrarAparencia(Pasta(), lembrada);
        AplicarEstilo(QStringLiteral("Turquoise Gray"));

        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TVigiaDeDialogo vigia(15000);
        TRoteiro roteiro;
        QPalette paleta;
        const QString senha = FAlvo.Senha;
        roteiro.Quando<TfLoginServidor>([&](TfLoginServidor *login) {
            paleta = login->palette();
            Capturar(*login, QStringLiteral("login-") + QString::fromLatin1(QTest::currentDataTag()));
            Filho<QLineEdit>(login, "edtSenha")->setText(senha);
            Filho<QPushButton>(login, "btnEntrar")->click();
        });
        const std::unique_ptr<TfPrincipal> principal = IniciarAgenda({}, Pasta());
        QVERIFY(principal);
        QVERIFY(roteiro.Cumprido());
        const QPalette esperada = [&] {
            if (lembrada.isEmpty())
                AplicarEstiloSimples();
            else
                AplicarEstilo(lembrada);
            return QApplication::palette();
        }();
        QCOMPARE(paleta.color(QPalette::Window), esperada.color(QPalette::Window));
        QCOMPARE(paleta.color(QPalette::WindowText), esperada.color(QPalette::WindowText));
        QCOMPARE(paleta.color(QPalette::Base), esperada.color(QPalette::Base));
        QCOMPARE(paleta.color(QPalette::Window).lightness() < 128, escuro);

        const QString daBase = Aparencias().at(CarregarAparencia() - 1).NomeEstilo;
        QCOMPARE(LerAparenciaLembrada(Pasta()), daBase);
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
        // The live link comes up off the window's thread, right after the window shows.
        QTRY_COMPARE_WITH_TIMEOUT(
            Filho<QLabel>(principal.get(), "pnlStatusServidor")->text(),
            QStringLiteral("Ao vivo · Servidor: 127.0.0.1/%1:%2").arg(ServidorDeTeste::Porta()).arg(FBanco->Arquivo()),
            5000);
        QVERIFY(Filho<QAction>(principal.get(), "mnuBackup")->isEnabled());
        QVERIFY(!Filho<QAction>(principal.get(), "mnuPastaBackup")->isEnabled());
        QVERIFY(Filho<QAction>(principal.get(), "actConfiguracao")->isEnabled());
        QVERIFY(!Filho<QAction>(principal.get(), "mnuEnviarServidor")->isEnabled());
        QVERIFY(!QFileInfo::exists(Pasta() + QStringLiteral("/BD/Agenda.lock")));

        // Another desk books today: the main window shows it without being asked.
        TVisitas outraMesa{VisitaDeTeste(QStringLiteral("Da outra mesa"), principal->Agenda().Dia(), H(14), H(15))};
        GravarAtendimentos(outraMesa);
        const auto naGrade = [&principal] {
            const TAgenda &agenda = principal->Agenda();
            return std::any_of(agenda.DoDia().Indices.cbegin(), agenda.DoDia().Indices.cend(),
                               [&](int i) { return agenda.Visitas()[i].Cliente == u"Da outra mesa"; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(naGrade(), 5000);
    }

    // The reception's role: the items it cannot use are disabled.
    void recepcao()
    {
        const std::unique_ptr<TfPrincipal> principal = IniciarComPapel(
            QStringLiteral("RECEPCAO_I"), QStringLiteral("recepcao-9"), QStringLiteral("QUADRIVO_RECEPCAO"));
        QVERIFY(principal);
        QVERIFY(AcessoDeRecepcao());
        for (const char *item : {"actConfiguracao", "actParametrosOperacionais", "mnuDadosEmpresa", "mnuBackup"})
            QVERIFY2(!Filho<QAction>(principal.get(), item)->isEnabled(), item);
        QVERIFY(!Filho<QMenu>(principal.get(), "mnuAparencia")->menuAction()->isEnabled());
        for (const char *item : {"actNovo", "mnuClientes", "mnuServicos"})
            QVERIFY2(Filho<QAction>(principal.get(), item)->isEnabled(), item);
    }

    // The owner's role holds everything the program does, but the server
    // makes backups only for the database's owner and SYSDBA: the item is
    // disabled with that reason, not offered and then refused.
    void donoPorPapel()
    {
        const std::unique_ptr<TfPrincipal> principal =
            IniciarComPapel(QStringLiteral("DONO_I"), QStringLiteral("dono-9"), QStringLiteral("QUADRIVO_DONO"));
        QVERIFY(principal);
        QVERIFY(!AcessoDeRecepcao());
        const QAction *backup = Filho<QAction>(principal.get(), "mnuBackup");
        QVERIFY(!backup->isEnabled());
        QVERIFY2(backup->toolTip().contains(u"dono do banco") && backup->toolTip().contains(u"SYSDBA"),
                 qPrintable(backup->toolTip()));
        for (const char *item : {"actConfiguracao", "actParametrosOperacionais", "mnuDadosEmpresa"})
            QVERIFY2(Filho<QAction>(principal.get(), item)->isEnabled(), item);
    }
};

QTEST_MAIN(tst_InicioServidor)
#include "tst_InicioServidor.moc"
