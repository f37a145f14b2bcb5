// The waiting list in the main window: a cancellation that frees 45 minutes
// offers the entries whose service fits, in order of entry; the offer is sent
// by WhatsApp or booked through the editor, and booking the client asks to
// take the entry off the list. The month calendar's hint names the entries
// that fit a day.
#include "forms/CalendarioMensal.h"
#include "forms/Mod_Agendamento.h"
#include "forms/MotivoCancelamento.h"
#include "forms/OfertaEspera.h"
#include "forms/SelecaoAgendamento.h"
#include "storage/ListaEsperaBanco.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QDate Segunda(2026, 12, 7);

// Ana waits for 60 minutes, then Caio for 30, then Bia for 45, any time.
// Caio refused messages.
void ListaDeEspera()
{
    TClientes clientes;
    for (const auto &[nome, telefone] : {std::pair{"Ana Souza", "(11) 98888-0001"},
                                         std::pair{"Caio Reis", "(11) 98888-0003"},
                                         std::pair{"Bia Lima", "(11) 98888-0002"}}) {
        TCliente c;
        c.Nome = QString::fromUtf8(nome);
        c.Telefone = QString::fromUtf8(telefone);
        c.Ativo = true;
        clientes << c;
    }
    clientes[1].Consentimento = csRecusa;
    GravarClientes(clientes);
    TServicos servicos(1);
    servicos[0].Nome = QStringLiteral("Corte");
    servicos[0].Ativo = true;
    GravarServicos(servicos);
    for (int i = 0; i < clientes.size(); ++i) {
        TEntradaEspera e;
        e.IDCliente = clientes[i].ID;
        e.IDServico = servicos[0].ID;
        e.Duracao = QList<int>{60, 30, 45}[i];
        GravarEntradaEspera(e);
    }
}

// Loads the list again on each call, so the tests compare what was saved rather than what a window
// shows. The names keep the loaded order, which the comparisons check too.
QStringList Esperando()
{
    QStringList nomes;
    for (const TEntradaEspera &e : CarregarListaEspera())
        nomes << e.Cliente;
    return nomes;
}

// Presses and releases at the widget's centre, so the button goes through its own click handling
// instead of having a slot called directly.
void Clicar(QWidget *botao)
{
    QTest::mouseClick(botao, Qt::LeftButton);
}

} // namespace

class tst_PrincipalListaEspera : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;

    // Today is Monday, 10:00: 13:00-14:00, 14:00-14:45 and 14:45-17:00 are booked.
    std::unique_ptr<TfPrincipal> Abrir()
    {
        // Y lies between X and Z, so removing it opens a gap of exactly 45 minutes, from 14:00 to
        // 14:45. ListaDeEspera is handed over as a function, not called here.
        return FJanela.Abrir({VisitaDeTeste(QStringLiteral("X"), Segunda, H(13), H(14)),
                              VisitaDeTeste(QStringLiteral("Y"), Segunda, H(14), H(14, 45)),
                              VisitaDeTeste(QStringLiteral("Z"), Segunda, H(14, 45), H(17))},
                             Segunda, ExpedienteDeTeste(), ListaDeEspera);
    }

private slots:
    // QtTest runs init and cleanup around each test function and cleanupTestCase once at the end.
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void cancelamentoOfereceEAgenda();
    void remarcarOferece();
    void listaIlegivelDepoisDeRemarcar();
    void dicaDoCalendario();
};

void tst_PrincipalListaEspera::cancelamentoOfereceEAgenda()
{
    TVigiaDeDialogo vigia(15000);
    const auto janela = Abrir();

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([](TSelecaoAgendamentoForm *selecao) {
        selecao->Opcoes->setCurrentItem(selecao->Opcoes->findItems(QStringLiteral("Y"), Qt::MatchContains).first());
        Clicar(selecao->Continuar);
    });
    roteiro.Quando<TfMotivoCancelamento>([](TfMotivoCancelamento *motivo) {
        QTest::keyClicks(Filho<QLineEdit>(motivo, "edtMotivo"), QStringLiteral("Imprevisto"));
        Clicar(Filho<QPushButton>(motivo, "btnConfirmar"));
    });
    roteiro.Quando<TfOfertaEspera>([this](TfOfertaEspera *oferta) {
        QCOMPARE(Filho<QLabel>(oferta, "lblTitulo")->text(),
                 QStringLiteral("Há 2 clientes na lista de espera para este horário"));
        auto *clientes = Filho<QTreeWidget>(oferta, "lstClientes");
        QCOMPARE(clientes->topLevelItemCount(), 2);
        QCOMPARE(clientes->topLevelItem(0)->text(0), QStringLiteral("Caio Reis"));
        QCOMPARE(clientes->topLevelItem(1)->text(0), QStringLiteral("Bia Lima"));
        // A client who refused messages gets no offer.
        clientes->setCurrentItem(clientes->topLevelItem(0));
        Clicar(Filho<QPushButton>(oferta, "btnEnviar"));
        QCOMPARE(FJanela.Apresentador.EnderecosAbertos.size(), 0);
        QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
        QCOMPARE(FJanela.Apresentador.Mensagens[0].texto,
                 QStringLiteral("Não foi possível enviar a oferta: Cliente recusou receber lembretes."));
        clientes->setCurrentItem(clientes->topLevelItem(1));
        Clicar(Filho<QPushButton>(oferta, "btnEnviar"));
        QCOMPARE(FJanela.Apresentador.EnderecosAbertos.size(), 1);
        const QString texto = QUrl::fromPercentEncoding(FJanela.Apresentador.EnderecosAbertos[0].toEncoded());
        QVERIFY2(texto.startsWith(QStringLiteral("https://wa.me/5511988880002?text=Olá, Bia Lima! Abriu um horário "
                                                 "para Corte em segunda-feira, 07/12/2026, às 14:00.")),
                 qPrintable(texto));
        Clicar(Filho<QPushButton>(oferta, "btnAgendar"));
    });
    roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
        QVERIFY(Filho<QComboBox>(editor, "cboCliente")->currentText().startsWith(QStringLiteral("Bia Lima")));
        QCOMPARE(Filho<QComboBox>(editor, "cboServico")->currentText(), QStringLiteral("Corte"));
        QCOMPARE(Filho<QLineEdit>(editor, "edtInicio")->text(), QStringLiteral("14:00"));
        QCOMPARE(Filho<QLineEdit>(editor, "edtFim")->text(), QStringLiteral("14:45"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    FJanela.Apresentador.Respostas << mrOK << mrSim;
    Filho<QAction>(janela.get(), "actCancelar")->trigger();
    QVERIFY(roteiro.Cumprido());

    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 2);
    QCOMPARE(FJanela.Apresentador.Mensagens[1].texto, QStringLiteral("Remover Bia Lima da lista de espera?"));
    QCOMPARE(Esperando(), (QStringList{"Ana Souza", "Caio Reis"}));
    TVisitas guardadas;
    CarregarAtendimentos(guardadas);
    QCOMPARE(guardadas.last().Cliente, QStringLiteral("Bia Lima"));
    // The entry's register key went with the booking.
    TClientes clientes;
    CarregarClientes(clientes);
    const auto bia = std::find_if(clientes.cbegin(), clientes.cend(),
                                  [](const TCliente &c) { return c.Nome == QStringLiteral("Bia Lima"); });
    QVERIFY(bia != clientes.cend());
    QCOMPARE(guardadas.last().IdCliente, bia->ID);
    QCOMPARE(guardadas.last().Inicio, H(14));
    QCOMPARE(guardadas.last().Fim, H(14, 45));
}

// Moving an appointment to another day frees its time as a cancellation does.
void tst_PrincipalListaEspera::remarcarOferece()
{
    TVigiaDeDialogo vigia(15000);
    const auto janela = Abrir();
    QStringList oferecidos;
    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([](TSelecaoAgendamentoForm *selecao) {
        selecao->Opcoes->setCurrentItem(selecao->Opcoes->findItems(QStringLiteral("Y"), Qt::MatchContains).first());
        Clicar(selecao->Continuar);
    });
    roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
        // Only the day changes, to Tuesday, so Monday's 14:00 to 14:45 is what becomes free.
        Filho<QDateEdit>(editor, "dtpDia")->setDate(Segunda.addDays(1));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    roteiro.Quando<TfOfertaEspera>([&oferecidos](TfOfertaEspera *oferta) {
        auto *clientes = Filho<QTreeWidget>(oferta, "lstClientes");
        for (int i = 0; i < clientes->topLevelItemCount(); ++i)
            oferecidos << clientes->topLevelItem(i)->text(0);
        // Closes without booking, which is why all three entries must still be waiting at the end.
        Clicar(Filho<QPushButton>(oferta, "btnFechar"));
    });
    Filho<QAction>(janela.get(), "actRemarcar")->trigger();
    QVERIFY(roteiro.Cumprido());
    QCOMPARE(oferecidos, (QStringList{"Caio Reis", "Bia Lima"}));
    QCOMPARE(Esperando(), (QStringList{"Ana Souza", "Caio Reis", "Bia Lima"}));
}

// The waiting list cannot be read once the move is stored: the box says
// the move was stored and what could not be done after it.
void tst_PrincipalListaEspera::listaIlegivelDepoisDeRemarcar()
{
    TVigiaDeDialogo vigia(15000);
    const auto janela = Abrir();
    FJanela.Banco->ExecutarIsql(QStringLiteral("ALTER TABLE MOD_LISTA_ESPERA DROP OBSERVACAO;"));
    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([](TSelecaoAgendamentoForm *selecao) {
        selecao->Opcoes->setCurrentItem(selecao->Opcoes->findItems(QStringLiteral("Y"), Qt::MatchContains).first());
        Clicar(selecao->Continuar);
    });
    roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
        Filho<QDateEdit>(editor, "dtpDia")->setDate(Segunda.addDays(1));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    Filho<QAction>(janela.get(), "actRemarcar")->trigger();
    QVERIFY(roteiro.Cumprido());

    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    const QString texto = FJanela.Apresentador.Mensagens[0].texto;
    QVERIFY2(texto.startsWith(QStringLiteral("A mudança foi gravada, mas não foi possível ler a lista de espera para "
                                             "oferecer o horário liberado.")),
             qPrintable(texto));
    TVisitas guardadas;
    CarregarAtendimentos(guardadas);
    QCOMPARE(std::count_if(guardadas.cbegin(), guardadas.cend(),
                           [](const TVisita &v) { return v.Cliente == u"Y" && v.Dia == Segunda.addDays(1); }),
             1);
}

// Each entry is matched to the day on its own: all three are given 08:00, although together they
// need 135 minutes.
void tst_PrincipalListaEspera::dicaDoCalendario()
{
    const auto janela = Abrir();
    auto *calendario = Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario");
    const auto dica = [&](const QDate &dia) {
        // Counts days from the first one in the summary, then turns the count into a grid cell,
        // with the weeks starting at row 1. With seven columns, index 8 gives row 2, column 1.
        const int indice = int(calendario->Resumo()[0].Data.daysTo(dia));
        return calendario->DicaEm(calendario->Geometria()
                                      .Celula(indice / TGradeMes::Colunas + 1, indice % TGradeMes::Colunas)
                                      .center());
    };
    // Monday's morning is free: every entry fits, in order of entry.
    QCOMPARE(dica(Segunda), QStringLiteral("Lista de espera:\nAna Souza — Corte (08:00)\nCaio Reis — Corte (08:00)\n"
                                           "Bia Lima — Corte (08:00)"));
    // With no entry that fits, the hint is empty, without even its heading.
    QCOMPARE(dica(Segunda.addDays(5)), QString()); // Saturday, no working hours
}

QTEST_MAIN(tst_PrincipalListaEspera)
#include "tst_PrincipalListaEspera.moc"
