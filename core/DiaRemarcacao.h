#pragma once

#include "core/AgendaRegras.h"

#include <QDate>

// The day a rescheduling proposes for an appointment of `dia`: a past
// appointment moves to the first working day from `hoje` on, a future one to
// the first working day after its own day. With no working day set at all,
// the appointment's own day.
QDate DiaDaRemarcacao(const TDisponibilidade &d, const QDate &dia, const QDate &hoje);
