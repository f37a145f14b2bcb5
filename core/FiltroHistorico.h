#pragma once

#include "AgendaRegras.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Which appointments the history lists for its filters, and in what order.

struct TFiltroHistorico {
    QDate Desde;
    QDate Ate;
    // 0 for every state, else the state's ordinal plus one (the entries of the situation list).
    int Situacao = 0;
    // Trimmed and upper-cased with Maiusculas; empty lists every client.
    QString Busca;
};

// Upper-cased client names, one per appointment, for FiltrarHistorico: made
// once per history window, so that a filter change does no case conversion.
QStringList ClientesParaBusca(const TVisitas &visitas);

// Indexes of the appointments of `visitas` in the state, from Desde to Ate
// (whole days, both included) and whose client contains Busca, newest day
// first and by start within a day. `clientes` comes from ClientesParaBusca.
QList<int> FiltrarHistorico(const TVisitas &visitas, const QStringList &clientes, const TFiltroHistorico &filtro);
