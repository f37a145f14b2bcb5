#include "core/DiaAgenda.h"

#include "core/Calendario.h"
#include "core/FiltroProfissional.h"

#include <algorithm>

bool AtendimentoVisivel(const TVisita &visita, const QDate &dia, const TDisponibilidade &d, const QDate &hoje)
{
    return visita.Dia == dia && (visita.Estado != Concluido || ConcluidoVisivel(d, visita.Dia, hoje));
}

int TDiaAgenda::LinhaEm(const TVisitas &visitas, int minuto) const
{
    // Rows are sorted by start, so the first hit starts earliest. The end is exclusive: of 540–600
    // and 600–660, minute 600 hits the second.
    for (qsizetype linha = 0; linha < Indices.size(); ++linha) {
        const TVisita &visita = visitas[Indices[linha]];
        if (visita.Estado != Cancelado && visita.Inicio <= minuto && minuto < visita.Fim)
            return int(linha);
    }
    return -1;
}

TDiaAgenda CalcularDia(const TVisitas &visitas, TPosicoes doDia, const QDate &dia, const TDisponibilidade &d,
                       const QDate &hoje)
{
    TDiaAgenda valor;
    valor.Dia = dia;
    valor.Grade = TGradeDia(d, dia);
    for (const int i : doDia) {
        const TVisita &visita = visitas[i];
        if (!AtendimentoVisivel(visita, dia, d, hoje))
            continue;
        // A cancelled appointment keeps its row here but gets no block and does not stretch the
        // axis.
        valor.Indices.append(i);
        if (visita.Estado == Cancelado) {
            ++valor.Cancelados;
        } else {
            valor.Blocos.append(i);
            valor.Grade.Incluir(visita);
        }
    }
    // Equal starts stay in array order only if doDia arrives ascending, since the sort is stable
    // but never compares positions.
    std::stable_sort(valor.Indices.begin(), valor.Indices.end(),
                     [&visitas](int a, int b) { return visitas[a].Inicio < visitas[b].Inicio; });
    return valor;
}

TDiaAgenda CalcularDia(const TVisitas &visitas, const QDate &dia, const TDisponibilidade &d, const QDate &hoje)
{
    return CalcularDia(visitas, PosicoesDoDia(visitas, dia), dia, d, hoje);
}

QList<QDate> DiasPendentes(const TVisitas &visitas)
{
    QList<QDate> dias;
    for (const TVisita &v : visitas)
        if (v.Estado == Agendado)
            dias.append(v.Dia);
    return dias;
}

QList<QDate> DiasPendentes(const TVisitas &visitas, const TIndiceDias &indice, const QDate &referencia,
                           qint32 profissional)
{
    QList<QDate> dias;
    if (!referencia.isValid())
        return dias;
    const QDate primeiro = PrimeiroDiaDoResumo(referencia);
    for (int i = 0; i < int(std::tuple_size_v<TResumoMes>); ++i) {
        const QDate dia = primeiro.addDays(i);
        for (const int posicao : indice.Posicoes(dia))
            if (visitas[posicao].Estado == Agendado && NoFiltroProfissional(visitas[posicao], profissional))
                dias.append(dia);
    }
    return dias;
}
