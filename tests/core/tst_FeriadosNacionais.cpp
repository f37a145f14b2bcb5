#include "core/FeriadosNacionais.h"

#include <QTest>

class tst_FeriadosNacionais : public QObject {
    Q_OBJECT

private slots:
    void pascoa_data();
    void pascoa();
    void dia_data();
    void dia();
    void anoCompletoEmOrdem();
};

// Easter can fall from 22 March to 25 April. The last two rows are those limits, and 2024 adds a
// year in which it falls in March.
void tst_FeriadosNacionais::pascoa_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QDate>("domingo");
    QTest::newRow("2000") << 2000 << QDate(2000, 4, 23);
    QTest::newRow("2019") << 2019 << QDate(2019, 4, 21);
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2026") << 2026 << QDate(2026, 4, 5);
    QTest::newRow("2038 mais tardia") << 2038 << QDate(2038, 4, 25);
    QTest::newRow("2285 mais cedo") << 2285 << QDate(2285, 3, 22);
}

void tst_FeriadosNacionais::pascoa()
{
    QFETCH(int, ano);
    QFETCH(QDate, domingo);
    QCOMPARE(DomingoDePascoa(ano), domingo);
}

void tst_FeriadosNacionais::dia_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("aviso");

    QTest::newRow("ano novo") << QDate(2025, 1, 1) << "Feriado nacional: Confraternização Universal";
    // Easter 2025 is 20 April; 48 and 47 days earlier are Monday 3 and Tuesday 4 March. Both are
    // optional days, so the notice has another prefix than a holiday's.
    QTest::newRow("carnaval segunda") << QDate(2025, 3, 3) << "Ponto facultativo: Carnaval";
    QTest::newRow("carnaval terça") << QDate(2025, 3, 4) << "Ponto facultativo: Carnaval";
    // The day after Carnival Tuesday gets no notice, which catches an offset that is wrong by one
    // day.
    QTest::newRow("quarta de cinzas") << QDate(2025, 3, 5) << QString();
    // Two days before Easter: 31 March 2024 gives 29 March.
    QTest::newRow("sexta santa 2024") << QDate(2024, 3, 29) << "Feriado nacional: Sexta-feira Santa";
    QTest::newRow("sexta santa 2026") << QDate(2026, 4, 3) << "Feriado nacional: Sexta-feira Santa";
    // Easter 2019 is 21 April, the same date as Tiradentes. Good Friday, two days earlier, must
    // still have its own name.
    QTest::newRow("sexta santa em tiradentes") << QDate(2019, 4, 19) << "Feriado nacional: Sexta-feira Santa";
    QTest::newRow("tiradentes") << QDate(2026, 4, 21) << "Feriado nacional: Tiradentes";
    QTest::newRow("trabalho") << QDate(2026, 5, 1) << "Feriado nacional: Dia do Trabalho";
    // Sixty days after Easter: 20 April 2025 gives 19 June, and the latest possible Easter, in
    // 2038, gives 24 June.
    QTest::newRow("corpus christi 2025") << QDate(2025, 6, 19) << "Ponto facultativo: Corpus Christi";
    QTest::newRow("corpus christi 2038") << QDate(2038, 6, 24) << "Ponto facultativo: Corpus Christi";
    QTest::newRow("independência") << QDate(2026, 9, 7) << "Feriado nacional: Independência do Brasil";
    QTest::newRow("aparecida") << QDate(2026, 10, 12) << "Feriado nacional: Nossa Senhora Aparecida";
    QTest::newRow("finados") << QDate(2026, 11, 2) << "Feriado nacional: Finados";
    QTest::newRow("república") << QDate(2026, 11, 15) << "Feriado nacional: Proclamação da República";
    // 20 November is a national holiday from 2024 on, so the same date has no notice in 2023 and
    // has one in the next row.
    QTest::newRow("consciência negra 2023") << QDate(2023, 11, 20) << QString();
    QTest::newRow("consciência negra 2024") << QDate(2024, 11, 20)
        << "Feriado nacional: Dia Nacional de Zumbi e da Consciência Negra";
    QTest::newRow("natal") << QDate(2026, 12, 25) << "Feriado nacional: Natal";
    QTest::newRow("véspera de natal") << QDate(2026, 12, 24) << QString();
    QTest::newRow("dia comum") << QDate(2026, 7, 14) << QString();
    // A null date is accepted and gives no notice.
    QTest::newRow("sem dia") << QDate() << QString();
}

void tst_FeriadosNacionais::dia()
{
    QFETCH(QDate, dia);
    QFETCH(QString, aviso);
    QCOMPARE(AvisoFeriado(dia), aviso);
    TFeriado feriado;
    // The return value is true for optional days as well, since their notice is not empty either.
    QCOMPARE(FeriadoNacional(dia, feriado), !aviso.isEmpty());
}

void tst_FeriadosNacionais::anoCompletoEmOrdem()
{
    const QList<TFeriado> de2023 = FeriadosNacionais(2023);
    const QList<TFeriado> de2024 = FeriadosNacionais(2024);
    // The one entry more than in 2023 is the holiday of 20 November.
    QCOMPARE(de2023.size() + 1, de2024.size());
    for (const QList<TFeriado> &lista : {de2023, de2024}) {
        // Neighbours are compared from the second entry on. Equal dates pass, as a movable holiday
        // can fall on a fixed one.
        for (qsizetype i = 1; i < lista.size(); ++i)
            QVERIFY2(lista[i - 1].Dia <= lista[i].Dia, qPrintable(lista[i].Nome));
    }
    int facultativos = 0;
    // The bool adds 0 or 1. The three optional days are Carnival Monday, Carnival Tuesday and
    // Corpus Christi.
    for (const TFeriado &f : de2024)
        facultativos += f.PontoFacultativo;
    QCOMPARE(facultativos, 3);
}

QTEST_APPLESS_MAIN(tst_FeriadosNacionais)
#include "tst_FeriadosNacionais.moc"
