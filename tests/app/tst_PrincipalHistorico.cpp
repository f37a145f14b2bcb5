#include "app/ListaDia.h"
#include "core/CalendarioIcs.h"
#include "forms/Adm_Historico.h"
#include "forms/CalendarioMensal.h"
#include "forms/RegistroAtendimento.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/HistoricoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

const QDate Hoje(2026, 3, 20);
const QDate Dia = DiaDoHistorico;

// The day list keeps the name in column 1, unlike the history, which has it in column 2.
QStringList ClientesDoDia(const TfPrincipal &janela)
{
    const auto *lista = Filho<TListaDia>(&janela, "Lista");
    QStringList clientes;
    for (int linha = 0; linha < lista->rowCount(); ++linha)
        clientes << lista->index(linha, 1).data().toString();
    return clientes;
}

// A left click on the calendar's cell of `dia`, in the month it shows.
void ClicarNoCalendario(const TfPrincipal &janela, const QDate &dia)
{
    const auto *calendario = Filho<TfraCalendarioMensal>(&janela, "fraCalendario");
    // The first summary entry carries the date of the grid's first cell, so the distance in days
    // is the cell's index. An index of 14 gives row 1 + 14 / 7 = 3 and column 14 % 7 = 0; the rows
    // of days count from 1.
    const qint64 indice = calendario->Resumo()[0].Data.daysTo(dia);
    // The grid has 6 weeks of 7 days. A date outside them has no cell, so the failure is recorded
    // and the helper returns before clicking.
    QVERIFY(indice >= 0 && indice < 42);
    const QRect celula = calendario->Geometria().Celula(1 + int(indice / 7), int(indice % 7));
    QTest::mouseClick(Filho<QWidget>(calendario, "grdMes"), Qt::LeftButton, Qt::NoModifier, celula.center());
}

} // namespace

class tst_PrincipalHistorico : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;

    // The main window with today 20/03/2026 and 15/03 picked in the calendar.
    std::unique_ptr<TfPrincipal> AbrirNoDia()
    {
        auto janela = FJanela.Abrir(AtendimentosDoHistorico(), Hoje, ExpedienteDeTeste());
        ClicarNoCalendario(*janela, Dia);
        return janela;
    }

private slots:
    // Qt Test calls init and cleanup around every test function, and around each data row of
    // canceladosDoAviso; cleanupTestCase runs once, after the last of them.
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void calendarioCarregaODia();
    void historicoDoMenu();
    void canceladosDoAviso_data();
    void canceladosDoAviso();
    void navegarPeloHistorico();
    void registroDaGradeNaoNavega();
    void exportarParaCalendario();
};

void tst_PrincipalHistorico::calendarioCarregaODia()
{
    const auto janela = FJanela.Abrir(AtendimentosDoHistorico(), Hoje, ExpedienteDeTeste());
    QCOMPARE(ClientesDoDia(*janela), QStringList());
    QVERIFY(!Filho<QWidget>(janela.get(), "pnlCancelamentosDia")->isVisible());

    ClicarNoCalendario(*janela, Dia);
    QCOMPARE(ClientesDoDia(*janela), QStringList({"Davi", "Ana", "Bruno"}));
    QCOMPARE(Filho<QLabel>(janela.get(), "pnlStatusDia")->text(), QStringLiteral("3 compromissos"));
    QVERIFY(Filho<QWidget>(janela.get(), "pnlCancelamentosDia")->isVisible());
    QCOMPARE(Filho<QLabel>(janela.get(), "lblCanceladosDia")->text(), QStringLiteral("02 cancelamentos"));
    const auto *calendario = Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario");
    QCOMPARE(calendario->DataSelecionada(), Dia);
    // The counts are the pending appointments'.
    QCOMPARE(calendario->Resumo()[size_t(calendario->Resumo()[0].Data.daysTo(Dia))].Quantidade, 1);
}

void tst_PrincipalHistorico::historicoDoMenu()
{
    TVigiaDeDialogo vigia;
    const auto janela = AbrirNoDia();

    TRoteiro roteiro;
    roteiro.Quando<TfHistorico>([](TfHistorico *historico) {
        QCOMPARE(historico->windowTitle(), QStringLiteral("Histórico de atendimentos"));
        QCOMPARE(Filho<QDateEdit>(historico, "dtpDesde")->date(), QDate(2026, 2, 13));
        QCOMPARE(Filho<QDateEdit>(historico, "dtpAte")->date(), Dia);
        QCOMPARE(Filho<QComboBox>(historico, "cboSituacao")->currentText(), QStringLiteral("Todas"));
        QCOMPARE(ClientesDoHistorico(historico), QStringList({"Davi", "Ana", "Bruno", "Carla"}));
        historico->reject();
    });
    Filho<QAction>(janela.get(), "actHistorico")->trigger();
    QVERIFY(roteiro.Cumprido());
}

void tst_PrincipalHistorico::canceladosDoAviso_data()
{
    // Both labels of the notice, the count and the date, must lead to the same filtered history.
    QTest::addColumn<QString>("rotulo");
    QTest::newRow("quantidade") << "lblCanceladosDia";
    QTest::newRow("data") << "lblDataCancelamentos";
}

void tst_PrincipalHistorico::canceladosDoAviso()
{
    QFETCH(QString, rotulo);
    TVigiaDeDialogo vigia;
    const auto janela = AbrirNoDia();

    TRoteiro roteiro;
    roteiro.Quando<TfHistorico>([](TfHistorico *historico) {
        QCOMPARE(Filho<QDateEdit>(historico, "dtpDesde")->date(), Dia);
        QCOMPARE(Filho<QDateEdit>(historico, "dtpAte")->date(), Dia);
        QCOMPARE(ClientesDoHistorico(historico), QStringList({"Davi", "Bruno"}));
        // The filters can be widened afterwards.
        Filho<QComboBox>(historico, "cboSituacao")->setCurrentIndex(0);
        QCOMPARE(ClientesDoHistorico(historico), QStringList({"Davi", "Ana", "Bruno"}));
        historico->reject();
    });
    QTest::mouseClick(janela->findChild<QLabel *>(rotulo), Qt::LeftButton);
    QVERIFY(roteiro.Cumprido());
}

void tst_PrincipalHistorico::navegarPeloHistorico()
{
    TVigiaDeDialogo vigia(10000);
    const auto janela = AbrirNoDia();

    // Davi, Ana, Bruno, Carla: Down, Page Down (held at the last), Up, then Esc.
    QStringList vistos;
    // Six steps in the order the dialogs appear: the history, four records, then the history
    // again.
    TRoteiro roteiro;
    roteiro.Quando<TfHistorico>([](TfHistorico *historico) {
        auto *lista = Filho<QTreeView>(historico, "lstAtendimentos");
        lista->setCurrentIndex(lista->model()->index(0, 0));
        // Clicked once this step is over: the records open inside the click.
        QTimer::singleShot(0, historico, [historico] {
            QTest::mouseClick(Filho<QPushButton>(historico, "btnAbrir"), Qt::LeftButton);
        });
    });
    // Rows visited: 0 (Davi), Down to 1 (Ana), Page Down to 3 (Carla), Up to 2 (Bruno); Escape
    // then returns to the history.
    const Qt::Key teclas[] = {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Escape};
    for (const Qt::Key tecla : teclas)
        roteiro.Quando<TAgendamentoForm>([&vistos, tecla](TAgendamentoForm *registro) {
            // The name is noted before the key is sent, because the key takes the user off this
            // record. The key is captured by value, as the loop has ended by the time the step
            // runs.
            vistos << ClienteDoRegistro(registro);
            QTest::keyClick(registro, tecla);
        });
    roteiro.Quando<TfHistorico>([&vistos](TfHistorico *historico) {
        QCOMPARE(vistos, QStringList({"Davi", "Ana", "Carla", "Bruno"}));
        // Browsing ended on Bruno, and the history keeps him selected.
        const auto *lista = Filho<QTreeView>(historico, "lstAtendimentos");
        // Row 2 is Bruno, although browsing began on row 0.
        QCOMPARE(lista->selectionModel()->selectedRows().first().row(), 2);
        historico->reject();
    });
    Filho<QAction>(janela.get(), "actHistorico")->trigger();
    QVERIFY(roteiro.Cumprido());
}

void tst_PrincipalHistorico::registroDaGradeNaoNavega()
{
    TVigiaDeDialogo vigia;
    // Two completed visits on the day, so there is a neighbour, Bia, that Down could wrongly move
    // to.
    const auto janela = FJanela.Abrir({VisitaDeTeste(QStringLiteral("Ana"), Hoje, H(9), H(10), Concluido),
                                       VisitaDeTeste(QStringLiteral("Bia"), Hoje, H(10), H(11), Concluido)},
                                      Hoje, ExpedienteDeTeste());

    // A record opened from the grid shows one appointment: Down does not close it.
    TRoteiro roteiro;
    roteiro.Quando<TAgendamentoForm>([](TAgendamentoForm *registro) {
        QCOMPARE(ClienteDoRegistro(registro), QStringLiteral("Ana"));
        QTest::keyClick(registro, Qt::Key_Down);
        QVERIFY(registro->isVisible());
        registro->reject();
    });
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    // One pixel per minute: 09:30 is at 570 - 480 + 14 = 104, the middle of Ana's 09:00 to 10:00
    // block.
    const QPoint ponto(300, H(9, 30) - H(8) + 14); // the axis starts at 08:00
    QTest::mouseClick(quadro, Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(quadro, Qt::LeftButton, {}, ponto);
    QVERIFY(roteiro.Cumprido());
}

void tst_PrincipalHistorico::exportarParaCalendario()
{
    TVigiaDeDialogo vigia(10000);
    const auto janela = AbrirNoDia();
    QHash<QString, QByteArray> uid;
    TVisitas guardadas;
    CarregarAtendimentos(guardadas);
    for (const TVisita &v : guardadas)
        uid.insert(v.Cliente, "UID:" + UidAtendimento(v.ID).toUtf8());

    QTemporaryDir pasta;
    const QString listados = pasta.filePath(QStringLiteral("listados.ics"));
    const QString registro = pasta.filePath(QStringLiteral("davi.ics"));
    FJanela.Apresentador.Arquivos << listados << registro;

    // The history exports what it lists; the record of Davi, opened from it, exports Davi.
    TRoteiro roteiro;
    roteiro.Quando<TfHistorico>([](TfHistorico *historico) {
        QTest::mouseClick(Filho<QPushButton>(historico, "btnExportar"), Qt::LeftButton);
        auto *lista = Filho<QTreeView>(historico, "lstAtendimentos");
        lista->setCurrentIndex(lista->model()->index(0, 0));
        QTimer::singleShot(0, historico, [historico] {
            QTest::mouseClick(Filho<QPushButton>(historico, "btnAbrir"), Qt::LeftButton);
        });
    });
    roteiro.Quando<TAgendamentoForm>([](TAgendamentoForm *formulario) {
        QTest::mouseClick(Filho<QPushButton>(formulario, "btnExportar"), Qt::LeftButton);
        formulario->reject();
    });
    roteiro.Quando<TfHistorico>([](TfHistorico *historico) {
        // Nothing listed, nothing to export.
        Filho<QLineEdit>(historico, "edtBusca")->setText(QStringLiteral("ninguém"));
        QVERIFY(!Filho<QPushButton>(historico, "btnExportar")->isEnabled());
        historico->reject();
    });
    Filho<QAction>(janela.get(), "actHistorico")->trigger();
    QVERIFY(roteiro.Cumprido());

    QCOMPARE(FJanela.Apresentador.TitulosPickers.size(), 2);
    QFile arquivoListados(listados);
    QVERIFY(arquivoListados.open(QIODevice::ReadOnly));
    const QByteArray texto = arquivoListados.readAll();
    QCOMPARE(texto.count("BEGIN:VEVENT"), 4);
    qsizetype anterior = -1;
    for (const char *cliente : {"Davi", "Ana", "Bruno", "Carla"}) {
        const qsizetype posicao = texto.indexOf(uid.value(QString::fromUtf8(cliente)));
        QVERIFY2(posicao > anterior, cliente);
        anterior = posicao;
    }
    QCOMPARE(texto.count("STATUS:CANCELLED"), 2);

    QFile arquivoRegistro(registro);
    QVERIFY(arquivoRegistro.open(QIODevice::ReadOnly));
    const QByteArray umAtendimento = arquivoRegistro.readAll();
    QCOMPARE(umAtendimento.count("BEGIN:VEVENT"), 1);
    QVERIFY(umAtendimento.contains(uid.value(QStringLiteral("Davi"))));
    for (const auto &mensagem : FJanela.Apresentador.Mensagens)
        QCOMPARE(mensagem.tipo, mtInformacao);
}

QTEST_MAIN(tst_PrincipalHistorico)
#include "tst_PrincipalHistorico.moc"
