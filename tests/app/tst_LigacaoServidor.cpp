// The main window on a server whose link goes quiet, whose server is killed
// or asked to stop: the status bar says so within the bound on a call, the
// window never waits on the network meanwhile, and the link comes back by
// itself. On a private server of this test, reached through a network the
// test can cut.
#include "app/Principal.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/PrazoChamadas.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/RetransmissorDeTeste.h"
#include "tests/apoio/ServidorProprio.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <signal.h>

namespace {

const QDate Hoje(2031, 6, 2);

// The longest time the window's event loop went without running, while it lives.
class TPausaMaisLonga
{
public:
    TPausaMaisLonga()
    {
        FRelogio.start();
        QObject::connect(&FTique, &QTimer::timeout, [this] {
            FMaisLonga = std::max(FMaisLonga, FRelogio.restart());
        });
        FTique.start(10);
    }
    qint64 Ms() const { return FMaisLonga; }

private:
    QTimer FTique;
    QElapsedTimer FRelogio;
    qint64 FMaisLonga = 0;
};

} // namespace

class tst_LigacaoServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<TServidorProprio> FServidor;
    std::unique_ptr<TRetransmissor> FRede;
    TAlvoConexao FAlvo;

    QString Texto(TfPrincipal &janela) { return Filho<QLabel>(&janela, "pnlStatusServidor")->text(); }
    QString Servidor() const { return QStringLiteral(" · Servidor: %1").arg(FAlvo.Descricao()); }
    void CapturarBarra(TfPrincipal &janela, const QString &nome)
    {
        Capturar(janela.statusBar()->grab().toImage(), nome);
    }

private slots:
    void initTestCase()
    {
        FServidor = std::make_unique<TServidorProprio>(QStringLiteral("ligacao"));
        FRede = std::make_unique<TRetransmissor>(QList<int>{FServidor->Porta(), FServidor->PortaAuxiliar()});
        FAlvo = FServidor->Alvo();
        FAlvo.Endereco.Host = FRede->Host();
        AbrirBancoServidor(FAlvo, BancoDeTeste::Biblioteca());
        Relogio::Fixar(QDateTime(Hoje, QTime(10, 0)));
    }
    void cleanupTestCase()
    {
        Relogio::Liberar();
        EncerrarBibliotecasCliente();
        FRede.reset();
        FServidor.reset();
    }

    // The network goes quiet: the idle window finds it at its next question
    // to the link, says the server does not answer, keeps running all along,
    // and is live again by itself when the network is back. A save meanwhile
    // (a new attachment, which the server never answers) fails within the
    // bound, in the user's words, naming the server.
    void redeCortadaEVolta()
    {
        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TfPrincipal janela;
        janela.resize(900, 600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Ao vivo") + Servidor(), 5000);
        CapturarBarra(janela, QStringLiteral("ligacao-ao-vivo"));

        const TPausaMaisLonga pausa;
        QElapsedTimer desdeOCorte;
        desdeOCorte.start();
        FRede->Cortar();
        auto restabelecer = qScopeGuard([this] { FRede->Restabelecer(); });
        const auto prazo = std::chrono::milliseconds(PrazoChamadas::Prazo).count();
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Sem contato com o servidor") + Servidor(),
                                  int(prazo) + 5000);
        // Nothing waited on the network on the window's thread.
        QVERIFY2(pausa.Ms() < 1000, qPrintable(QString::number(pausa.Ms())));
        CapturarBarra(janela, QStringLiteral("ligacao-sem-servidor"));
        QVERIFY(Filho<QLabel>(&janela, "pnlStatusServidor")->toolTip().contains(u"não responde"));

        QElapsedTimer gravacao;
        gravacao.start();
        QVERIFY(!janela.Gravar());
        QVERIFY(gravacao.elapsed() < prazo + 5000);
        QCOMPARE(fila.Mensagens.size(), 1);
        QCOMPARE(fila.Mensagens[0].texto,
                 QStringLiteral("Não foi possível salvar a agenda no servidor %1. O servidor %2 não atendeu: ele pode "
                                "estar desligado, o Firebird pode estar parado nele ou a porta pode estar errada.")
                     .arg(FAlvo.Descricao(), TextoEndereco(FAlvo.Endereco)));

        restabelecer.dismiss();
        FRede->Restabelecer();
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Ao vivo") + Servidor(), 10000);
        QVERIFY(janela.Gravar());
    }

    // The server killed and not back: the status bar says so at once (the
    // server's side of the link closed), and a save says which server failed.
    void servidorMorto()
    {
        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TfPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Ao vivo") + Servidor(), 5000);
        QCOMPARE(::kill(pid_t(FServidor->Pid()), SIGKILL), 0);
        auto reerguer = qScopeGuard([this] { FServidor->Reiniciar(); });
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Sem contato com o servidor") + Servidor(), 2000);
        QVERIFY(!janela.Gravar());
        CapturarBarra(janela, QStringLiteral("ligacao-servidor-morto"));
        QCOMPARE(fila.Mensagens.size(), 1);
        QVERIFY2(fila.Mensagens[0].texto.startsWith(
                     QStringLiteral("Não foi possível salvar a agenda no servidor %1. O servidor ").arg(FAlvo.Descricao())),
                 qPrintable(fila.Mensagens[0].texto));
        reerguer.dismiss();
        FServidor->Reiniciar();
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Ao vivo") + Servidor(), 5000);
    }

    // A server asked to stop ends its attachments; the desk lets go of its
    // link at once, so the server ends soon, not held by the desk.
    void servidorPedidoParaParar()
    {
        TfPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Ao vivo") + Servidor(), 5000);
        const pid_t pid = pid_t(FServidor->Pid());
        QCOMPARE(::kill(pid, SIGTERM), 0);
        auto reerguer = qScopeGuard([this] { FServidor->Reiniciar(); });
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Sem contato com o servidor") + Servidor(), 2000);
        reerguer.dismiss();
        FServidor->Reiniciar();
        QTRY_COMPARE_WITH_TIMEOUT(Texto(janela), QStringLiteral("Ao vivo") + Servidor(), 5000);
    }

    // A firewall that lets the server's port through and not the events'
    // one: the book still reads, without the live link, and says so. Last:
    // the server keeps waiting a while on its events' port for the desk that
    // cannot reach it, which holds the port from every other desk meanwhile.
    void eventosBarrados()
    {
        const TRetransmissor soPorta({FServidor->Porta()}, QStringLiteral("127.0.0.3"));
        TAlvoConexao alvo = FAlvo;
        alvo.Endereco.Host = soPorta.Host();
        AbrirBancoServidor(alvo, BancoDeTeste::Biblioteca());
        const auto voltar = qScopeGuard([this] { AbrirBancoServidor(FAlvo, BancoDeTeste::Biblioteca()); });
        TfPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // The first attempts fail at once; the state then stays.
        QTest::qWait(1000);
        QCOMPARE(Texto(janela), QStringLiteral("Sem ligação ao vivo · Servidor: %1").arg(alvo.Descricao()));
        CapturarBarra(janela, QStringLiteral("ligacao-sem-eventos"));
    }
};

QTEST_MAIN(tst_LigacaoServidor)
#include "tst_LigacaoServidor.moc"
