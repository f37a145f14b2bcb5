// The main window on a server whose link goes quiet in the middle of a save
// and while the desk is idle: the window's event loop keeps turning all
// along (the calls wait off its thread), the save ends within the bound on a
// call with the program's sentence and stores nothing, the status bar says
// the server is being waited for, and once the network is back the desk is
// live again and saves, on attachments it made anew by itself. On a private
// server of this test, reached through a network the test can cut.
#include "app/AvisoEsperaServidor.h"
#include "storage/UsoConexao.h"
#include "app/Principal.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "forms/Mod_Agendamento.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsperaServidor.h"
#include "storage/EsquemaBanco.h"
#include "storage/PrazoChamadas.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/RetransmissorDeTeste.h"
#include "tests/apoio/ServidorProprio.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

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

// The appointments of `cliente` the server holds, asked on an attachment of
// the test's own.
qint64 Guardados(const TAlvoConexao &alvo, const QString &cliente)
{
    const std::unique_ptr<TConexao> conexao = TfDM_Base::ConectarServidor(alvo, BancoDeTeste::Biblioteca(), true);
    TComando contar = conexao->Preparar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = ?"));
    contar.Texto(0, cliente);
    TConsulta c = contar.Abrir();
    return c.Proxima() ? c.Inteiro(0) : -1;
}

// As the user picks an entry of a drop-down list.
void Escolher(QComboBox *lista, const QString &texto)
{
    const int entrada = lista->findText(texto, Qt::MatchStartsWith);
    QVERIFY(entrada >= 0);
    lista->setCurrentIndex(entrada);
    emit lista->activated(entrada);
}

} // namespace

class tst_EsperaServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<TServidorProprio> FServidor;
    std::unique_ptr<TRetransmissor> FRede;
    TAlvoConexao FAlvo;

    QString Estado(TfPrincipal &janela) { return Filho<QLabel>(&janela, "pnlStatusServidor")->text(); }
    bool AoVivo(TfPrincipal &janela) { return Estado(janela).startsWith(u"Ao vivo"); }

private slots:
    void initTestCase()
    {
        FServidor = std::make_unique<TServidorProprio>(QStringLiteral("espera"));
        FRede = std::make_unique<TRetransmissor>(QList<int>{FServidor->Porta(), FServidor->PortaAuxiliar()},
                                                 QStringLiteral("127.0.0.4"));
        FAlvo = FServidor->Alvo();
        FAlvo.Endereco.Host = FRede->Host();
        AbrirBancoServidor(FAlvo, BancoDeTeste::Biblioteca());
        Relogio::Fixar(QDateTime(Hoje, QTime(10, 0)));
        InstalarEsperaServidor();
    }
    void cleanupTestCase()
    {
        EsperaServidor::Desinstalar();
        Relogio::Liberar();
        FbBiblioteca::EncerrarTodas();
        FRede.reset();
        FServidor.reset();
    }

    // The link goes quiet after the save's first call was sent: the save
    // waits off the window's thread, says so after two seconds, ends within
    // the bound with the fallen link's sentence, and leaves nothing stored.
    void gravacaoComLigacaoCortada()
    {
        TfPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_VERIFY_WITH_TIMEOUT(AoVivo(janela), 5000);

        // The book saves on the window's thread, as the window's own actions do.
        const auto mesa = MesaDeTeste(Hoje);
        const QString cliente = QStringLiteral("Corte durante a gravação");
        const TVisita visita = VisitaDeTeste(cliente, Hoje.addDays(1), H(9), H(10));
        auto restabelecer = qScopeGuard([this] {
            FRede->Restabelecer();
            FRede->DefinirIdaEVolta(std::chrono::milliseconds(0));
        });
        // A slow link, cut while the first call is on its way.
        FRede->DefinirIdaEVolta(std::chrono::milliseconds(40));
        QTimer::singleShot(10, [this] { FRede->Cortar(); });
        QString aviso;
        QTimer::singleShot(3000, [&] { aviso = janela.statusBar()->currentMessage(); });

        const TPausaMaisLonga pausa;
        QElapsedTimer gravacao;
        gravacao.start();
        QString sentenca;
        try {
            mesa->Criar(visita);
        } catch (const ErroAgenda &erro) {
            sentenca = erro.Mensagem();
        }
        const qint64 duracao = gravacao.elapsed();
        const qint64 prazo = std::chrono::milliseconds(PrazoChamadas::Prazo).count();
        QCOMPARE(sentenca, QStringLiteral("A ligação com o servidor caiu; confira a rede e se o servidor está "
                                          "ligado, e tente de novo."));
        QVERIFY2(duracao < prazo + 5000, qPrintable(QString::number(duracao)));
        // The window's loop turned while the save waited for the server.
        QVERIFY2(pausa.Ms() < 500, qPrintable(QString::number(pausa.Ms())));
        QCOMPARE(aviso, QString::fromUtf16(TextoAguardandoServidor));
        QVERIFY(janela.statusBar()->currentMessage().isEmpty());
        QVERIFY(std::none_of(mesa->Visitas().cbegin(), mesa->Visitas().cend(),
                             [&](const TVisita &v) { return v.Cliente == cliente; }));

        restabelecer.dismiss();
        FRede->Restabelecer();
        FRede->DefinirIdaEVolta(std::chrono::milliseconds(0));
        QCOMPARE(Guardados(FAlvo, cliente), 0);
        QTRY_VERIFY_WITH_TIMEOUT(AoVivo(janela), 15000);
        mesa->Criar(visita);
        QCOMPARE(Guardados(FAlvo, cliente), 1);
    }

    // The link goes quiet while the editor is open: its save fails within
    // the bound, the editor stays open with what was typed, and saving again
    // once the network is back stores the appointment.
    void editorGuardaODigitado()
    {
        TClientes clientes;
        CarregarClientes(clientes);
        clientes.append(TCliente{.Nome = QStringLiteral("Digitada no editor"),
                                 .Telefone = QStringLiteral("(11) 98888-0000"),
                                 .Ativo = true});
        GravarClientes(clientes);
        TServicos servicos;
        CarregarServicos(servicos);
        servicos.append(TServico{.Nome = QStringLiteral("Serviço da espera"), .Ativo = true});
        GravarServicos(servicos);

        TApresentadorFila fila;
        TApresentadorInstalado instalado(fila);
        TfPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_VERIFY_WITH_TIMEOUT(AoVivo(janela), 5000);

        const TVigiaDeDialogo vigia(60000);
        auto restabelecer = qScopeGuard([this] { FRede->Restabelecer(); });
        bool abertoDepoisDaFalha = false;
        QString clienteDepoisDaFalha, inicioDepoisDaFalha, aviso;
        TRoteiro roteiro;
        roteiro.Quando<TfAgendamento>([&](TfAgendamento *editor) {
            Escolher(Filho<QComboBox>(editor, "cboCliente"), QStringLiteral("Digitada no editor"));
            Escolher(Filho<QComboBox>(editor, "cboServico"), QStringLiteral("Serviço da espera"));
            auto *inicio = Filho<QLineEdit>(editor, "edtInicio");
            inicio->clear();
            QTest::keyClicks(inicio, QStringLiteral("10:00"));
            auto *fim = Filho<QLineEdit>(editor, "edtFim");
            fim->clear();
            QTest::keyClicks(fim, QStringLiteral("11:00"));
            FRede->Cortar();
            QTest::mouseClick(Filho<QPushButton>(editor, "btnSalvar"), Qt::LeftButton);
            abertoDepoisDaFalha = editor->isVisible();
            clienteDepoisDaFalha = Filho<QComboBox>(editor, "cboCliente")->currentText();
            inicioDepoisDaFalha = inicio->text();
            aviso = Filho<QLabel>(editor, "lblAviso")->text();
            FRede->Restabelecer();
            QVERIFY(QTest::qWaitFor([&] { return AoVivo(janela); }, 15000));
            QTest::mouseClick(Filho<QPushButton>(editor, "btnSalvar"), Qt::LeftButton);
        });
        Filho<QAction>(&janela, "actNovo")->trigger();
        QVERIFY(roteiro.Cumprido());
        restabelecer.dismiss();

        QVERIFY(abertoDepoisDaFalha);
        QVERIFY2(clienteDepoisDaFalha.startsWith(u"Digitada no editor"), qPrintable(clienteDepoisDaFalha));
        QCOMPARE(inicioDepoisDaFalha, QStringLiteral("10:00"));
        QCOMPARE(aviso, QStringLiteral("O atendimento não foi salvo; o que foi digitado continua aqui para salvar "
                                       "de novo."));
        QCOMPARE(fila.Mensagens.size(), 1);
        QVERIFY2(fila.Mensagens[0].texto.startsWith(
                     QStringLiteral("Não foi possível salvar a agenda no servidor %1. ").arg(FAlvo.Descricao())),
                 qPrintable(fila.Mensagens[0].texto));
        QCOMPARE(Guardados(FAlvo, QStringLiteral("Digitada no editor")), 1);
    }

    // A quiet link while the desk is idle (15 seconds, past the bound on a
    // call, rather than a minute): the window keeps turning, says the server
    // does not answer, and is live again by itself when the network is back;
    // its next save goes through without a word from the user.
    void ociosoComLigacaoCortada()
    {
        TfPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_VERIFY_WITH_TIMEOUT(AoVivo(janela), 5000);

        const TPausaMaisLonga pausa;
        FRede->Cortar();
        auto restabelecer = qScopeGuard([this] { FRede->Restabelecer(); });
        QTest::qWait(15000);
        // The check that finds the link dead is bounded by the call's 10 s
        // and runs every 2 s; a loaded machine may tell it a little later.
        QTRY_VERIFY2_WITH_TIMEOUT(Estado(janela).startsWith(u"Sem contato com o servidor"), qPrintable(Estado(janela)),
                                  15000);
        QVERIFY2(pausa.Ms() < 1000, qPrintable(QString::number(pausa.Ms())));

        restabelecer.dismiss();
        FRede->Restabelecer();
        QTRY_VERIFY_WITH_TIMEOUT(AoVivo(janela), 15000);
        const QString cliente = QStringLiteral("Depois do corte ocioso");
        MesaDeTeste(Hoje)->Criar(VisitaDeTeste(cliente, Hoje.addDays(2), H(9), H(10)));
        QCOMPARE(Guardados(FAlvo, cliente), 1);
        QVERIFY(pausa.Ms() < 1000);
    }
};

QTEST_MAIN(tst_EsperaServidor)
#include "tst_EsperaServidor.moc"
