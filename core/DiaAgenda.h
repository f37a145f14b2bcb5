#pragma once

#include "core/AgendaRegras.h"
#include "core/GradeDia.h"
#include "core/IndiceDias.h"

#include <QDate>
#include <QList>

// Which appointments the book shows for a day, and in what order.

// An appointment of `dia` is shown; a concluded one only while it is recent
// enough counted from `hoje` (the current date, not the shown day).
bool AtendimentoVisivel(const TVisita &visita, const QDate &dia, const TDisponibilidade &d, const QDate &hoje);

// The shown day, worked out once per refresh: the day list, the grid (its
// span, painting and hit test), the count in the status bar and the
// cancellation notice all read this one value.
struct TDiaAgenda {
    QDate Dia;
    // Indexes of the shown appointments, by start; equal starts keep their
    // order in the array. Row n of the day list is Indices[n].
    QList<int> Indices;
    // The shown appointments that are not cancelled, in array order: the
    // order of painting, a later block covering an earlier one.
    QList<int> Blocos;
    int Cancelados = 0;
    TGradeDia Grade;

    // Row of the block drawn over `minuto` (the first by start), or -1;
    // cancelled appointments are not drawn and are never hit.
    int LinhaEm(const TVisitas &visitas, int minuto) const;
};

// The first form looks only at `doDia`, the positions of the appointments of
// `dia`; the second finds them in the whole array.
TDiaAgenda CalcularDia(const TVisitas &visitas, TPosicoes doDia, const QDate &dia, const TDisponibilidade &d,
                       const QDate &hoje);
TDiaAgenda CalcularDia(const TVisitas &visitas, const QDate &dia, const TDisponibilidade &d, const QDate &hoje);

// The day of every pending appointment, once per appointment.
QList<QDate> DiasPendentes(const TVisitas &visitas);
// The same for the days of the month summary of `referencia` only (see
// MontarResumoMes, which counts nothing else), day by day through the index,
// of the professional of key `profissional` only unless it is 0.
QList<QDate> DiasPendentes(const TVisitas &visitas, const TIndiceDias &indice, const QDate &referencia,
                           qint32 profissional = 0);
