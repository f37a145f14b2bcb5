#pragma once

#include "core/AgendaRegras.h"

#include <QHash>
#include <QList>

// Where each day's appointments sit in the book's array: for every day, their
// positions, ascending. Days are keyed by their Julian day number, which is
// what QDate equality compares, so a null or out-of-range date stored in a
// damaged row is one day like any other and answers exactly what comparing
// every row's date with it would.
class TIndiceDias
{
public:
    // Starts over from the whole array.
    void Reconstruir(const TVisitas &visitas);
    // A new appointment at `posicao`, past every position already indexed.
    void Acrescentar(int posicao, const QDate &dia);
    // The appointment at `posicao` moved from day `de` to day `para`.
    void Mover(int posicao, const QDate &de, const QDate &para);

    // The positions of the appointments of `dia`, ascending; valid until the
    // index next changes.
    TPosicoes Posicoes(const QDate &dia) const;

private:
    QHash<qint64, QList<int>> FDias;
};
