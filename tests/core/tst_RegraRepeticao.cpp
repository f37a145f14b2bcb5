#include "core/RegraRepeticao.h"

#include <QTest>

// Needed for the data columns that hold a rule.
Q_DECLARE_METATYPE(TRegraRepeticao)

namespace {

QDate D(const char *ddmmaaaa)
{
    return QDate::fromString(QLatin1String(ddmmaaaa), QStringLiteral("dd/MM/yyyy"));
}

// Writes the dates in the form used by the rows, so that lists can be compared as text.
QStringList Textos(const QList<QDate> &datas)
{
    QStringList textos;
    for (const QDate &d : datas)
        textos << d.toString(QStringLiteral("dd/MM/yyyy"));
    return textos;
}

// A rule with an end day passes 0 for `vezes`, and one with a count leaves `ate` null. With
// neither, the rule has no end and is refused.
TRegraRepeticao Regra(TFrequencia frequencia, int intervalo, TDiasSemana dias, int vezes, QDate ate = {})
{
    return {frequencia, intervalo, dias, vezes, ate};
}

// Days are numbered from Monday as 1, as in QDate::dayOfWeek, so 2 and 4 are Tuesday and Thursday.
constexpr TDiasSemana TercaEQuinta = DiaNoConjunto(2) | DiaNoConjunto(4);
constexpr TDiasSemana SegundaESexta = DiaNoConjunto(1) | DiaNoConjunto(5);

} // namespace

class tst_RegraRepeticao : public QObject {
    Q_OBJECT

private slots:
    void datas_data();
    void datas();
    void recusas_data();
    void recusas();
    void maiorSerie();
    void descricao_data();
    void descricao();
};

void tst_RegraRepeticao::datas_data()
{
    QTest::addColumn<TRegraRepeticao>("regra");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QStringList>("datas");
    QTest::addColumn<bool>("pulaMeses");

    // `vezes` counts appointments, not weeks: four of them on two weekdays take two weeks.
    QTest::newRow("terças e quintas, virada do mês")
        << Regra(frSemanal, 1, TercaEQuinta, 4) << D("26/01/2027")
        << QStringList{"26/01/2027", "28/01/2027", "02/02/2027", "04/02/2027"} << false;
    QTest::newRow("terças e quintas, virada do ano")
        << Regra(frSemanal, 1, TercaEQuinta, 4) << D("29/12/2026")
        << QStringList{"29/12/2026", "31/12/2026", "05/01/2027", "07/01/2027"} << false;
    // The first week counts from the first day on: Monday the 14th is before it.
    QTest::newRow("a cada 2 semanas, começando no meio da semana")
        << Regra(frSemanal, 2, SegundaESexta, 4) << D("16/12/2026")
        << QStringList{"18/12/2026", "28/12/2026", "01/01/2027", "11/01/2027"} << false;
    // An empty set of days means the weekday of the first day, here a Thursday.
    QTest::newRow("sem dias escolhidos: o do primeiro dia")
        << Regra(frSemanal, 1, 0, 3) << D("17/12/2026") << QStringList{"17/12/2026", "24/12/2026", "31/12/2026"}
        << false;
    QTest::newRow("semanal até um dia, que conta")
        << Regra(frSemanal, 1, TercaEQuinta, 0, D("08/12/2026")) << D("01/12/2026")
        << QStringList{"01/12/2026", "03/12/2026", "08/12/2026"} << false;
    // The end day need not be one of the dates: the step of 3 reaches 08/01, and the next, 11/01,
    // is past 09/01.
    QTest::newRow("a cada 3 dias até um dia")
        << Regra(frDiaria, 3, 0, 0, D("09/01/2027")) << D("30/12/2026")
        << QStringList{"30/12/2026", "02/01/2027", "05/01/2027", "08/01/2027"} << false;
    // February, April and June have no day 31. They are skipped, not moved to their last day, and
    // do not use up the count: four dates still come out. `pulaMeses` reports the gap.
    QTest::newRow("mensal no dia 31: meses sem ele ficam de fora")
        << Regra(frMensal, 1, 0, 4) << D("31/01/2027")
        << QStringList{"31/01/2027", "31/03/2027", "31/05/2027", "31/07/2027"} << true;
    QTest::newRow("a cada 2 meses até um dia, virada do ano")
        << Regra(frMensal, 2, 0, 0, D("15/05/2027")) << D("15/11/2026")
        << QStringList{"15/11/2026", "15/01/2027", "15/03/2027", "15/05/2027"} << false;
    // Every 12 months from 29 February lands on years without that day, so three dates span eight
    // years and the flag is set.
    QTest::newRow("29 de fevereiro, todo ano") << Regra(frMensal, 12, 0, 3) << D("29/02/2028")
                                               << QStringList{"29/02/2028", "29/02/2032", "29/02/2036"} << true;
    QTest::newRow("uma vez") << Regra(frDiaria, 1, 0, 1) << D("16/12/2026") << QStringList{"16/12/2026"} << false;
}

void tst_RegraRepeticao::datas()
{
    QFETCH(TRegraRepeticao, regra);
    QFETCH(QDate, inicio);
    QFETCH(QStringList, datas);
    QFETCH(bool, pulaMeses);
    const TDatasSerie serie = DatasDaSerie(regra, inicio);
    // An empty message is the sign of an accepted rule.
    QCOMPARE(serie.Mensagem, QString());
    QCOMPARE(Textos(serie.Datas), datas);
    QCOMPARE(serie.PulaMeses, pulaMeses);
}

void tst_RegraRepeticao::recusas_data()
{
    QTest::addColumn<TRegraRepeticao>("regra");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QString>("mensagem");
    const QDate dia = D("16/12/2026");
    QTest::newRow("105 vezes") << Regra(frSemanal, 1, 0, 105) << dia
                               << "Uma série tem no máximo 104 atendimentos.";
    // Both ends count, so a daily series ending 104 days after the first has 105 dates, one too
    // many.
    QTest::newRow("até um dia que passa de 104")
        << Regra(frDiaria, 1, 0, 0, dia.addDays(104)) << dia
        << "Até esse dia a série passaria de 104 atendimentos, o máximo de uma série. Escolha um dia mais "
           "próximo ou um número de vezes.";
    QTest::newRow("intervalo 0") << Regra(frDiaria, 0, 0, 3) << dia << "Informe o intervalo da repetição de 1 a 99.";
    QTest::newRow("intervalo 100") << Regra(frMensal, 100, 0, 3) << dia
                                   << "Informe o intervalo da repetição de 1 a 99.";
    QTest::newRow("sem fim") << Regra(frSemanal, 1, 0, 0) << dia
                             << "Informe quantas vezes a série se repete ou o dia em que termina.";
    QTest::newRow("fim antes do início") << Regra(frSemanal, 1, 0, 0, dia.addDays(-1)) << dia
                                         << "A série termina antes do primeiro atendimento.";
    QTest::newRow("sem primeiro dia") << Regra(frSemanal, 1, 0, 3) << QDate()
                                      << "Informe o dia do primeiro atendimento da série.";
    // The cast makes a frequency that is none of the known ones, which must be refused and not
    // handled as one of them.
    QTest::newRow("frequência desconhecida") << Regra(TFrequencia(9), 1, 0, 3) << dia
                                             << "Escolha como a série se repete.";
}

void tst_RegraRepeticao::recusas()
{
    QFETCH(TRegraRepeticao, regra);
    QFETCH(QDate, inicio);
    QFETCH(QString, mensagem);
    const TDatasSerie serie = DatasDaSerie(regra, inicio);
    QCOMPARE(serie.Mensagem, mensagem);
    // A refusal carries no partial list, so a caller cannot use dates cut at the limit.
    QVERIFY(serie.Datas.isEmpty());
}

// The largest series, by count and by an end day that allows exactly it
// (one more day is refused, above).
void tst_RegraRepeticao::maiorSerie()
{
    const QDate dia = D("16/12/2026");
    const TDatasSerie porVezes = DatasDaSerie(Regra(frSemanal, 1, 0, MaximoOcorrencias), dia);
    QCOMPARE(porVezes.Datas.size(), MaximoOcorrencias);
    // The first date takes no step, so 104 weekly dates end 7 * 103 = 721 days later.
    QCOMPARE(porVezes.Datas.last(), dia.addDays(7 * (MaximoOcorrencias - 1)));
    // Ending on the last date found by count must give the same list, which ties the two ways of
    // ending a series together.
    QCOMPARE(DatasDaSerie(Regra(frSemanal, 1, 0, 0, porVezes.Datas.last()), dia).Datas, porVezes.Datas);
    // The first day plus 103 makes 104 daily dates, the most that an end day may allow.
    const TDatasSerie diaria = DatasDaSerie(Regra(frDiaria, 1, 0, 0, dia.addDays(MaximoOcorrencias - 1)), dia);
    QCOMPARE(diaria.Mensagem, QString());
    QCOMPARE(diaria.Datas.size(), MaximoOcorrencias);
}

void tst_RegraRepeticao::descricao_data()
{
    QTest::addColumn<TRegraRepeticao>("regra");
    QTest::addColumn<QString>("texto");
    // Chosen days are listed in week order, with "e" before the last one.
    QTest::newRow("semanal") << Regra(frSemanal, 1, TercaEQuinta | DiaNoConjunto(6), 10)
                             << "Toda semana: terça, quinta e sábado, 10 vezes";
    // With no days chosen, the weekday comes from the first day, 16/12/2026, a Wednesday.
    QTest::newRow("quinzenal") << Regra(frSemanal, 2, 0, 0, D("31/03/2027"))
                               << "A cada 2 semanas: quarta, até 31/03/2027";
    // An interval of 1 has its own wording, and a count of 1 takes the singular "vez".
    QTest::newRow("diária") << Regra(frDiaria, 1, 0, 1) << "Todo dia, 1 vez";
    // A monthly rule does not store its day: the 16 comes from the first day passed to
    // DescreverRegra.
    QTest::newRow("mensal") << Regra(frMensal, 3, 0, 4) << "A cada 3 meses no dia 16, 4 vezes";
}

void tst_RegraRepeticao::descricao()
{
    QFETCH(TRegraRepeticao, regra);
    QFETCH(QString, texto);
    QCOMPARE(DescreverRegra(regra, D("16/12/2026")), texto);
}

QTEST_GUILESS_MAIN(tst_RegraRepeticao)
#include "tst_RegraRepeticao.moc"
