#include "forms/Adm_Historico.h"
#include "tests/apoio/AparenciasDeTeste.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/CelulaDeTeste.h"
#include "tests/apoio/ContrasteDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/HistoricoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Test data columns carry their values through Qt's meta-type system, so these two structs are
// declared to it before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(TAutoria)
Q_DECLARE_METATYPE(TVinculoSerie)

namespace {

// Passed to Preparar as the current day, so that no result depends on the clock. The default
// period of 30 days then starts on 13/02/2026: 15 days back is 28/02, and 15 more is 13/02.
const QDate Dia(2026, 3, 15);

TVisita Visita(const QString &cliente, const QDate &dia, int inicio, TEstado estado = Agendado)
{
    // Times are minutes from midnight and a visit lasts 45 of them, so a start of 8 * 60 is listed
    // as "08:00 - 08:45".
    return VisitaDeTeste(cliente, dia, inicio, inicio + 45, estado);
}

// Index 3 comes first in the listing, then 1, 0, 2 (10/03 at 09:00, 11:00, 14:00).
TVisitas Agenda()
{
    // The listing puts the latest day first and, within a day, the earliest hour first. The book
    // is kept out of that order on purpose of the tests: a row number and a book index then
    // differ, and a test that mixed them up would fail. Reordering or inserting here changes the
    // indexes expected further down.
    TVisitas visitas = {
        Visita(QStringLiteral("Ana"), QDate(2026, 3, 10), 11 * 60),
        Visita(QStringLiteral("Bruno"), QDate(2026, 3, 10), 9 * 60, Concluido),
        Visita(QStringLiteral("Carla"), QDate(2026, 3, 10), 14 * 60, Cancelado),
        Visita(QStringLiteral("Davi"), QDate(2026, 3, 12), 8 * 60),
    };
    visitas[2].MotivoCancelamento = QStringLiteral("Viajou");
    // An external visit shows its own address in the place column; the others show "No
    // estabelecimento".
    visitas[3].TipoAtendimento = taVisitaExterna;
    visitas[3].Endereco = QStringLiteral("Rua A, 1");
    return visitas;
}

// Joins the display text of a row's cells with "|", so a test can compare a whole row or pick one
// column with section(). It reads just the rows the model has delivered so far, which for a long
// list is fewer than were found, and sample texts must not contain "|" themselves.
QStringList Linhas(const TfHistorico &historico)
{
    const QAbstractItemModel *modelo = Filho<QTreeView>(&historico, "lstAtendimentos")->model();
    QStringList linhas;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        QStringList celulas;
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
            celulas << modelo->index(linha, coluna).data().toString();
        linhas << celulas.join(u'|');
    }
    return linhas;
}

QString Resultado(const TfHistorico &historico)
{
    return Filho<QLabel>(&historico, "lblResultado")->text();
}

// The row must already be in the model: for a row beyond rowCount() the index is invalid, and
// setting it would leave nothing selected.
void SelecionarLinha(const TfHistorico &historico, int linha)
{
    auto *lista = Filho<QTreeView>(&historico, "lstAtendimentos");
    lista->setCurrentIndex(lista->model()->index(linha, 0));
}

} // namespace

class tst_Adm_Historico : public QObject {
    Q_OBJECT

private slots:
    void preparar_data();
    void preparar();
    void textosDasColunas();
    void autoria_data();
    void autoria();
    void serie_data();
    void serie();
    void marcaDaSerieLegivel_data();
    void marcaDaSerieLegivel();
    void estadoGuardadoForaDaFaixa_data();
    void estadoGuardadoForaDaFaixa();
    void colunasDeFormatoFixo_data();
    void colunasDeFormatoFixo();
    void contagem_data();
    void contagem();
    void datasInvertidas();
    void abrirDesligaACadaFiltro();
    void abrirChamaOAtendimento();
    void moverSelecao();
    void listaLongaEntregueAosPoucos();
    void diasMaisAntigosPedidosAoRecuarODe();
    void falhaAoBuscarOsMaisAntigos();
    void exportaASerieInteira();
    void exportaCsvDoFiltro();
    void profissionais_data();
    void profissionais();
};

void tst_Adm_Historico::preparar_data()
{
    QTest::addColumn<bool>("somenteCancelados");
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QStringList>("clientes");

    // The visit of the day after Dia is missing from the expected names, because the period ends
    // on Dia itself.
    QTest::newRow("menu: 30 dias, todas") << false << QDate(2026, 2, 13) << "Todas"
                                          << QStringList{"Elis", "Davi", "Bruno", "Ana", "Carla"};
    // Both dates fall on Dia here, so Carla, cancelled on 10/03, is left out although her state
    // matches.
    QTest::newRow("cancelamentos do dia") << true << Dia << "Cancelado" << QStringList{"Elis"};
}

void tst_Adm_Historico::preparar()
{
    QFETCH(bool, somenteCancelados);
    QFETCH(QDate, desde);
    QFETCH(QString, situacao);
    QFETCH(QStringList, clientes);

    TfHistorico historico(nullptr);
    // "Depois" is also cancelled, so in the second row of data the state filter would let it
    // through and the end date alone keeps it out.
    const TVisitas visitas = Agenda() << Visita(QStringLiteral("Elis"), Dia, 10 * 60, Cancelado)
                                      << Visita(QStringLiteral("Depois"), Dia.addDays(1), 9 * 60, Cancelado);
    historico.Preparar(AgendaInteira(visitas), Dia, {}, somenteCancelados);
    QCOMPARE(Filho<QDateEdit>(&historico, "dtpDesde")->date(), desde);
    QCOMPARE(Filho<QDateEdit>(&historico, "dtpAte")->date(), Dia);
    auto *situacoes = Filho<QComboBox>(&historico, "cboSituacao");
    QCOMPARE(situacoes->currentText(), situacao);
    // "Todas" comes first, followed by the four states. The two captions checked below are ones
    // with accents or more than one word.
    QCOMPARE(situacoes->count(), 5);
    QCOMPARE(situacoes->itemText(2), QStringLiteral("Concluído"));
    QCOMPARE(situacoes->itemText(4), QStringLiteral("Não compareceu"));
    QStringList listados;
    // Column 2 is the client's name, which is enough to identify a visit in this sample.
    for (const QString &linha : Linhas(historico))
        listados << linha.section(u'|', 2, 2);
    QCOMPARE(listados, clientes);
}

void tst_Adm_Historico::textosDasColunas()
{
    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(Agenda()), Dia, {}, false);
    const QStringList linhas = Linhas(historico);
    // The closing "|" stands for the empty last column: a visit that was not cancelled has no
    // reason to show.
    QCOMPARE(linhas.first(),
             QStringLiteral("12/03/2026|08:00 - 08:45|Davi|(11) 5555-0000|Corte|Rua A, 1|Agendado|"));
    QCOMPARE(linhas.last(),
             QStringLiteral("10/03/2026|14:00 - 14:45|Carla|(11) 5555-0000|Corte|No estabelecimento|Cancelado|Viajou"));
    const QAbstractItemModel *modelo = Filho<QTreeView>(&historico, "lstAtendimentos")->model();
    QCOMPARE(modelo->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Motivo do cancelamento"));
}

// With several desks, a row's hint says who booked and who changed it;
// otherwise, and for rows stored before authorship was kept, nothing.
void tst_Adm_Historico::autoria_data()
{
    QTest::addColumn<bool>("mostrar");
    QTest::addColumn<TAutoria>("autoria");
    QTest::addColumn<QString>("dica");
    const QDateTime criado(QDate(2026, 3, 1), QTime(9, 5)), alterado(QDate(2026, 3, 2), QTime(17, 30));
    // The hint has two parts, who booked and who changed it, and the rows cover their
    // combinations.
    QTest::newRow("criado e alterado") << true << TAutoria{"RECEPCAO", criado, "DONA", alterado}
                                       << "Agendado por RECEPCAO em 01/03/2026 09:05; alterado por DONA em "
                                          "02/03/2026 17:30.";
    // The change has the same user and moment as the booking, which means the visit was never
    // changed, so the second part is left out.
    QTest::newRow("só criado") << true << TAutoria{"RECEPCAO", criado, "RECEPCAO", criado}
                               << "Agendado por RECEPCAO em 01/03/2026 09:05.";
    QTest::newRow("de antes da autoria") << true << TAutoria{} << "";
    // With no known creator the hint begins with the change, and so with a capital letter.
    QTest::newRow("de antes, alterado depois") << true << TAutoria{"", {}, "DONA", alterado}
                                               << "Alterado por DONA em 02/03/2026 17:30.";
    // The stored authorship has a real change in it; the hint is empty because showing authorship
    // is off.
    QTest::newRow("uma mesa só") << false << TAutoria{"SYSDBA", criado, "SYSDBA", alterado} << "";
}
void tst_Adm_Historico::autoria()
{
    QFETCH(bool, mostrar);
    QFETCH(TAutoria, autoria);
    QFETCH(QString, dica);
    TVisitas visitas{Visita(QStringLiteral("Ana"), Dia, 9 * 60)};
    visitas[0].Autoria = autoria;
    TfHistorico historico(nullptr);
    // Set before Preparar, so the choice is already in place when the rows are filled.
    historico.MostrarAutoria(mostrar);
    historico.Preparar(AgendaInteira(visitas), Dia, {}, false);
    const QAbstractItemModel *modelo = Filho<QTreeView>(&historico, "lstAtendimentos")->model();
    QCOMPARE(modelo->index(0, 2).data(Qt::ToolTipRole).toString(), dica);
}

// A row of a series is marked beside its client, whose text stays as it is,
// and its hint gives its place in the series before any authorship.
void tst_Adm_Historico::serie_data()
{
    QTest::addColumn<TVinculoSerie>("vinculo");
    QTest::addColumn<bool>("mostrarAutoria");
    QTest::addColumn<QString>("dica");
    QTest::addColumn<bool>("marcada");
    QTest::newRow("da série") << TVinculoSerie{7, 3, 10} << false << "Série: 3 de 10" << true;
    QTest::newRow("da série, com autoria") << TVinculoSerie{7, 3, 10} << true
                                           << "Série: 3 de 10\nAgendado por RECEPCAO em 01/03/2026 09:05." << true;
    QTest::newRow("avulso") << TVinculoSerie{} << false << "" << false;
    // Booked with 9 of its 10 dates: its place among the appointments held, the 3rd date being the 2nd of them.
    QTest::newRow("uma data pulada") << TVinculoSerie{7, 3, 10, 2, 9} << false << "Série: 2 de 9 (9 de 10 datas)"
                                     << true;
    QTest::newRow("todas as datas") << TVinculoSerie{7, 3, 10, 3, 10} << false << "Série: 3 de 10" << true;
    // A damaged file: a place that cannot be.
    for (const auto &[nome, vinculo] : {std::pair{"0 de 0", TVinculoSerie{7, 0, 0}},
                                        std::pair{"9999 de 0", TVinculoSerie{7, 9999, 0}},
                                        std::pair{"4 de 3", TVinculoSerie{7, 4, 3}},
                                        std::pair{"1 de 105", TVinculoSerie{7, 1, 105}},
                                        std::pair{"-1 de 10", TVinculoSerie{7, -1, 10}}})
        QTest::newRow(nome) << vinculo << false << "Série: posição desconhecida" << true;
}

void tst_Adm_Historico::serie()
{
    QFETCH(TVinculoSerie, vinculo);
    QFETCH(bool, mostrarAutoria);
    QFETCH(bool, marcada);
    TVisitas visitas{Visita(QStringLiteral("Ana"), Dia, 9 * 60)};
    visitas[0].Serie = vinculo;
    const QDateTime criado(QDate(2026, 3, 1), QTime(9, 5));
    visitas[0].Autoria = {"RECEPCAO", criado, "RECEPCAO", criado};
    TfHistorico historico(nullptr);
    historico.MostrarAutoria(mostrarAutoria);
    historico.Preparar(AgendaInteira(visitas), Dia, {}, false);
    const QAbstractItemModel *modelo = Filho<QTreeView>(&historico, "lstAtendimentos")->model();
    // QTEST compares with the "dica" column of the current data row directly, which is why that
    // column is not fetched above.
    QTEST(modelo->index(0, 2).data(Qt::ToolTipRole).toString(), "dica");
    QCOMPARE(modelo->index(0, 2).data().toString(), QStringLiteral("Ana"));
    // A row without the mark gives no usable decoration, which converts to a null icon; "not null"
    // therefore means marked.
    QCOMPARE(!modelo->index(0, 2).data(Qt::DecorationRole).value<QIcon>().isNull(), marcada);
}

void tst_Adm_Historico::marcaDaSerieLegivel_data()
{
    // The helper supplies the "aparencia" column that the test fetches.
    LinhasDeAparencia(true);
}

// The mark beside the client reads (3:1, as a mark) on a plain row and on the
// selected one, under every appearance.
void tst_Adm_Historico::marcaDaSerieLegivel()
{
    QFETCH(int, aparencia);
    // Zero stands for the plain style, which needs nothing applied.
    if (aparencia > 0)
        QVERIFY(AplicarAparencia(aparencia));
    // QVERIFY and QCOMPARE return from the function when they fail, so the plain style is put back
    // by a guard rather than by a last line that might not be reached.
    const auto simples = qScopeGuard([] { AplicarEstiloSimples(); });
    TVisitas visitas{Visita(QStringLiteral("Ana"), Dia, 9 * 60), Visita(QStringLiteral("Bia"), Dia, 10 * 60)};
    visitas[0].Serie = {7, 3, 10};
    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(visitas), Dia, {}, false);
    const auto *lista = Filho<QTreeView>(&historico, "lstAtendimentos");
    const QIcon icone = lista->model()->index(0, 2).data(Qt::DecorationRole).value<QIcon>();

    // The icon's most opaque pixel is its ink.
    const auto tinta = [&icone](QIcon::Mode modo) {
        // Edge pixels are blended with transparency and would give a misleading colour. The search
        // keeps the pixel with the highest alpha, the first one on a tie, and an invalid start
        // colour makes the first pixel count.
        const QImage imagem = icone.pixmap(16, modo).toImage();
        QColor mais;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                if (const QColor cor = imagem.pixelColor(x, y); !mais.isValid() || cor.alpha() > mais.alpha())
                    mais = cor;
        // Only the hue and lightness of the ink matter for the contrast, so it is treated as
        // solid.
        mais.setAlpha(255);
        return mais;
    };
    const QPalette paleta = lista->palette();
    // The icon must supply a separate selected variant where one colour cannot stand out on both
    // backgrounds, so the two modes are measured against their own background.
    QVERIFY(ContrasteWcag(tinta(QIcon::Normal), paleta.color(QPalette::Base)) >= 3);
    QVERIFY(ContrasteWcag(tinta(QIcon::Selected), paleta.color(QPalette::Highlight)) >= 3);

    historico.show();
    // Selects the row without the mark, so the window holds a plain marked row and a selected row
    // when it is captured.
    SelecionarLinha(historico, 1);
    Capturar(historico, QStringLiteral("historico-aparencia-%1").arg(aparencia));
}

// A damaged file can hold any SMALLINT in the state column; under the
// default "Todas" filter such a row is listed with the guarded caption.
void tst_Adm_Historico::estadoGuardadoForaDaFaixa_data()
{
    QTest::addColumn<int>("estado");

    // The valid states are 0 to 3, so 4 is the first value above them; the other rows take the
    // negative side and both ends of a SMALLINT.
    QTest::newRow("logo acima") << 4;
    QTest::newRow("máximo") << 32767;
    QTest::newRow("negativo") << -1;
    QTest::newRow("mínimo") << -32768;
}

void tst_Adm_Historico::estadoGuardadoForaDaFaixa()
{
    QFETCH(int, estado);

    TfHistorico historico(nullptr);
    // The cast puts a number in the enum that none of its names has, as a value read straight from
    // the column would.
    historico.Preparar(AgendaInteira({Visita(QStringLiteral("Ana"), Dia, 9 * 60, TEstado(estado))}), Dia, {}, false);
    const QStringList linhas = Linhas(historico);
    QCOMPARE(linhas.size(), 1);
    QCOMPARE(linhas.first().section(u'|', 6, 6), QStringLiteral("Desconhecido"));
}

void tst_Adm_Historico::colunasDeFormatoFixo_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::newRow("data") << 0 << "28/12/2026";
    QTest::newRow("horário") << 1 << "23:59 - 23:59";
    QTest::newRow("celular") << 3 << "(11) 98765-4321";
    QTest::newRow("falta") << 6 << "Não compareceu";
    QTest::newRow("situação desconhecida") << 6 << "Desconhecido";
    QTest::newRow("cancelado") << 6 << "Cancelado";
}

// Dates, times, mobile numbers and every state show whole, whatever the font
// the machine gives for the window's.
void tst_Adm_Historico::colunasDeFormatoFixo()
{
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    TfHistorico historico(nullptr);
    const auto *lista = Filho<QTreeView>(&historico, "lstAtendimentos");
    QVERIFY(lista->columnWidth(coluna) >= LarguraSemCorte(lista, texto));
    // At its opening size every column shows, the reason at its own width, without scrolling sideways.
    historico.show();
    QVERIFY(QTest::qWaitForWindowExposed(&historico));
    QVERIFY(!lista->horizontalScrollBar()->isVisible());
    QVERIFY(lista->columnWidth(7) >= 136);
}

void tst_Adm_Historico::contagem_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QString>("resultado");

    QTest::newRow("vários") << QString() << "4 atendimentos encontrados";
    QTest::newRow("só espaços não filtram") << "   " << "4 atendimentos encontrados";
    // The search text is trimmed and compared without regard to case: " rL " becomes "rl", found
    // in "Carla" and in no other name of the sample.
    QTest::newRow("um, parte do nome em outra caixa") << " rL " << "1 atendimento encontrado";
    QTest::newRow("nenhum") << "Zé" << "Nenhum atendimento encontrado.";
    // Every sample visit has 5555 in its telephone, so a search that looked there would find four.
    QTest::newRow("telefone não é buscado") << "5555" << "Nenhum atendimento encontrado.";
}

void tst_Adm_Historico::contagem()
{
    QFETCH(QString, busca);
    QFETCH(QString, resultado);

    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(Agenda()), Dia, {}, false);
    Filho<QLineEdit>(&historico, "edtBusca")->setText(busca);
    QCOMPARE(Resultado(historico), resultado);
}

void tst_Adm_Historico::datasInvertidas()
{
    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(Agenda()), Dia, {}, false);
    auto *desde = Filho<QDateEdit>(&historico, "dtpDesde");
    auto *ate = Filho<QDateEdit>(&historico, "dtpAte");
    const QString aviso = QStringLiteral("A data inicial precisa ser anterior ou igual à final.");

    // The from-date, 16/03, is now after the to-date, 15/03: the warning takes the place of the
    // count and the list is emptied.
    desde->setDate(Dia.addDays(1));
    QCOMPARE(Resultado(historico), aviso);
    QCOMPARE(Linhas(historico), QStringList());
    // Moving back to a valid period must bring the rows back without any other action; from 12/03
    // on there is just Davi.
    desde->setDate(QDate(2026, 3, 12));
    QCOMPARE(Resultado(historico), QStringLiteral("1 atendimento encontrado"));

    ate->setDate(QDate(2026, 3, 11));
    QCOMPARE(Resultado(historico), aviso);
    // Both dates are now 12/03. Equal dates are a valid period of one day, so Davi is found again.
    ate->setDate(QDate(2026, 3, 12));
    QCOMPARE(Resultado(historico), QStringLiteral("1 atendimento encontrado"));
}

void tst_Adm_Historico::abrirDesligaACadaFiltro()
{
    TfHistorico historico(nullptr);
    // The callback does nothing, but it has to be there: without one the button stays disabled
    // even with a row selected.
    historico.Preparar(AgendaInteira(Agenda()), Dia, [](int) {}, false);
    auto *abrir = Filho<QPushButton>(&historico, "btnAbrir");
    QVERIFY(!abrir->isEnabled());

    // The changes add up, since no filter is cleared between rounds. The first three still leave
    // rows, such as Davi's, so there is a row 0 to select when the next round starts.
    const std::function<void()> mudancas[] = {
        [&] { QTest::keyClick(Filho<QLineEdit>(&historico, "edtBusca"), Qt::Key_A); },
        [&] { Filho<QDateEdit>(&historico, "dtpDesde")->setDate(QDate(2026, 1, 1)); },
        [&] { Filho<QDateEdit>(&historico, "dtpAte")->setDate(QDate(2026, 3, 14)); },
        [&] { Filho<QComboBox>(&historico, "cboSituacao")->setCurrentIndex(1); },
    };
    for (const auto &mudar : mudancas) {
        SelecionarLinha(historico, 0);
        QVERIFY(abrir->isEnabled());
        mudar();
        QVERIFY(!abrir->isEnabled());
    }

    // Without a callback there is nothing to open.
    TfHistorico semConsulta(nullptr);
    // An empty function as the third argument means the form was given no way to open a visit.
    semConsulta.Preparar(AgendaInteira(Agenda()), Dia, {}, false);
    SelecionarLinha(semConsulta, 0);
    QVERIFY(!Filho<QPushButton>(&semConsulta, "btnAbrir")->isEnabled());
}

void tst_Adm_Historico::abrirChamaOAtendimento()
{
    QList<int> abertos;
    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(Agenda()), Dia, [&abertos](int indice) { abertos << indice; }, false);
    historico.show();
    // The clicks below go to screen positions inside the list, so the window has to be laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&historico));

    SelecionarLinha(historico, 1);
    QTest::mouseClick(Filho<QPushButton>(&historico, "btnAbrir"), Qt::LeftButton);
    auto *lista = Filho<QTreeView>(&historico, "lstAtendimentos");
    const QRect linha = lista->visualRect(lista->model()->index(3, 2));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, linha.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, linha.center());
    // The rows are listed as book indexes 3, 1, 0, 2. The button opens row 1, which is index 1,
    // and the double click opens row 3, which is index 2. The single click before it only selects
    // and adds no entry.
    QCOMPARE(abertos, QList<int>({1, 2}));
    QVERIFY(historico.isVisible()); // the history stays open
}

void tst_Adm_Historico::moverSelecao()
{
    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(Agenda()), Dia, {}, false); // listed: 3, 1, 0, 2
    // With nothing selected there is no row to step from, and the answer is -1.
    QCOMPARE(historico.MoverSelecao(1), -1);

    SelecionarLinha(historico, 0);
    // The argument counts rows, while the answer is the book index of the row reached. Steps past
    // either end stop there: from row 0, -1 stays on row 0 (index 3), and from row 1, +5 stops at
    // row 3 (index 2).
    QCOMPARE(historico.MoverSelecao(-1), 3);
    QCOMPARE(historico.MoverSelecao(1), 1);
    QCOMPARE(historico.MoverSelecao(5), 2);
    QCOMPARE(historico.MoverSelecao(1), 2);
    QCOMPARE(historico.MoverSelecao(-2), 1);
    QCOMPARE(historico.MoverSelecao(-5), 3);
    auto *lista = Filho<QTreeView>(&historico, "lstAtendimentos");
    // Stepping must move the selection rather than extend it, so one row remains selected after
    // all the moves.
    QCOMPARE(lista->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(lista->selectionModel()->selectedRows().first().row(), 0);
}

// More rows than the view is given at once: the count, the stepping and the
// calendar file still take every listed row.
void tst_Adm_Historico::listaLongaEntregueAosPoucos()
{
    // One a minute on the same day: listed in the book's order.
    constexpr int total = 1000;
    TVisitas visitas;
    // The start is i minutes after midnight, so the last visit runs from 999 to 1044 and still
    // ends on the same day.
    for (int i = 0; i < total; ++i)
        visitas << Visita(QStringLiteral("Cliente %1").arg(i), Dia, i);
    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(visitas), Dia, {}, false);
    QCOMPARE(Resultado(historico), QStringLiteral("1000 atendimentos encontrados"));

    auto *lista = Filho<QTreeView>(&historico, "lstAtendimentos");
    QAbstractItemModel *modelo = lista->model();
    // Confirms that the model holds back part of the rows; otherwise the steps below would not
    // test the loading of more.
    QVERIFY(modelo->rowCount() < total);
    SelecionarLinha(historico, 0);
    // The step goes far beyond the delivered rows, so the form has to load the rest before it can
    // stop at the last one, 999. Here row and book index are equal.
    QCOMPARE(historico.MoverSelecao(total + 5), total - 1);
    QCOMPARE(historico.MoverSelecao(-1), total - 2);
    QCOMPARE(lista->currentIndex().data().toString(), QStringLiteral("15/03/2026"));
    QCOMPARE(lista->currentIndex().siblingAtColumn(2).data().toString(), QStringLiteral("Cliente 998"));

    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    const QString arquivo = pasta.filePath(QStringLiteral("todos.ics"));
    apresentador.Arquivos << arquivo;
    QTest::mouseClick(Filho<QPushButton>(&historico, "btnExportar"), Qt::LeftButton);
    QFile ics(arquivo);
    QVERIFY(ics.open(QIODevice::ReadOnly));
    // None of these visits belongs to a series, so each one becomes an event of its own.
    QCOMPARE(ics.readAll().count("BEGIN:VEVENT"), total);
}

// The book is asked for older days only when the from-date goes back past
// what it was asked for, under the busy cursor; what it adds is listed with
// its own index.
void tst_Adm_Historico::diasMaisAntigosPedidosAoRecuarODe()
{
    TVisitas agenda = Agenda();
    QList<QDate> pedidos;
    bool cursorOcupado = true;
    // Returns a reference to the test's own book, as the form expects, so the book is declared
    // before the form and outlives it.
    const auto abranger = [&](const QDate &desde) -> const TVisitas & {
        pedidos << desde;
        const QCursor *cursor = QApplication::overrideCursor();
        // Stays true only if the wait cursor was in place at every request, the first one from
        // Preparar included.
        cursorOcupado = cursorOcupado && cursor && cursor->shape() == Qt::WaitCursor;
        // Adds the old visit once, at the end, so the indexes 0 to 3 already in use keep their
        // meaning and the new one gets index 4.
        if (desde.isValid() && desde < QDate(2026, 2, 1) && agenda.size() == 4)
            agenda << Visita(QStringLiteral("Antigo"), QDate(2026, 1, 5), 9 * 60);
        return agenda;
    };
    QList<int> abertos;
    TfHistorico historico(nullptr);
    historico.Preparar(abranger, Dia, [&abertos](int indice) { abertos << indice; }, false);
    auto *desde = Filho<QDateEdit>(&historico, "dtpDesde");

    // 01/03 is later than 13/02, the start already asked for, so this move makes no request; the
    // next one, to 01/01, does.
    desde->setDate(QDate(2026, 3, 1));
    desde->setDate(QDate(2026, 1, 1));
    QCOMPARE(Resultado(historico), QStringLiteral("5 atendimentos encontrados"));
    // The oldest day is listed last, so the added visit of 05/01 is on row 4, which here is also
    // its index in the book.
    SelecionarLinha(historico, 4);
    QTest::mouseClick(Filho<QPushButton>(&historico, "btnAbrir"), Qt::LeftButton);
    QCOMPARE(abertos, QList<int>{4});

    desde->setDate(QDate(2026, 1, 10));
    // The earliest date the field accepts is passed on as an invalid QDate, meaning no lower
    // limit. After that the whole book has been asked for, and moving to the year 2000 asks
    // nothing more.
    desde->setDate(desde->minimumDate());
    desde->setDate(QDate(2000, 1, 1));
    QCOMPARE(pedidos, QList<QDate>({QDate(2026, 2, 13), QDate(2026, 1, 1), QDate()}));
    QVERIFY(cursorOcupado);
    // Requests must take their cursor off again, or the application would go on looking busy.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_Adm_Historico::falhaAoBuscarOsMaisAntigos()
{
    const TVisitas agenda = Agenda();
    int pedidos = 0;
    const auto abranger = [&](const QDate &) -> const TVisitas & {
        // The first request comes from Preparar and succeeds; the second, caused by moving the
        // from-date, fails.
        if (++pedidos == 2)
            throw std::runtime_error("O banco de dados não respondeu.");
        return agenda;
    };
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    TfHistorico historico(nullptr);
    historico.Preparar(abranger, Dia, {}, false);
    auto *desde = Filho<QDateEdit>(&historico, "dtpDesde");

    desde->setDate(QDate(2026, 1, 1));
    QCOMPARE(apresentador.Mensagens.size(), 1);
    QCOMPARE(apresentador.Mensagens.first().texto,
             QStringLiteral("Não foi possível buscar os atendimentos mais antigos.\nO banco de dados não respondeu."));
    QCOMPARE(apresentador.Mensagens.first().tipo, mtErro);
    // The busy cursor has to be removed on the failing path as well.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // What the book held is still listed, and the next move asks again.
    QCOMPARE(Resultado(historico), QStringLiteral("4 atendimentos encontrados"));
    desde->setDate(QDate(2025, 12, 31));
    // The third request succeeds, so no second message joins the first.
    QCOMPARE(pedidos, 3);
    QCOMPARE(apresentador.Mensagens.size(), 1);
}

// A listed occurrence of a series takes the whole series into the calendar
// file, the occurrence before the period too (read from the book from the
// series' first day): one repeating event, with no date left out.
void tst_Adm_Historico::exportaASerieInteira()
{
    TSerie serie;
    serie.ID = 7;
    serie.Regra = {frSemanal, 1, 0, 3, {}};
    // The occurrences fall on 08/02, 15/02 and 22/02. The period starts on 13/02, so the first is
    // outside it and two are listed.
    serie.Inicio = Dia.addDays(-35); // the period starts 30 days before Dia
    serie.HoraInicio = 9 * 60;
    serie.HoraFim = 9 * 60 + 45;
    serie.Total = 3;
    TVisitas agenda;
    for (int numero = 1; numero <= 3; ++numero) {
        agenda << Visita(QStringLiteral("Ana"), serie.Inicio.addDays(7 * (numero - 1)), serie.HoraInicio);
        agenda.last().ID = numero;
        agenda.last().Serie = {serie.ID, numero, serie.Total};
    }
    TfHistorico historico(nullptr);
    // The last argument gives the form the stored series, whose rule the export needs to write one
    // repeating event; the lambda holds its own copy.
    historico.Preparar(AgendaInteira(agenda), Dia, {}, false, {}, [serie] { return QList<TSerie>{serie}; });
    QCOMPARE(Resultado(historico), QStringLiteral("2 atendimentos encontrados"));

    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    const QString arquivo = pasta.filePath(QStringLiteral("serie.ics"));
    apresentador.Arquivos << arquivo;
    QTest::mouseClick(Filho<QPushButton>(&historico, "btnExportar"), Qt::LeftButton);
    QFile ics(arquivo);
    QVERIFY(ics.open(QIODevice::ReadOnly));
    const QByteArray texto = ics.readAll();
    QCOMPARE(texto.count("BEGIN:VEVENT"), 1);
    // The count is that of the whole series, not of the two listed rows. An EXDATE would mean that
    // the occurrence before the period had been taken for a missing one.
    QVERIFY(texto.contains("COUNT=3"));
    QVERIFY(!texto.contains("EXDATE"));
}

// The spreadsheet takes the rows of the current filter, in the listing's
// order and columns; the name chosen gets its extension.
void tst_Adm_Historico::exportaCsvDoFiltro()
{
    TVisitas agenda = Agenda();
    // A cell starting with "=" would be run as a formula by a spreadsheet, so the file must carry
    // it as '=Ana.
    agenda[0].Cliente = QStringLiteral("=Ana");
    // The semicolon separates the columns, so a text that contains one must be written between
    // quotes.
    agenda[3].Endereco = QStringLiteral("Rua A; fundos");
    TfHistorico historico(nullptr);
    historico.Preparar(AgendaInteira(agenda), Dia, {}, false);
    Filho<QComboBox>(&historico, "cboSituacao")->setCurrentText(QStringLiteral("Agendado"));
    QCOMPARE(Resultado(historico), QStringLiteral("2 atendimentos encontrados"));

    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    // Chosen without an extension; the file is then expected under the name historico.csv.
    apresentador.Arquivos << pasta.filePath(QStringLiteral("historico"));
    QTest::mouseClick(Filho<QPushButton>(&historico, "btnExportarCsv"), Qt::LeftButton);
    const QString arquivo = pasta.filePath(QStringLiteral("historico.csv"));
    QCOMPARE(apresentador.Mensagens.last().texto,
             QStringLiteral("Planilha salva em:\n") + QDir::toNativeSeparators(arquivo));
    QFile csv(arquivo);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The file starts with a byte order mark, by which spreadsheets recognise UTF-8 and show the
    // accents properly, and its lines end in CR LF. Davi comes before Ana, though after her in the
    // book, because the file follows the listing.
    QCOMPARE(csv.readAll(),
             QStringLiteral("\uFEFFData;Horário;Cliente;Telefone;Serviço;Local / endereço;Situação;Motivo do cancelamento\r\n"
                            "12/03/2026;08:00 - 08:45;Davi;(11) 5555-0000;Corte;\"Rua A; fundos\";Agendado;\r\n"
                            "10/03/2026;11:00 - 11:45;'=Ana;(11) 5555-0000;Corte;No estabelecimento;Agendado;\r\n")
                 .toUtf8());
}

// The "Profissional" filter and column show only with more than one active
// professional: Ana and Davi are Bia's (2), the others the first's.
void tst_Adm_Historico::profissionais_data()
{
    QTest::addColumn<bool>("biaAtiva");
    QTest::addColumn<int>("escolha"); // entry of the filter, -1 when it is hidden
    QTest::addColumn<QStringList>("clientes");
    QTest::addColumn<QString>("csv");
    QTest::newRow("um ativo: como antes")
        << false << -1 << QStringList{"Davi", "Bruno", "Ana", "Carla"}
        << "\uFEFFData;Horário;Cliente;Telefone;Serviço;Local / endereço;Situação;Motivo do cancelamento\r\n"
           "12/03/2026;08:00 - 08:45;Davi;(11) 5555-0000;Corte;Rua A, 1;Agendado;\r\n";
    QTest::newRow("dois, todos") << true << 0 << QStringList{"Davi", "Bruno", "Ana", "Carla"}
                                 << "\uFEFFData;Horário;Cliente;Telefone;Serviço;Local / endereço;Situação;Motivo do "
                                    "cancelamento;Profissional\r\n"
                                    "12/03/2026;08:00 - 08:45;Davi;(11) 5555-0000;Corte;Rua A, 1;Agendado;;Bia\r\n";
    QTest::newRow("dois, só Bia") << true << 2 << QStringList{"Davi", "Ana"}
                                  << "\uFEFFData;Horário;Cliente;Telefone;Serviço;Local / endereço;Situação;Motivo do "
                                     "cancelamento;Profissional\r\n"
                                     "12/03/2026;08:00 - 08:45;Davi;(11) 5555-0000;Corte;Rua A, 1;Agendado;;Bia\r\n";
    QTest::newRow("dois, só o primeiro") << true << 1 << QStringList{"Bruno", "Carla"} << "";
}

void tst_Adm_Historico::profissionais()
{
    QFETCH(bool, biaAtiva);
    QFETCH(int, escolha);
    QFETCH(QStringList, clientes);
    QFETCH(QString, csv);
    TVisitas agenda = Agenda();
    agenda[0].IdProfissional = 2;
    agenda[3].IdProfissional = 2;
    TProfissional primeiro;
    primeiro.ID = 1;
    primeiro.Nome = QStringLiteral("Salão");
    primeiro.Ativo = true;
    TProfissional bia = primeiro;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia");
    bia.Ativo = biaAtiva;
    TfHistorico historico(nullptr);
    historico.DefinirProfissionais({primeiro, bia});
    historico.Preparar(AgendaInteira(agenda), Dia, {}, false);
    historico.show();
    auto *filtro = Filho<QComboBox>(&historico, "cboProfissional");
    QCOMPARE(filtro->isVisible(), escolha >= 0);
    QCOMPARE(Filho<QLabel>(&historico, "lblProfissional")->isVisible(), escolha >= 0);
    const QAbstractItemModel *modelo = Filho<QTreeView>(&historico, "lstAtendimentos")->model();
    QCOMPARE(modelo->columnCount(), escolha >= 0 ? 9 : 8);
    if (escolha >= 0) {
        QCOMPARE(filtro->count(), 3);
        filtro->setCurrentIndex(escolha);
    }
    QStringList listados;
    for (const QString &linha : Linhas(historico))
        listados << linha.section(u'|', 2, 2);
    QCOMPARE(listados, clientes);
    if (escolha >= 0)
        QCOMPARE(Linhas(historico).first().section(u'|', 8, 8),
                 escolha == 1 ? QStringLiteral("Salão") : QStringLiteral("Bia"));
    if (csv.isEmpty())
        return;

    // The CSV of the pending ones, whose first row is Davi's.
    Filho<QComboBox>(&historico, "cboSituacao")->setCurrentText(QStringLiteral("Agendado"));
    Filho<QLineEdit>(&historico, "edtBusca")->setText(QStringLiteral("Davi"));
    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    apresentador.Arquivos << pasta.filePath(QStringLiteral("historico"));
    QTest::mouseClick(Filho<QPushButton>(&historico, "btnExportarCsv"), Qt::LeftButton);
    QFile arquivo(pasta.filePath(QStringLiteral("historico.csv")));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(arquivo.readAll()), csv);
}

// Supplies a main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Adm_Historico)
#include "tst_Adm_Historico.moc"
