#include "core/DiaAgenda.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTest>

namespace {

const QDate Sexta(2026, 12, 4);

// Turns indices into client names, so a failed comparison can be read. The indices must come from
// the same list of visits.
QStringList Clientes(const TVisitas &visitas, const QList<int> &indices)
{
    QStringList clientes;
    for (const int i : indices)
        clientes << visitas[i].Cliente;
    return clientes;
}

} // namespace

// The shown day's one value: what the day list, the grid, the status bar and
// the cancellation notice read.
class tst_DiaAgenda : public QObject {
    Q_OBJECT

private slots:
    void valorDoDia_data();
    void valorDoDia();
    void blocoSobOMinuto_data();
    void blocoSobOMinuto();
    void diasPendentes();
};

void tst_DiaAgenda::valorDoDia_data()
{
    QTest::addColumn<TVisitas>("visitas");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<int>("diasConcluidos");
    QTest::addColumn<QStringList>("linhas");  // day list, in order
    QTest::addColumn<QStringList>("blocos");  // painted, in painting order
    QTest::addColumn<int>("cancelados");
    QTest::addColumn<int>("inicioGrade");
    QTest::addColumn<int>("fimGrade");

    // The one visit is on the next day, so nothing is listed or painted and the grid keeps the
    // normal hours, 08:00 to 17:00.
    QTest::newRow("dia vazio") << TVisitas{VisitaDeTeste("Outro dia", Sexta.addDays(1), H(9), H(10))} << Sexta << 7
                               << QStringList() << QStringList() << 0 << H(8) << H(17);
    // The two lists have different orders. Rows go by start, so Ana at 9:00 comes first and the
    // three visits at 10:00 keep their file order; blocks stay in file order as a whole and leave
    // out the cancelled Caio.
    QTest::newRow("mesmo início mantém a ordem do arquivo")
        << TVisitas{VisitaDeTeste("Bia", Sexta, H(10), H(11)), VisitaDeTeste("Ana", Sexta, H(9), H(10)),
                    VisitaDeTeste("Caio", Sexta, H(10), H(10, 30), Cancelado), VisitaDeTeste("Davi", Sexta, H(10), H(11))}
        << Sexta << 7 << QStringList{"Ana", "Bia", "Caio", "Davi"} << QStringList{"Bia", "Ana", "Davi"} << 1 << H(8)
        << H(17);
    // Bia's cancelled visit from 6:00 to 19:00 would stretch the grid if it counted. It stays in
    // the day list and in the count of 2, but the grid remains 08:00 to 17:00.
    QTest::newRow("cancelados contados, não desenhados nem alargam")
        << TVisitas{VisitaDeTeste("Ana", Sexta, H(9), H(10)), VisitaDeTeste("Bia", Sexta, H(6), H(19), Cancelado),
                    VisitaDeTeste("Caio", Sexta, H(11), H(12), Cancelado)}
        << Sexta << 7 << QStringList{"Bia", "Ana", "Caio"} << QStringList{"Ana"} << 2 << H(8) << H(17);
    // The start is rounded down and the end up to a full hour: 7:30 gives 7:00 and 17:05 gives
    // 18:00.
    QTest::newRow("fora do expediente alarga às horas cheias")
        << TVisitas{VisitaDeTeste("Bruno", Sexta, H(7, 30), H(8, 15)), VisitaDeTeste("Eva", Sexta, H(16), H(17, 5))}
        << Sexta << 7 << QStringList{"Bruno", "Eva"} << QStringList{"Bruno", "Eva"} << 0 << H(7) << H(18);
    // Today is one day after the shown day. With a limit of 2 days the completed visit is still
    // listed; the next row has a limit of 1 and hides it.
    QTest::newRow("concluído recente à vista")
        << TVisitas{VisitaDeTeste("Ana", Sexta, H(9), H(10), Concluido), VisitaDeTeste("Bia", Sexta, H(11), H(12))}
        << Sexta.addDays(1) << 2 << QStringList{"Ana", "Bia"} << QStringList{"Ana", "Bia"} << 0 << H(8) << H(17);
    // The hidden visit ends at 19:00 but the grid still ends at 17:00, so hiding has to happen
    // before the grid is widened. Bia is just as old and stays, because she is still scheduled.
    QTest::newRow("concluído antigo oculto, não alarga")
        << TVisitas{VisitaDeTeste("Ana", Sexta, H(18), H(19), Concluido), VisitaDeTeste("Bia", Sexta, H(11), H(12))}
        << Sexta.addDays(1) << 1 << QStringList{"Bia"} << QStringList{"Bia"} << 0 << H(8) << H(17);
}

void tst_DiaAgenda::valorDoDia()
{
    QFETCH(TVisitas, visitas);
    QFETCH(QDate, hoje);
    QFETCH(int, diasConcluidos);

    const TDiaAgenda dia = CalcularDia(visitas, Sexta, ExpedienteDeTeste(true, diasConcluidos), hoje);

    QCOMPARE(dia.Dia, Sexta);
    QTEST(Clientes(visitas, dia.Indices), "linhas");
    // Compared apart from the rows, since painting order is not row order.
    QTEST(Clientes(visitas, dia.Blocos), "blocos");
    QTEST(dia.Cancelados, "cancelados");
    QTEST(dia.Grade.Inicio(), "inicioGrade");
    QTEST(dia.Grade.Fim(), "fimGrade");
    QVERIFY(dia.Grade.Expediente());
}

void tst_DiaAgenda::blocoSobOMinuto_data()
{
    QTest::addColumn<int>("minuto");
    QTest::addColumn<int>("linha");

    // Rows: 0 Ana 09:00-10:00, 1 Bia 09:30-10:30 cancelled, 2 Caio 10:00-10:30.
    QTest::newRow("dentro") << H(9, 45) << 0;
    // Ana ends at 10:00 and Caio starts then. The end is exclusive, so the minute belongs to Caio
    // alone.
    QTest::newRow("fim exclusivo, o seguinte começa") << H(10) << 2;
    // Caio and Bia both end at 10:30, so no block covers that minute and the result is -1.
    QTest::newRow("sob o cancelado, livre") << H(10, 30) << -1;
    QTest::newRow("antes de todos") << H(8) << -1;
}

void tst_DiaAgenda::blocoSobOMinuto()
{
    QFETCH(int, minuto);
    // The file order is Caio, Ana, Bia, while the rows are Ana, Bia, Caio. An answer given as a
    // file index would be 1 for Ana instead of row 0, and the test would fail.
    const TVisitas visitas{VisitaDeTeste("Caio", Sexta, H(10), H(10, 30)), VisitaDeTeste("Ana", Sexta, H(9), H(10)),
                           VisitaDeTeste("Bia", Sexta, H(9, 30), H(10, 30), Cancelado)};
    const TDiaAgenda dia = CalcularDia(visitas, Sexta, ExpedienteDeTeste(), Sexta);
    QTEST(dia.LinhaEm(visitas, minuto), "linha");
}

void tst_DiaAgenda::diasPendentes()
{
    const QDate sabado = Sexta.addDays(1);
    const TVisitas visitas{VisitaDeTeste("Ana", Sexta, H(9), H(10)), VisitaDeTeste("Bia", sabado, H(9), H(10)),
                           VisitaDeTeste("Caio", Sexta, H(10), H(11), Concluido),
                           VisitaDeTeste("Davi", Sexta, H(11), H(12), Cancelado),
                           VisitaDeTeste("Eva", Sexta, H(14), H(15))};
    // One entry for each scheduled visit, in file order and with repeats: Ana and Eva both give
    // the Friday. The completed Caio and the cancelled Davi add nothing.
    QCOMPARE(DiasPendentes(visitas), QList<QDate>({Sexta, sabado, Sexta}));
}

QTEST_MAIN(tst_DiaAgenda)
#include "tst_DiaAgenda.moc"
