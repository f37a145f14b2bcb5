#include "core/RegraRepeticao.h"

#include <QStringList>

namespace {

// A monthly series on a day few months have (the 29th of February every few
// years) finds its occurrences only so far ahead; past that it has no more.
constexpr int PassosMaximos = 1000;

// Indexed by QDate's weekday number, 1 for Monday, hence the empty entry 0.
const QString NomeDoDia[8] = {QString(),
                              QStringLiteral("segunda"),
                              QStringLiteral("terça"),
                              QStringLiteral("quarta"),
                              QStringLiteral("quinta"),
                              QStringLiteral("sexta"),
                              QStringLiteral("sábado"),
                              QStringLiteral("domingo")};

// Three names give "segunda, terça e quinta". Fewer than two are returned without a separator,
// which also keeps last() from being called on an empty list.
QString Enumerar(const QStringList &itens)
{
    if (itens.size() < 2)
        return itens.join(QString());
    return itens.first(itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + itens.last();
}

TDiasSemana DiasDaSemana(const TRegraRepeticao &regra, const QDate &inicio)
{
    // The mask comes before the test for none, so a set holding only stray bits also falls back to
    // the first day's weekday.
    const TDiasSemana dias = regra.DiasSemana & 0xFE; // bits 1 (Monday) to 7 (Sunday)
    return dias ? dias : DiaNoConjunto(inicio.dayOfWeek());
}

// The day `passo` periods after the series' first period, for one weekday
// (weekly), or the period's only day (daily, monthly); null when the period
// has no such day (a month without the 31st).
QDate DiaDoPasso(const TRegraRepeticao &regra, const QDate &inicio, int passo, int diaSemana)
{
    switch (regra.Frequencia) {
    case frDiaria:
        return inicio.addDays(qint64(passo) * regra.Intervalo);
    case frMensal: {
        // Months count from 0 here so that division carries into the year: November (10) plus one
        // step of 3 is 13, which gives February of the next year.
        const int meses = inicio.month() - 1 + passo * regra.Intervalo;
        return QDate(inicio.year() + meses / 12, meses % 12 + 1, inicio.day());
    }
    case frSemanal:
        break;
    }
    // Weeks are counted from the Monday of the first week, not from the first day. A series
    // starting on a Wednesday every 2 weeks has its next repeating week begin 12 days later.
    const QDate segunda = inicio.addDays(1 - inicio.dayOfWeek());
    return segunda.addDays(qint64(passo) * regra.Intervalo * 7 + diaSemana - 1);
}

QString Validar(const TRegraRepeticao &regra, const QDate &inicio)
{
    if (!inicio.isValid())
        return QStringLiteral("Informe o dia do primeiro atendimento da série.");
    // DiaDoPasso would treat any other frequency as weekly, so unknown values must be stopped
    // here.
    if (regra.Frequencia != frSemanal && regra.Frequencia != frDiaria && regra.Frequencia != frMensal)
        return QStringLiteral("Escolha como a série se repete.");
    if (regra.Intervalo < 1 || regra.Intervalo > MaximoIntervalo)
        return QStringLiteral("Informe o intervalo da repetição de 1 a %1.").arg(MaximoIntervalo);
    if (regra.Ocorrencias > MaximoOcorrencias)
        return QStringLiteral("Uma série tem no máximo %1 atendimentos.").arg(MaximoOcorrencias);
    if (regra.Ocorrencias <= 0 && !regra.Ate.isValid())
        return QStringLiteral("Informe quantas vezes a série se repete ou o dia em que termina.");
    if (regra.Ocorrencias <= 0 && regra.Ate < inicio)
        return QStringLiteral("A série termina antes do primeiro atendimento.");
    return {};
}

} // namespace

TDatasSerie DatasDaSerie(const TRegraRepeticao &regra, const QDate &inicio)
{
    TDatasSerie serie;
    serie.Mensagem = Validar(regra, inicio);
    if (!serie.Mensagem.isEmpty())
        return serie;
    const bool porVezes = regra.Ocorrencias > 0;
    // Daily and monthly rules have one date per period; a set of a single day makes the inner loop
    // act once per step, and DiaDoPasso ignores the weekday for them.
    const TDiasSemana dias = regra.Frequencia == frSemanal ? DiasDaSemana(regra, inicio) : DiaNoConjunto(1);
    for (int passo = 0; passo < PassosMaximos; ++passo) {
        for (int diaSemana = 1; diaSemana <= 7; ++diaSemana) {
            if (!ContemDia(dias, diaSemana))
                continue;
            const QDate dia = DiaDoPasso(regra, inicio, passo, diaSemana);
            if (!dia.isValid()) {
                serie.PulaMeses = true;
                continue;
            }
            // The first week may hold chosen weekdays before the first day; they are passed over
            // without using up an occurrence.
            if (dia < inicio)
                continue;
            // The dates ascend, so the first one past the end date ends the whole series.
            if (!porVezes && dia > regra.Ate)
                return serie;
            // Only a series that ends on a date gets here, with its 105th day: a valid count has
            // already returned by the 104th. The dates are cleared so that a message never comes
            // with a partial series.
            if (serie.Datas.size() == MaximoOcorrencias) {
                serie.Datas.clear();
                serie.Mensagem = QStringLiteral("Até esse dia a série passaria de %1 atendimentos, o máximo de uma "
                                                "série. Escolha um dia mais próximo ou um número de vezes.")
                                     .arg(MaximoOcorrencias);
                return serie;
            }
            serie.Datas.append(dia);
            if (porVezes && serie.Datas.size() == regra.Ocorrencias)
                return serie;
        }
    }
    // Reached when the steps run out, possibly with fewer dates than asked for: the 29th of
    // February every 99 months can occur only once in 16 steps, so at most 63 times.
    return serie;
}

QString DescreverRegra(const TRegraRepeticao &regra, const QDate &inicio)
{
    QString texto;
    const bool cada = regra.Intervalo > 1;
    switch (regra.Frequencia) {
    case frDiaria:
        texto = cada ? QStringLiteral("A cada %1 dias").arg(regra.Intervalo) : QStringLiteral("Todo dia");
        break;
    case frMensal:
        texto = (cada ? QStringLiteral("A cada %1 meses").arg(regra.Intervalo) : QStringLiteral("Todo mês"))
              + QStringLiteral(" no dia %1").arg(inicio.day());
        break;
    case frSemanal: {
        QStringList nomes;
        const TDiasSemana dias = DiasDaSemana(regra, inicio);
        for (int diaSemana = 1; diaSemana <= 7; ++diaSemana)
            if (ContemDia(dias, diaSemana))
                nomes << NomeDoDia[diaSemana];
        texto = (cada ? QStringLiteral("A cada %1 semanas").arg(regra.Intervalo) : QStringLiteral("Toda semana"))
              + QStringLiteral(": ") + Enumerar(nomes);
        break;
    }
    }
    // A positive count takes precedence over `Ate`, as in DatasDaSerie.
    if (regra.Ocorrencias > 0)
        return texto + (regra.Ocorrencias == 1 ? QStringLiteral(", 1 vez") : QStringLiteral(", %1 vezes").arg(regra.Ocorrencias));
    return texto + QStringLiteral(", até ") + regra.Ate.toString(QStringLiteral("dd/MM/yyyy"));
}

bool PosicaoConhecida(const TVinculoSerie &vinculo)
{
    return vinculo.Lugar() >= 1 && vinculo.Lugar() <= vinculo.DeQuantos() && vinculo.DeQuantos() <= MaximoOcorrencias;
}
