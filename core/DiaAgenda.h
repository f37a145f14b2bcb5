#pragma once

#include "AgendaRegras.h"

#include <QDate>
#include <QList>

// Which appointments the main window shows for a day, and in what order.

// An appointment of `dia` is shown; a concluded one only while it is recent
// enough counted from `hoje` (the current date, not the shown day).
bool AtendimentoVisivel(const TVisita &visita, const QDate &dia, const TDisponibilidade &d, const QDate &hoje);

// Indexes of the appointments shown on `dia`, by start; equal starts keep
// their order in the array.
QList<int> IndicesDoDia(const TVisitas &visitas, const QDate &dia, const TDisponibilidade &d, const QDate &hoje);

// The day of every pending appointment, once per appointment.
QList<QDate> DiasPendentes(const TVisitas &visitas);
