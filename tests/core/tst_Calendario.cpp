#include "core/Calendario.h"

#include <QTest>

#include <numeric>

class tst_Calendario : public QObject {
    Q_OBJECT

private slots:
    void montarResumoMes_data();
    void montarResumoMes();
};

void tst_Calendario::montarResumoMes_data()
{
    QTest::addColumn<QDate>("referencia");
    QTest::addColumn<QList<QDate>>("datas");
    QTest::addColumn<QDate>("primeira");
    QTest::addColumn<int>("diasDoMes");  // the month's cells, which come first after the grey ones
    QTest::addColumn<QList<QDate>>("dias"); // cells to check, with their counts below
    QTest::addColumn<QList<int>>("quantidades");

    // No grey cell comes before the month here, so 11/04 is the last of the 42 cells: 31 of March
    // and 11 of April.
    QTest::newRow("março de 2026 começa no domingo")
        << QDate(2026, 3, 20) << QList<QDate>{QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 3, 31)}
        << QDate(2026, 3, 1) << 31 << QList<QDate>{QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 4, 11)}
        << QList<int>{1, 2, 0};
    QTest::newRow("fevereiro de 2026: 28 dias e duas semanas de março")
        << QDate(2026, 2, 28) << QList<QDate>{QDate(2026, 3, 14)} << QDate(2026, 2, 1) << 28
        << QList<QDate>{QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2026, 3, 14)} << QList<int>{0, 0, 1};
    QTest::newRow("agosto de 2026 começa no sábado")
        << QDate(2026, 8, 1) << QList<QDate>{QDate(2026, 8, 1)} << QDate(2026, 7, 26) << 31
        << QList<QDate>{QDate(2026, 7, 31), QDate(2026, 8, 1), QDate(2026, 9, 5)} << QList<int>{0, 1, 0};
    // Of the seven dates three are counted, two on the first cell and one on the last. 25/07 and
    // 06/09 miss the grid by one day, 10/08 belongs to another year, and the null date has to be
    // passed over.
    QTest::newRow("dias cinzentos contam, fora das seis semanas não")
        << QDate(2026, 8, 15)
        << QList<QDate>{QDate(2026, 7, 26), QDate(2026, 7, 26), QDate(2026, 9, 5), QDate(2026, 7, 25),
                        QDate(2026, 9, 6), QDate(2025, 8, 10), QDate()}
        << QDate(2026, 7, 26) << 31 << QList<QDate>{QDate(2026, 7, 26), QDate(2026, 9, 5)} << QList<int>{2, 1};
    QTest::newRow("120 no mesmo dia") << QDate(2026, 12, 4) << QList<QDate>(120, QDate(2026, 12, 24))
                                      << QDate(2026, 11, 29) << 31 << QList<QDate>{QDate(2026, 12, 24)}
                                      << QList<int>{120};
}

void tst_Calendario::montarResumoMes()
{
    QFETCH(QDate, referencia);
    QFETCH(QList<QDate>, datas);
    QFETCH(QDate, primeira);
    QFETCH(int, diasDoMes);
    QFETCH(QList<QDate>, dias);
    QFETCH(QList<int>, quantidades);

    const TResumoMes resumo = MontarResumoMes(datas, referencia);

    // 42 consecutive days from the Sunday on or before the 1st.
    for (int i = 0; i < int(resumo.size()); ++i)
        QCOMPARE(resumo[i].Data, primeira.addDays(i));
    // Qt numbers the days from Monday as 1, so 7 is Sunday.
    QCOMPARE(resumo[0].Data.dayOfWeek(), 7);
    // For August 2026 this is 6 (26/07 to 31/07), so the cells from 6 to 36 must be marked as the
    // month's.
    const int cinzentosAntes = int(primeira.daysTo(QDate(referencia.year(), referencia.month(), 1)));
    for (int i = 0; i < int(resumo.size()); ++i)
        QCOMPARE(resumo[i].DoMes, i >= cinzentosAntes && i < cinzentosAntes + diasDoMes);

    int contados = 0;
    for (const TResumoDia &dia : resumo)
        contados += dia.Quantidade;
    // The sum over the whole grid catches a date counted in a cell that the row does not list. A
    // new row must therefore name in `dias` each cell that has a count.
    QCOMPARE(contados, std::accumulate(quantidades.begin(), quantidades.end(), 0));
    for (int i = 0; i < dias.size(); ++i)
        QCOMPARE(resumo[size_t(primeira.daysTo(dias[i]))].Quantidade, quantidades[i]);
}

QTEST_APPLESS_MAIN(tst_Calendario)
#include "tst_Calendario.moc"
