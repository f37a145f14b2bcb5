#pragma once

#include "core/AgendaRegras.h"

#include <QDateTime>

// Whether changing `antes` into `depois` leaves time someone may be waiting
// for: moved to another day or a later start, or made to end earlier.
bool LiberaHorario(const TVisita &antes, const TVisita &depois);

// Whether the time of `visita` has ended by `agora`: a time already past frees
// nothing anyone could take.
bool HorarioJaPassou(const TVisita &visita, const QDateTime &agora);
