#include "forms/Mod_Repeticao.h"

#include "core/Relogio.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Fridays from 04/12/2026 at 10:00-10:45: the 3rd falls on 18/12, the 4th
// on Christmas and the 5th on New Year's Day.
const QDate Primeira(2026, 12, 4);
// Two weeks after Primeira, so with the weekly Friday rule it is occurrence number 3 and stands in
// row 2 of the list.
const QDate Terceira(2026, 12, 18);

TVisita Modelo(const QDate &dia = Primeira)
{
    return VisitaDeTeste(QStringLiteral("Ana"), dia, H(10), H(10, 45));
}

// Bia's appointment overlaps the 3rd occurrence.
const TVisitas ComConflito{VisitaDeTeste(QStringLiteral("Bia"), Terceira, H(10, 30), H(11, 15))};
// The 3rd occurrence's day is taken from opening to closing.
const TVisitas DiaCheio{VisitaDeTeste(QStringLiteral("Bia"), Terceira, H(8), H(12)),
                        VisitaDeTeste(QStringLiteral("Caio"), Terceira, H(13), H(17))};

// Widgets are found by object name, so renaming one in the dialog means changing the name here
// too.
QTreeWidget *Lista(const TfRepeticao &dialogo)
{
    return Filho<QTreeWidget>(&dialogo, "lstOcorrencias");
}

// Rows count from 0 and occurrences from 1. The row must exist: topLevelItem gives null past the
// end, and the helpers below use the item at once.
QTreeWidgetItem *Linha(const TfRepeticao &dialogo, int linha)
{
    return Lista(dialogo)->topLevelItem(linha);
}

bool Marcada(const TfRepeticao &dialogo, int linha)
{
    return Linha(dialogo, linha)->checkState(0) == Qt::Checked;
}

// Read apart from the check state because Qt lets code tick an item whose flag is off; the flag is
// what decides whether the user can.
bool Marcavel(const TfRepeticao &dialogo, int linha)
{
    return Linha(dialogo, linha)->flags().testFlag(Qt::ItemIsUserCheckable);
}

QPushButton *Agendar(const TfRepeticao &dialogo)
{
    return Filho<QPushButton>(&dialogo, "btnAgendar");
}

// As the user selects a row and presses the move button.
void Mover(const TfRepeticao &dialogo, int linha)
{
    // The button acts on the current row, so the row has to be set before the click.
    Lista(dialogo)->setCurrentItem(Linha(dialogo, linha));
    Filho<QPushButton>(&dialogo, "btnMover")->click();
}

} // namespace

// Lets a test table hold a whole list of appointments as a column, as mover_data does.
Q_DECLARE_METATYPE(TVisitas)

class tst_Mod_Repeticao : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfRepeticao> Abrir(const TVisitas &agenda, const TDisponibilidade &d = ExpedienteDeTeste(),
                                       const TVisita &modelo = Modelo());

    // The function given here ignores the appointments and changes it receives, so nothing is
    // written through it. The agenda is shared by the tests and loaded anew by each call to Abrir.
    TAgenda FAgenda{[](TVisitas &, TAlteracoes<TVisita> &) {}};

private slots:
    // Three days before Primeira, so the dates of the series lie ahead whatever day the tests run.
    void initTestCase() { Relogio::Fixar(QDateTime(QDate(2026, 12, 1), QTime(9, 0))); }
    void cleanupTestCase() { Relogio::Liberar(); }

    void ocorrencias_data();
    void ocorrencias();
    void pularMudaOBotao();
    void mover_data();
    void mover();
    void pedido();
    void excecaoAoAgendar_data();
    void excecaoAoAgendar();
    void avisosDaRegra_data();
    void avisosDaRegra();
    void vezesAlemDoMaximo();
    void detalheInteiro();
    void situacaoInteira();
};

// The agenda gets its appointments and working hours before Preparar receives it, and the same
// hours go to both, so the dialog and the agenda judge an occurrence by one set of rules. The
// caller owns the dialog, which is shown without blocking.
std::unique_ptr<TfRepeticao> tst_Mod_Repeticao::Abrir(const TVisitas &agenda, const TDisponibilidade &d,
                                                      const TVisita &modelo)
{
    FAgenda.Carregar(agenda);
    FAgenda.DefinirDisponibilidade(d);
    auto dialogo = std::make_unique<TfRepeticao>(nullptr);
    dialogo->Preparar(FAgenda, d, modelo);
    dialogo->show();
    return dialogo;
}

// Each occurrence is listed in its place with its state, and only those that
// may be stored are chosen, or may be.
void tst_Mod_Repeticao::ocorrencias_data()
{
    QTest::addColumn<bool>("sabado");
    QTest::addColumn<bool>("permitir");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("detalhe");
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<bool>("marcavel");

    QTest::newRow("livre") << false << true << 0 << "1" << "Sex 04/12/2026" << "Livre" << "" << true << true;
    QTest::newRow("conflito exatamente na 3ª")
        << false << true << 2 << "3" << "Sex 18/12/2026" << "Conflito"
        << "Conflito com Bia, das 10:30 às 11:15. Ajuste o horário." << false << false;
    QTest::newRow("feriado escolhido, com o aviso")
        << false << true << 3 << "4" << "Sex 25/12/2026" << "Feriado" << "Feriado nacional: Natal" << true << true;
    const QString sabado = QStringLiteral("Não há expediente configurado para sábado (05/12/2026).");
    QTest::newRow("fora do expediente, exceções permitidas: desmarcada até a exceção")
        << true << true << 1 << "2" << "Sáb 05/12/2026" << "Fora do expediente" << sabado << false << true;
    QTest::newRow("fora do expediente, exceções proibidas")
        << true << false << 1 << "2" << "Sáb 05/12/2026" << "Fora do expediente" << sabado << false << false;
}

void tst_Mod_Repeticao::ocorrencias()
{
    QFETCH(bool, sabado);
    QFETCH(bool, permitir);
    QFETCH(int, linha);
    QFETCH(bool, marcada);
    QFETCH(bool, marcavel);

    TDisponibilidade d = ExpedienteDeTeste();
    d.PermitirForaExpediente = permitir;
    const auto dialogo = Abrir(ComConflito, d);
    if (sabado)
        Filho<QCheckBox>(dialogo.get(), "chkDia6")->setChecked(true);

    // Taken after the Saturday box is set, since that changes the date in the row: row 1 is 11/12
    // without Saturday and 05/12 with it.
    const QTreeWidgetItem *item = Linha(*dialogo, linha);
    QTEST(item->text(0), "numero");
    QTEST(item->text(1), "data");
    QTEST(item->text(3), "situacao");
    QTEST(item->text(4), "detalhe");
    QCOMPARE(Marcada(*dialogo, linha), marcada);
    QCOMPARE(Marcavel(*dialogo, linha), marcavel);
    // Matches the tag of the data row letter by letter; if the row is renamed, the picture is no
    // longer taken and no check fails.
    if (QByteArray(QTest::currentDataTag()) == "conflito exatamente na 3ª")
        Capturar(*dialogo, QStringLiteral("dialogo-conflito-e-feriado"));
}

// The accept button counts the chosen occurrences as the user ticks them,
// and the rule's description says how many of its dates the series keeps.
void tst_Mod_Repeticao::pularMudaOBotao()
{
    const auto dialogo = Abrir(ComConflito);
    const auto *resumo = Filho<QLabel>(dialogo.get(), "lblResumo");
    QCOMPARE(Agendar(*dialogo)->text(), QStringLiteral("&Agendar 9 atendimentos"));
    QCOMPARE(resumo->text(), QStringLiteral("Toda semana: sexta, 10 vezes. 9 de 10 datas."));

    Linha(*dialogo, 5)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(Agendar(*dialogo)->text(), QStringLiteral("&Agendar 8 atendimentos"));
    QCOMPARE(resumo->text(), QStringLiteral("Toda semana: sexta, 10 vezes. 8 de 10 datas."));
    Linha(*dialogo, 5)->setCheckState(0, Qt::Checked);
    Mover(*dialogo, 2);
    QCOMPARE(resumo->text(), QStringLiteral("Toda semana: sexta, 10 vezes."));
    QVERIFY(Agendar(*dialogo)->isEnabled());

    for (int linha = 0; linha < Lista(*dialogo)->topLevelItemCount(); ++linha)
        Linha(*dialogo, linha)->setCheckState(0, linha == 1 ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(Agendar(*dialogo)->text(), QStringLiteral("&Agendar 1 atendimento"));
    Linha(*dialogo, 1)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(Agendar(*dialogo)->text(), QStringLiteral("&Agendar 0 atendimentos"));
    QVERIFY(!Agendar(*dialogo)->isEnabled());
}

// A conflict moved to the nearest free start becomes free and chosen; a day
// with no free time says so and leaves it as it was.
void tst_Mod_Repeticao::mover_data()
{
    QTest::addColumn<TVisitas>("agenda");
    QTest::addColumn<QString>("horario");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<QString>("mensagem");

    // 09:30–10:15 ends before Bia's 10:30 and is 30 minutes away from the wanted 10:00. After her,
    // nothing can start before 11:15, which is 75 minutes away.
    QTest::newRow("conflito vai ao horário livre mais próximo")
        << ComConflito << "09:30–10:15" << "Livre" << true << "";
    // DiaCheio leaves 12:00–13:00 open, long enough for 45 minutes, so this row relies on
    // ExpedienteDeTeste not offering that hour.
    QTest::newRow("dia sem horário livre")
        << DiaCheio << "10:00–10:45" << "Conflito" << false
        << "O dia 18/12/2026 não tem horário livre para este atendimento.";
}

void tst_Mod_Repeticao::mover()
{
    QFETCH(TVisitas, agenda);
    QFETCH(bool, marcada);
    QFETCH(QString, mensagem);
    // Collects the messages raised while it is installed, to be read in the last check. It is
    // declared before the object that uses it, so it is destroyed after it.
    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);

    const auto dialogo = Abrir(agenda);
    Mover(*dialogo, 2);
    QTEST(Linha(*dialogo, 2)->text(2), "horario");
    QTEST(Linha(*dialogo, 2)->text(3), "situacao");
    QCOMPARE(Marcada(*dialogo, 2), marcada);
    // Compared with the same column on purpose: a moved row becomes both ticked and tickable, and
    // one left in conflict is neither.
    QCOMPARE(Marcavel(*dialogo, 2), marcada);
    // No message counts as an empty text, so the row that succeeds also proves that nothing was
    // said.
    QCOMPARE(fila.Mensagens.isEmpty() ? QString() : fila.Mensagens.first().texto, mensagem);
}

// The request holds the series as the rule gives it and only the chosen
// occurrences, each with its own number and time.
void tst_Mod_Repeticao::pedido()
{
    const auto dialogo = Abrir(ComConflito);
    Mover(*dialogo, 2);
    // Row 5 is occurrence number 6, the one missing from the numbers expected below.
    Linha(*dialogo, 5)->setCheckState(0, Qt::Unchecked);
    Agendar(*dialogo)->click();
    QCOMPARE(dialogo->result(), int(QDialog::Accepted));

    const TPedidoSerie &pedido = dialogo->Pedido();
    TRegraRepeticao regra;
    regra.Frequencia = frSemanal;
    regra.DiasSemana = DiaNoConjunto(Qt::Friday);
    regra.Ocorrencias = 10;
    QCOMPARE(pedido.Serie.Regra, regra);
    QCOMPARE(pedido.Serie.Inicio, Primeira);
    QCOMPARE(pedido.Serie.HoraInicio, H(10));
    QCOMPARE(pedido.Serie.HoraFim, H(10, 45));
    // Still 10 although only nine are chosen: the skipped occurrence remains part of the series,
    // and the others keep their numbers.
    QCOMPARE(pedido.Serie.Total, 10);

    QList<int> numeros;
    for (const TOcorrencia &ocorrencia : pedido.Escolhidas)
        numeros << ocorrencia.Numero;
    QCOMPARE(numeros, (QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10}));
    // Position 2 is occurrence 3 only because the gap comes later, at number 6. The move changed
    // this one's time and not the start of the series, nor that of the next occurrence.
    QCOMPARE(pedido.Escolhidas[2].Dia, Terceira);
    QCOMPARE(pedido.Escolhidas[2].Inicio, H(9, 30));
    QCOMPARE(pedido.Escolhidas[3].Dia, QDate(2026, 12, 25));
    QCOMPARE(pedido.Escolhidas[3].Inicio, H(10));
}

// Saturdays outside the hours are listed unticked with their reason; ticked,
// the accept button asks the exception question once, naming how many,
// before anything is handed over: "Não" keeps the dialog open, "Sim" hands
// the series over with the exception answered.
void tst_Mod_Repeticao::excecaoAoAgendar_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("resultado");
    QTest::newRow("sim") << int(mrSim) << int(QDialog::Accepted);
    QTest::newRow("não") << int(mrNao) << int(QDialog::Rejected);
}

void tst_Mod_Repeticao::excecaoAoAgendar()
{
    QFETCH(int, resposta);
    QFETCH(int, resultado);
    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);
    fila.Respostas.enqueue(resposta);
    const auto dialogo = Abrir({});
    Filho<QCheckBox>(dialogo.get(), "chkDia6")->setChecked(true);
    // Fridays and Saturdays: rows 1 and 3 are the first two Saturdays.
    for (const int linha : {1, 3}) {
        QCOMPARE(Linha(*dialogo, linha)->text(3), QStringLiteral("Fora do expediente"));
        QVERIFY(!Marcada(*dialogo, linha));
        QVERIFY(Marcavel(*dialogo, linha));
    }
    if (resposta == mrSim)
        Capturar(*dialogo, QStringLiteral("serie-fora-do-expediente"));
    Linha(*dialogo, 1)->setCheckState(0, Qt::Checked);
    Linha(*dialogo, 3)->setCheckState(0, Qt::Checked);
    Agendar(*dialogo)->click();
    QCOMPARE(fila.Mensagens.size(), 1);
    QVERIFY2(fila.Mensagens[0].texto.startsWith(QStringLiteral("2 atendimentos da série ficam fora do expediente:\n"
                                                               "2º, 05/12/2026, das 10:00 às 10:45: Não há expediente "
                                                               "configurado para sábado (05/12/2026).\n4º, 12/12/2026")),
             qPrintable(fila.Mensagens[0].texto));
    QVERIFY(fila.Mensagens[0].texto.endsWith(QStringLiteral("Deseja salvar os 2 como exceção?")));
    QCOMPARE(dialogo->result(), resultado);
    QCOMPARE(dialogo->isVisible(), resultado != int(QDialog::Accepted));
    if (resultado == int(QDialog::Accepted)) {
        QVERIFY(dialogo->Pedido().Excecao);
        QCOMPARE(dialogo->Pedido().Escolhidas.size(), 7); // five Fridays, two Saturdays
    }
}

// The summary, and what the rule warns of: months skipped, or no series at all.
void tst_Mod_Repeticao::avisosDaRegra_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QString>("frequencia");
    QTest::addColumn<int>("vezes"); // 0: until a date two years on
    QTest::addColumn<QString>("resumo");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<int>("linhas");

    QTest::newRow("semanal") << Primeira << "rbSemanal" << 10 << "Toda semana: sexta, 10 vezes." << "" << 10;
    // 31/01 is a Sunday and 31/07 a Saturday: outside the hours, they start unticked.
    QTest::newRow("mensal no dia 31") << QDate(2026, 12, 31) << "rbMensal" << 6
                                      << "Todo mês no dia 31, 6 vezes. 4 de 6 datas."
                                      << "Os meses sem o dia 31 ficam sem atendimento." << 6;
    QTest::newRow("além do máximo")
        << Primeira << "rbDiaria" << 0 << ""
        << "Até esse dia a série passaria de 104 atendimentos, o máximo de uma série. Escolha um dia mais próximo "
           "ou um número de vezes."
        << 0;
}

void tst_Mod_Repeticao::avisosDaRegra()
{
    QFETCH(QDate, inicio);
    QFETCH(QString, frequencia);
    QFETCH(int, vezes);
    QFETCH(int, linhas);

    const auto dialogo = Abrir({}, ExpedienteDeTeste(), Modelo(inicio));
    Filho<QRadioButton>(dialogo.get(), qPrintable(frequencia))->setChecked(true);
    if (vezes > 0) {
        Filho<QSpinBox>(dialogo.get(), "spnVezes")->setValue(vezes);
    } else {
        Filho<QRadioButton>(dialogo.get(), "rbAte")->setChecked(true);
        Filho<QDateEdit>(dialogo.get(), "dtpAte")->setDate(inicio.addYears(2));
    }
    // No button is pressed between the changes above and these checks, so the dialog has to
    // recalculate as its fields change.
    QCOMPARE(Filho<QLabel>(dialogo.get(), "lblLimite")->text(),
             QStringLiteral("Uma série tem no máximo 104 atendimentos."));
    QTEST(Filho<QLabel>(dialogo.get(), "lblResumo")->text(), "resumo");
    QTEST(Filho<QLabel>(dialogo.get(), "lblAviso")->text(), "aviso");
    QCOMPARE(Lista(*dialogo)->topLevelItemCount(), linhas);
    QCOMPARE(Agendar(*dialogo)->isEnabled(), linhas > 0);
}

// 105 typed in the number of times is refused as the user types it, and the
// line under the field says why it stays at 10; the next number typed within
// the limit puts the limit back in its place.
void tst_Mod_Repeticao::vezesAlemDoMaximo()
{
    const auto dialogo = Abrir({});
    QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
    auto *vezes = Filho<QSpinBox>(dialogo.get(), "spnVezes");
    const auto *limite = Filho<QLabel>(dialogo.get(), "lblLimite");
    const auto *recusa = Filho<QLabel>(dialogo.get(), "lblVezesRecusadas");
    vezes->setFocus();
    vezes->selectAll();
    QTest::keyClicks(vezes, QStringLiteral("105"));
    QCOMPARE(vezes->value(), 10);
    QVERIFY(recusa->isVisible());
    QVERIFY(!limite->isVisible());
    QCOMPARE(recusa->text(),
             QStringLiteral("Não é possível repetir 105 vezes. Uma série tem no máximo 104 atendimentos."));
    QCOMPARE(recusa->geometry().top(), limite->geometry().top());
    Capturar(*dialogo, QStringLiteral("repeticao-105-vezes"));

    QTest::keyClick(vezes, Qt::Key_Backspace);
    QTest::keyClicks(vezes, QStringLiteral("4"));
    QCOMPARE(vezes->value(), 14);
    QVERIFY(!recusa->isVisible());
    QVERIFY(limite->isVisible());
}

// At the dialog's opening size a long conflict's detail is shown whole in
// its row, wrapped, without hovering for it.
void tst_Mod_Repeticao::detalheInteiro()
{
    const TVisitas agenda{VisitaDeTeste(QStringLiteral("Marina Exemplo Albuquerque"), Terceira, H(10, 15), H(11)),
                          VisitaDeTeste(QStringLiteral("Bia"), Primeira.addDays(7), H(10, 30), H(11, 15))};
    const auto dialogo = Abrir(agenda);
    QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
    QCOMPARE(dialogo->size(), QSize(800, 600));
    QTreeWidget *lista = Lista(*dialogo);
    const int margem = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    int longos = 0;
    for (int linha = 0; linha < lista->topLevelItemCount(); ++linha) {
        const QString detalhe = Linha(*dialogo, linha)->text(4);
        const QRect celula = lista->visualRect(lista->model()->index(linha, 4));
        const QRect texto = lista->fontMetrics().boundingRect(celula.adjusted(margem, 0, -margem, 0),
                                                              Qt::TextWordWrap, detalhe);
        QVERIFY2(texto.width() <= celula.width() - 2 * margem && texto.height() <= celula.height(),
                 qPrintable(QStringLiteral("%1: %2x%3 em %4x%5")
                                .arg(detalhe)
                                .arg(texto.width())
                                .arg(texto.height())
                                .arg(celula.width())
                                .arg(celula.height())));
        longos += lista->fontMetrics().horizontalAdvance(detalhe) > celula.width() ? 1 : 0;
    }
    QVERIFY(longos > 0); // the case the test is about: a detail longer than its column
    Capturar(*dialogo, QStringLiteral("repeticao-tamanho-inicial"));
}

// Every situation shows whole in its column, the bold ones too ("Fora do
// expediente" above all), in the font in use.
void tst_Mod_Repeticao::situacaoInteira()
{
    const auto dialogo = Abrir(ComConflito);
    Filho<QCheckBox>(dialogo.get(), "chkDia6")->setChecked(true);
    QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
    QTreeWidget *lista = Lista(*dialogo);
    const int margem = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    QSet<QString> vistas;
    for (int linha = 0; linha < lista->topLevelItemCount(); ++linha) {
        const QTreeWidgetItem *item = Linha(*dialogo, linha);
        const QString situacao = item->text(3);
        const int largura = qCeil(QFontMetricsF(item->font(3)).horizontalAdvance(situacao)) + 2 * margem;
        const int celula = lista->visualRect(lista->model()->index(linha, 3)).width();
        QVERIFY2(largura <= celula, qPrintable(QStringLiteral("%1 (%2negrito): %3 em %4")
                                                   .arg(situacao, item->font(3).bold() ? "" : "sem ")
                                                   .arg(largura)
                                                   .arg(celula)));
        vistas.insert(situacao + (item->font(3).bold() ? QStringLiteral(" em negrito") : QString()));
    }
    QVERIFY2(vistas.contains(QStringLiteral("Fora do expediente em negrito")), qPrintable(vistas.values().join(u',')));
    Capturar(*dialogo, QStringLiteral("repeticao-situacoes"));
}

QTEST_MAIN(tst_Mod_Repeticao)
#include "tst_Mod_Repeticao.moc"
