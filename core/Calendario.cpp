#include "core/Calendario.h"

QDate PrimeiroDiaDoResumo(const QDate &referencia)
{
    const QDate primeiroDoMes(referencia.year(), referencia.month(), 1);
    // dayOfWeek() is 1 (Monday) .. 7 (Sunday); Sunday starts the week here.
    return primeiroDoMes.addDays(-(primeiroDoMes.dayOfWeek() % 7));
}

TResumoMes MontarResumoMes(const QList<QDate> &datas, const QDate &referencia)
{
    TResumoMes resumo{};
    if (!referencia.isValid())
        return resumo;

    const QDate primeiro = PrimeiroDiaDoResumo(referencia);
    for (int i = 0; i < int(resumo.size()); ++i) {
        TResumoDia &dia = resumo[i];
        dia.Data = primeiro.addDays(i);
        dia.DoMes = dia.Data.month() == referencia.month() && dia.Data.year() == referencia.year();
    }

    // Julian day numbers, so that counting is one subtraction per date; a
    // null date is invalid and would otherwise read as day 0 of the weeks.
    const qint64 inicio = primeiro.toJulianDay();
    for (const QDate &data : datas) {
        if (!data.isValid())
            continue;
        const qint64 indice = data.toJulianDay() - inicio;
        if (indice >= 0 && indice < qint64(resumo.size()))
            ++resumo[size_t(indice)].Quantidade;
    }
    return resumo;
}
