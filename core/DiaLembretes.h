#pragma once

#include "core/AgendaRegras.h"

#include <QDate>

// The day the reminders window opens on: reminders go out the day before,
// so the next working day after `hoje`; with no working day set at all,
// tomorrow.
QDate DiaDosLembretes(const TDisponibilidade &d, const QDate &hoje);
