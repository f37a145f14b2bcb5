#include "core/FeriadosNacionais.h"

#include <algorithm>

QDate DomingoDePascoa(int ano)
{
    // The year's place in the 19-year lunar cycle; 2024 gives 10.
    const int a = ano % 19;
    const int b = ano / 100;
    const int c = ano % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    // Days from 21 March to the Easter full moon: 4 for 2024, so 25 March.
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // Days from the day after that full moon to the next Sunday; 5 for 2024.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    // Is 1 only in rare years, where it pulls the date back a week.
    const int m = (a + 11 * h + 22 * l) / 451;
    // 114 is 3 * 31 + 21, which stands for 22 March, the earliest Easter. For 2024 the sum is 4 +
    // 5 + 114 = 123: month 3, and remainder 30 plus 1 gives the 31st.
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

QList<TFeriado> FeriadosNacionais(int ano)
{
    const QDate pascoa = DomingoDePascoa(ano);
    // With Easter on 31/03/2024 the offsets give Carnival on 12/02 and 13/02, Good Friday on 29/03
    // and Corpus Christi on 30/05.
    QList<TFeriado> feriados{
        {QDate(ano, 1, 1), QStringLiteral("Confraternização Universal")},
        {pascoa.addDays(-48), QStringLiteral("Carnaval"), true},
        {pascoa.addDays(-47), QStringLiteral("Carnaval"), true},
        {pascoa.addDays(-2), QStringLiteral("Sexta-feira Santa")},
        {QDate(ano, 4, 21), QStringLiteral("Tiradentes")},
        {QDate(ano, 5, 1), QStringLiteral("Dia do Trabalho")},
        {pascoa.addDays(60), QStringLiteral("Corpus Christi"), true},
        {QDate(ano, 9, 7), QStringLiteral("Independência do Brasil")},
        {QDate(ano, 10, 12), QStringLiteral("Nossa Senhora Aparecida")},
        {QDate(ano, 11, 2), QStringLiteral("Finados")},
        {QDate(ano, 11, 15), QStringLiteral("Proclamação da República")},
        {QDate(ano, 12, 25), QStringLiteral("Natal")},
    };
    // A national holiday by law from 2024 on.
    if (ano >= 2024)
        feriados.append({QDate(ano, 11, 20), QStringLiteral("Dia Nacional de Zumbi e da Consciência Negra")});
    // Good Friday can fall on 21/4 (2019): both names stay, in date order.
    std::stable_sort(feriados.begin(), feriados.end(),
                     [](const TFeriado &a, const TFeriado &b) { return a.Dia < b.Dia; });
    return feriados;
}

bool FeriadoNacional(const QDate &dia, TFeriado &feriado)
{
    // An invalid day has year 0, for which QDate builds only invalid dates; these would compare
    // equal to it and report a holiday.
    if (!dia.isValid())
        return false;
    // Optional days never share a date with a holiday; two holidays may
    // (Good Friday on 21/4), and then the first in the list names the day.
    for (const TFeriado &f : FeriadosNacionais(dia.year())) {
        if (f.Dia == dia) {
            feriado = f;
            return true;
        }
    }
    return false;
}

QString AvisoFeriado(const QDate &dia)
{
    TFeriado feriado;
    if (!FeriadoNacional(dia, feriado))
        return QString();
    return (feriado.PontoFacultativo ? QStringLiteral("Ponto facultativo: ") : QStringLiteral("Feriado nacional: "))
        + feriado.Nome;
}
