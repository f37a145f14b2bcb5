#pragma once

#include "core/AgendaRegras.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

// Which appointments the history lists for its filters, and in what order.

struct TFiltroHistorico {
    QDate Desde;
    QDate Ate;
    // 0 for every state, else the state's ordinal plus one (the entries of the situation list).
    int Situacao = 0;
    // Trimmed and upper-cased with Maiusculas; empty lists every client.
    QString Busca;
    // The key of the professional who serves them; 0 lists everyone's.
    qint32 Profissional = 0;
};

// The listing order of one book, made once per history window (and again when
// its appointments change), so that a filter change neither sorts nor looks
// at the days outside its period.
class TOrdemHistorico {
public:
    TOrdemHistorico() = default;
    // Newest day first, by start within a day, then by index; appointments
    // without a valid day are left out, since no period holds them.
    explicit TOrdemHistorico(const TVisitas &visitas);

    // Indexes of the appointments in the state, from Desde to Ate (whole
    // days, both included), whose client contains Busca and of the
    // professional (unless 0), in listing order.
    QList<int> Filtrar(const TFiltroHistorico &filtro) const;

private:
    // One entry per listed appointment, in listing order, in parallel arrays
    // so that the period's bounds are found among the days alone and the
    // walk over a period reads its entries in a row. The client is upper-cased
    // here so that typing a search does no case conversion.
    std::vector<qint64> FDias; // Julian days, descending
    std::vector<int> FIndices;
    std::vector<int> FEstados;
    std::vector<QString> FClientes;
    std::vector<qint32> FProfissionais;
};
