#include "DiaAgenda.h"

#include <algorithm>

bool AtendimentoVisivel(const TVisita &visita, const QDate &dia, const TDisponibilidade &d, const QDate &hoje)
{
    return visita.Dia == dia && (visita.Estado != Concluido || ConcluidoVisivel(d, visita.Dia, hoje));
}

QList<int> IndicesDoDia(const TVisitas &visitas, const QDate &dia, const TDisponibilidade &d, const QDate &hoje)
{
    QList<int> indices;
    for (qsizetype i = 0; i < visitas.size(); ++i)
        if (AtendimentoVisivel(visitas[i], dia, d, hoje))
            indices.append(int(i));
    std::stable_sort(indices.begin(), indices.end(),
                     [&visitas](int a, int b) { return visitas[a].Inicio < visitas[b].Inicio; });
    return indices;
}

QList<QDate> DiasPendentes(const TVisitas &visitas)
{
    QList<QDate> dias;
    for (const TVisita &v : visitas)
        if (v.Estado == Agendado)
            dias.append(v.Dia);
    return dias;
}
