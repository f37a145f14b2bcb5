#include "core/DiaLembretes.h"

#include <QtTest>

// The day the reminders window starts on, from today and the working days.
class tst_DiaLembretes : public QObject {
    Q_OBJECT

private slots:
    void dia_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QDate>("dia");

        // 7 June 2024 is a Friday; 62 is Monday to Friday.
        QTest::newRow("quinta para sexta") << 62 << QDate(2024, 6, 6) << QDate(2024, 6, 7);
        QTest::newRow("sexta para segunda") << 62 << QDate(2024, 6, 7) << QDate(2024, 6, 10);
        QTest::newRow("sábado para segunda") << 62 << QDate(2024, 6, 8) << QDate(2024, 6, 10);
        QTest::newRow("só sábado, de sábado") << int(DiaNoConjunto(6)) << QDate(2024, 6, 8) << QDate(2024, 6, 15);
        QTest::newRow("fim do ano") << 62 << QDate(2026, 12, 31) << QDate(2027, 1, 1);
        QTest::newRow("nenhum dia: amanhã") << 0 << QDate(2024, 6, 7) << QDate(2024, 6, 8);
        QTest::newRow("nenhum dia, 28/02 bissexto: 29/02") << 0 << QDate(2028, 2, 28) << QDate(2028, 2, 29);
    }

    void dia()
    {
        QFETCH(int, dias);
        QFETCH(QDate, hoje);
        QFETCH(QDate, dia);
        QCOMPARE(DiaDosLembretes(TDisponibilidade{.Dias = TDiasSemana(dias)}, hoje), dia);
    }
};

QTEST_GUILESS_MAIN(tst_DiaLembretes)
#include "tst_DiaLembretes.moc"
