#pragma once

#include <QDate>
#include <QList>

#include <array>

// The six-week summary a month calendar paints: 42 days, row by row, each
// week from Sunday to Saturday, with how many of a list of dates fall on each.

struct TResumoDia {
    QDate Data;
    int Quantidade = 0;
    bool DoMes = false; // the day belongs to the month being shown

    bool operator==(const TResumoDia &) const = default;
};

using TResumoMes = std::array<TResumoDia, 42>;

// The summary of the month of `referencia`: the first cell is the Sunday on
// or before its 1st; dates on the grey days of the neighbouring months count,
// dates outside the six weeks and null dates are ignored. An invalid
// reference gives 42 empty cells.
// The first cell's day, for a valid reference.
QDate PrimeiroDiaDoResumo(const QDate &referencia);
TResumoMes MontarResumoMes(const QList<QDate> &datas, const QDate &referencia);
