#include "core/PainelNegocio.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTest>

#include <algorithm>
#include <limits>

// Lets QTest keep a list of appointments in a data column, which needs a type known to the
// meta-type system.
Q_DECLARE_METATYPE(TVisitas)

namespace {

// With four decimal places, 0.01 is 100; a value of 1 is a hundredth of a cent.
constexpr qint64 UmCentavo = 100;
constexpr qint64 Maior = std::numeric_limits<qint64>::max();

// Has a registered payment, which is what separates a concluded appointment with a value, even
// zero, from the kind made by ConcluidaSemValor.
TVisita Concluida(const QDate &dia, qint64 valor, const QString &servico = QStringLiteral("Corte"))
{
    TVisita v = VisitaDeTeste(QStringLiteral("Ana"), dia, H(9), H(10), Concluido);
    v.Servico = servico;
    v.Pagamento = {.Registrado = true, .Valor = valor, .Forma = fpPix};
    return v;
}

// Concluded with no payment filled in here. The tests expect it to count as concluded and in
// SemValor, and to add no revenue.
TVisita ConcluidaSemValor(const QDate &dia)
{
    return VisitaDeTeste(QStringLiteral("Bia"), dia, H(9), H(10), Concluido);
}

TVisita Cancelada(const QDate &dia, const QString &motivo)
{
    TVisita v = VisitaDeTeste(QStringLiteral("Caio"), dia, H(9), H(10), Cancelado);
    v.MotivoCancelamento = motivo;
    return v;
}

// A day in the middle of the month: the panel depends on its month and year, and for this date
// runs from 01/03/2025 to 31/03/2026.
const QDate Marco(2026, 3, 17);

} // namespace

class tst_PainelNegocio : public QObject {
    Q_OBJECT

private slots:
    void meses_data();
    void meses();
    void valores_data();
    void valores();
    void servicosPorReceita();
    void motivosMaisFrequentes();
    void diasEHoras();
    void porProfissional();
};

// Which of the 13 months a day falls in, or none: the first day of the 12th
// month before is in and the day before it out, at either end and across a
// year's change.
void tst_PainelNegocio::meses_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<int>("posicao"); // -1: outside the panel

    QTest::newRow("primeiro dia do 12º mês antes") << Marco << QDate(2025, 3, 1) << 0;
    QTest::newRow("véspera do 12º mês antes") << Marco << QDate(2025, 2, 28) << -1;
    QTest::newRow("último dia do mês escolhido") << Marco << QDate(2026, 3, 31) << 12;
    QTest::newRow("dia seguinte ao mês escolhido") << Marco << QDate(2026, 4, 1) << -1;
    QTest::newRow("mês anterior") << Marco << QDate(2026, 2, 28) << 11;
    // Position 11 is the month before the chosen one, here reached by going back over the year's
    // change.
    QTest::newRow("janeiro: dezembro anterior") << QDate(2026, 1, 1) << QDate(2025, 12, 31) << 11;
    QTest::newRow("janeiro: janeiro do ano anterior") << QDate(2026, 1, 31) << QDate(2025, 1, 1) << 0;
    QTest::newRow("janeiro: véspera, dois anos") << QDate(2026, 1, 31) << QDate(2024, 12, 31) << -1;
    QTest::newRow("dezembro: o próprio ano inteiro") << QDate(2026, 12, 5) << QDate(2025, 12, 1) << 0;
    QTest::newRow("29 de fevereiro") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 12;
    // An appointment with no valid day must fall in no month, and must not be taken for the first
    // or the last.
    QTest::newRow("dia nulo") << Marco << QDate() << -1;
}

void tst_PainelNegocio::meses()
{
    QFETCH(QDate, mes);
    QFETCH(QDate, dia);
    QFETCH(int, posicao);

    const TPainelNegocio painel = MontarPainel({Concluida(dia, UmCentavo)}, mes);
    QCOMPARE(painel.Inicio, InicioDoPainel(mes));
    QCOMPARE(painel.Inicio, QDate(mes.year() - 1, mes.month(), 1));
    QCOMPARE(painel.Fim, QDate(mes.year(), mes.month(), mes.daysInMonth()));
    QCOMPARE(painel.Meses.size(), MesesDoPainel);
    for (int i = 0; i < MesesDoPainel; ++i) {
        QCOMPARE(painel.Meses[i].Mes, painel.Inicio.addMonths(i));
        // The other twelve months are checked for zero, so an appointment counted twice or in a
        // neighbouring month fails here.
        QCOMPARE(painel.Meses[i].Receita, i == posicao ? UmCentavo : 0);
        QCOMPARE(painel.Meses[i].Concluidos, i == posicao ? 1 : 0);
    }
    QCOMPARE(painel.Receita, posicao >= 0 ? UmCentavo : 0);
    // An appointment outside the months must not leave a service behind, not even one with zero
    // revenue.
    QCOMPARE(painel.Servicos.size(), posicao >= 0 ? 1 : 0);
}

// One month's figures from the appointments of a single day in it.
void tst_PainelNegocio::valores_data()
{
    QTest::addColumn<TVisitas>("visitas");
    QTest::addColumn<qint64>("receita");
    QTest::addColumn<int>("concluidos");
    QTest::addColumn<int>("semValor");
    QTest::addColumn<int>("cancelados");
    QTest::addColumn<int>("faltas");
    QTest::addColumn<int>("invalidos");

    const QDate dia(2026, 3, 2);
    const auto estado = [&](qint16 codigo) {
        TVisita v = Concluida(dia, 5000000);
        v.Estado = TEstado(codigo);
        return v;
    };
    TVisita zero = Concluida(dia, 0);

    QTest::newRow("um centavo") << TVisitas{Concluida(dia, UmCentavo)} << UmCentavo << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("quatro casas") << TVisitas{Concluida(dia, 1), Concluida(dia, 9999)} << qint64(10000) << 2 << 0 << 0 << 0 << 0;
    QTest::newRow("o maior valor admissível")
        << TVisitas{Concluida(dia, ValorCobradoMaximo)} << ValorCobradoMaximo << 1 << 0 << 0 << 0 << 0;
    // What a damaged or hand-edited file may hold: no charge, left out of
    // every sum and counted apart.
    QTest::newRow("um centavo além do teto")
        << TVisitas{Concluida(dia, ValorCobradoMaximo + 1), Concluida(dia, UmCentavo)} << UmCentavo << 2 << 0 << 0 << 0
        << 1;
    QTest::newRow("o maior inteiro e o menor")
        << TVisitas{Concluida(dia, Maior), Concluida(dia, UmCentavo), Concluida(dia, std::numeric_limits<qint64>::min())}
        << UmCentavo << 3 << 0 << 0 << 0 << 2;
    QTest::newRow("negativo") << TVisitas{Concluida(dia, -1500000), Concluida(dia, 250000)} << qint64(250000) << 2 << 0
                              << 0 << 0 << 1;
    QTest::newRow("sem valor registrado conta à parte")
        << TVisitas{ConcluidaSemValor(dia), Concluida(dia, 250000), ConcluidaSemValor(dia)} << qint64(250000) << 3 << 2
        << 0 << 0 << 0;
    QTest::newRow("valor zero registrado não é falta de valor") << TVisitas{zero} << qint64(0) << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("só concluídos rendem")
        << TVisitas{estado(Agendado), estado(Cancelado), estado(NaoCompareceu)} << qint64(0) << 0 << 0 << 1 << 1 << 0;
    QTest::newRow("situações desconhecidas não contam")
        << TVisitas{estado(4), estado(-1), estado(7), estado(32767), Concluida(dia, UmCentavo)} << UmCentavo << 1 << 0
        << 0 << 0 << 0;
}

void tst_PainelNegocio::valores()
{
    QFETCH(TVisitas, visitas);
    QFETCH(qint64, receita);
    QFETCH(int, concluidos);
    QFETCH(int, semValor);
    QFETCH(int, cancelados);
    QFETCH(int, faltas);
    QFETCH(int, invalidos);

    const TPainelNegocio painel = MontarPainel(visitas, Marco);
    const TMesPainel &mes = painel.Meses.last();
    QCOMPARE(mes.Receita, receita);
    QCOMPARE(mes.Concluidos, concluidos);
    QCOMPARE(mes.SemValor, semValor);
    QCOMPARE(mes.Cancelados, cancelados);
    QCOMPARE(mes.Faltas, faltas);
    QCOMPARE(painel.Receita, receita);
    QCOMPARE(painel.SemValor, semValor);
    QCOMPARE(painel.ValorInvalido, invalidos);
    qint64 porServico = 0;
    for (const TServicoPainel &s : painel.Servicos)
        porServico += s.Receita;
    QCOMPARE(porServico, receita);
}

// Services over the 13 months, the highest revenue first and equal revenues
// by name whatever the book's order; every concluded appointment counts for
// its service, those without an amount also apart, and a service whose
// appointments all lack one is listed with no revenue.
void tst_PainelNegocio::servicosPorReceita()
{
    TVisitas visitas{
        Concluida(QDate(2025, 3, 1), 300000, QStringLiteral("Escova")),
        Concluida(QDate(2026, 3, 31), 200000, QStringLiteral("Corte")),
        Concluida(QDate(2025, 12, 31), 100000, QStringLiteral("Corte")),
        Concluida(QDate(2026, 1, 5), 300000, QStringLiteral("Barba")),
        Concluida(QDate(2026, 1, 5), 1000000, QStringLiteral("Escova")), // outside: next month
        Concluida(QDate(2026, 1, 6), 50000, QString()),
    };
    visitas[4].Dia = QDate(2026, 4, 1);
    TVisita semValor = ConcluidaSemValor(QDate(2026, 2, 2));
    semValor.Servico = QStringLiteral("Hidratação");
    visitas << semValor;
    semValor.Servico = QStringLiteral("Corte");
    visitas << semValor;

    const QList<TServicoPainel> esperados{{QStringLiteral("Barba"), 300000, 1, 0},
                                          {QStringLiteral("Corte"), 300000, 3, 1},
                                          {QStringLiteral("Escova"), 300000, 1, 0},
                                          {SemServico, 50000, 1, 0},
                                          {QStringLiteral("Hidratação"), 0, 1, 1}};
    QCOMPARE(MontarPainel(visitas, Marco).Servicos, esperados);
    std::reverse(visitas.begin(), visitas.end());
    QCOMPARE(MontarPainel(visitas, Marco).Servicos, esperados);
}

// The ten most frequent reasons by exact text: counts tied at the cut are
// taken by text, whatever the book's order; an empty reason and one of
// blanks are one "(sem motivo)".
void tst_PainelNegocio::motivosMaisFrequentes()
{
    TVisitas visitas;
    // Spaces the cancellations 20 days apart so that one reason is added up over several months.
    // The longest run, five, goes back 80 days to 27/12/2025, well inside the panel.
    const auto cancelar = [&](const QString &motivo, int vezes) {
        for (int i = 0; i < vezes; ++i)
            visitas << Cancelada(Marco.addDays(-i * 20), motivo);
    };
    cancelar(QStringLiteral("Chuva"), 5);
    // Differs from "Chuva" by case, and the next one by a trailing blank; both are reasons of
    // their own.
    cancelar(QStringLiteral("chuva"), 1);
    cancelar(QStringLiteral("Chuva "), 1);
    // Three empty reasons and the one of blanks below make 4, a tie with "Doença" that the text
    // settles.
    cancelar(QString(), 3);
    cancelar(QStringLiteral("   "), 1);
    cancelar(QStringLiteral("Doença"), 4);
    for (const char *motivo : {"Trânsito", "Viagem", "Esqueceu", "Trabalho", "Agenda cheia"})
        cancelar(QString::fromUtf8(motivo), 2);
    // Four reasons occur once: "Atraso", "Chuva " with its blank, "Preço" and "chuva". Eight
    // reasons rank above them, so two places remain, and text order gives them to the first two.
    cancelar(QStringLiteral("Preço"), 1);
    cancelar(QStringLiteral("Atraso"), 1);
    // Concluded and outside the months: not cancellations of the panel.
    visitas << Concluida(Marco, UmCentavo) << Cancelada(QDate(2025, 2, 28), QStringLiteral("Antigo"));

    const QList<TMotivoPainel> esperados{
        {QStringLiteral("Chuva"), 5},        {QStringLiteral("(sem motivo)"), 4}, {QStringLiteral("Doença"), 4},
        {QStringLiteral("Agenda cheia"), 2}, {QStringLiteral("Esqueceu"), 2},     {QStringLiteral("Trabalho"), 2},
        {QStringLiteral("Trânsito"), 2},     {QStringLiteral("Viagem"), 2},       {QStringLiteral("Atraso"), 1},
        {QStringLiteral("Chuva "), 1},
    };
    QCOMPARE(MontarPainel(visitas, Marco).Motivos, esperados);
    std::reverse(visitas.begin(), visitas.end());
    const TPainelNegocio painel = MontarPainel(visitas, Marco);
    QCOMPARE(painel.Motivos, esperados);
    int cancelados = 0;
    for (const TMesPainel &mes : painel.Meses)
        cancelados += mes.Cancelados;
    // 5 + 1 + 1 + 3 + 1 + 4 + 5 * 2 + 1 + 1 = 27. The monthly counts include the reasons cut from
    // the list of ten but not "Antigo", which lies a day before the panel.
    QCOMPARE(cancelados, 27);
}

// Busy days and hours count every appointment that kept its time: pending,
// concluded and no-shows, not the cancelled nor damaged states.
void tst_PainelNegocio::diasEHoras()
{
    const QDate segunda(2026, 3, 2);
    const QDate domingo(2026, 3, 8);
    // A, B, C and D kept their time. E is cancelled, F has an unknown state and G is a day before
    // the panel, so none of these three may add to a weekday or an hour.
    TVisitas visitas{
        VisitaDeTeste(QStringLiteral("A"), segunda, 0, 30, Agendado),
        VisitaDeTeste(QStringLiteral("B"), segunda, H(8, 59), H(9, 30), Concluido),
        VisitaDeTeste(QStringLiteral("C"), segunda, H(8), H(9), NaoCompareceu),
        VisitaDeTeste(QStringLiteral("D"), domingo, H(23, 59), H(23, 59), Agendado),
        VisitaDeTeste(QStringLiteral("E"), domingo, H(10), H(11), Cancelado),
        VisitaDeTeste(QStringLiteral("F"), domingo, H(10), H(11), TEstado(9)),
        VisitaDeTeste(QStringLiteral("G"), QDate(2025, 2, 28), H(10), H(11), Agendado),
    };
    // A damaged start out of the day counts for its weekday only.
    visitas << VisitaDeTeste(QStringLiteral("H"), segunda.addDays(2), 24 * 60, 24 * 60, Agendado);

    const TPainelNegocio painel = MontarPainel(visitas, Marco);
    // Index 0 is Monday, with A, B and C; index 2 is Wednesday, with the damaged start; index 6 is
    // Sunday, with D. The parentheses keep the commas of the type and its list from splitting the
    // macro's arguments.
    QCOMPARE(painel.DiasDaSemana, (std::array<qint32, 7>{3, 0, 1, 0, 0, 0, 1}));
    std::array<qint32, 24> horas{};
    horas[0] = 1;
    // B and C both start in hour 8. B runs on into hour 9, but an appointment counts once, by its
    // start.
    horas[8] = 2;
    horas[23] = 1;
    QCOMPARE(painel.Horas, horas);
}

// Each professional's revenue, appointments (not the cancelled ones) and
// booked time; appointments outside the months count for nobody.
void tst_PainelNegocio::porProfissional()
{
    const auto de = [](qint32 profissional, TVisita v) {
        v.IdProfissional = profissional;
        return v;
    };
    const QDate dia(2026, 3, 2);
    const TVisitas visitas{
        de(2, Concluida(dia, 500000)),
        de(2, ConcluidaSemValor(dia)),
        de(1, Concluida(dia, 120000)),
        de(1, Concluida(dia, -1)), // a damaged amount: concluded, no revenue
        de(2, VisitaDeTeste(QStringLiteral("Davi"), dia, H(14), H(15, 30), NaoCompareceu)),
        de(2, VisitaDeTeste(QStringLiteral("Eva"), dia, H(16), H(16, 45), Agendado)),
        de(3, Cancelada(dia, QStringLiteral("Chuva"))),
        de(3, Concluida(QDate(2025, 2, 28), 990000)),
    };
    const TPainelNegocio painel = MontarPainel(visitas, Marco);
    QCOMPARE(painel.Profissionais,
             (QList<TProfissionalPainel>{
                 {.Profissional = 1, .Receita = 120000, .Atendimentos = 2, .Concluidos = 2, .Minutos = 120},
                 {.Profissional = 2, .Receita = 500000, .Atendimentos = 4, .Concluidos = 2, .SemValor = 1,
                  .Minutos = 255},
             }));
}

QTEST_GUILESS_MAIN(tst_PainelNegocio)
#include "tst_PainelNegocio.moc"
