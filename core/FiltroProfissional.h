#pragma once

#include "core/AgendaRegras.h"
#include "core/Profissional.h"

#include <QList>
#include <QString>

// The day grid's "Profissional" filter, which the views of the shown day
// follow: a professional's key, or 0 for every professional.

// Whether `profissionais` has more than one active professional: only then
// does a view show who serves, or offer to choose.
bool VariosProfissionaisAtivos(const TProfissionais &profissionais);

// Whether `v` is shown under `filtro`.
bool NoFiltroProfissional(const TVisita &v, qint32 filtro);

// Those of `indices` (positions in `visitas`) shown under `filtro`, in their order.
QList<int> FiltrarPorProfissional(const TVisitas &visitas, const QList<int> &indices, qint32 filtro);

// A part of a listing: the appointments of one professional under their name.
struct TSecaoProfissional {
    QString Titulo; // empty for the one untitled part of a book of one professional
    QList<int> Indices;

    bool operator==(const TSecaoProfissional &) const = default;
};

// `indices` split by who serves them, each part keeping their order: with
// one active professional one untitled part of them all, as the book always
// listed them; with several, one part under `filtro`'s name, or, for 0,
// one per active professional in register order (empty ones too, so the day
// says who has nothing) followed by any other professional who still has
// appointments among `indices` (one made inactive after they were booked).
QList<TSecaoProfissional> SecoesPorProfissional(const TVisitas &visitas, const QList<int> &indices,
                                                const TProfissionais &profissionais, qint32 filtro);
