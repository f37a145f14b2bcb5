#include "core/DiaRemarcacao.h"

#include <QtTest>

// The day a rescheduling starts from, for an appointment's day and today.
class tst_DiaRemarcacao : public QObject {
    Q_OBJECT

private slots:
    void dia_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QDate>("proposto");

        // Wednesday 5 June 2024 is today; 62 is Monday to Friday.
        const QDate quarta(2024, 6, 5);
        QTest::newRow("futuro: dia útil seguinte ao seu") << 62 << QDate(2024, 6, 12) << quarta << QDate(2024, 6, 13);
        QTest::newRow("futuro na sexta: segunda") << 62 << QDate(2024, 6, 14) << quarta << QDate(2024, 6, 17);
        QTest::newRow("de hoje: amanhã") << 62 << quarta << quarta << QDate(2024, 6, 6);
        QTest::newRow("de ontem: hoje") << 62 << QDate(2024, 6, 4) << quarta << quarta;
        QTest::newRow("do mês passado: hoje") << 62 << QDate(2024, 5, 6) << quarta << quarta;
        QTest::newRow("passado, hoje sábado: segunda")
            << 62 << QDate(2024, 6, 3) << QDate(2024, 6, 8) << QDate(2024, 6, 10);
        QTest::newRow("só quarta, passado: hoje quarta")
            << int(DiaNoConjunto(3)) << QDate(2024, 5, 29) << quarta << quarta;
        QTest::newRow("nenhum dia: o próprio dia") << 0 << QDate(2024, 6, 12) << quarta << QDate(2024, 6, 12);
        QTest::newRow("nenhum dia, passado: o próprio dia") << 0 << QDate(2024, 5, 6) << quarta << QDate(2024, 5, 6);
    }

    void dia()
    {
        QFETCH(int, dias);
        QFETCH(QDate, dia);
        QFETCH(QDate, hoje);
        QFETCH(QDate, proposto);
        QCOMPARE(DiaDaRemarcacao(TDisponibilidade{.Dias = TDiasSemana(dias)}, dia, hoje), proposto);
    }
};

QTEST_GUILESS_MAIN(tst_DiaRemarcacao)
#include "tst_DiaRemarcacao.moc"
