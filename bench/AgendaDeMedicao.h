#pragma once

#include "core/AgendaRegras.h"

// The appointment book every figure measures on: twelve 45-minute appointments
// a day from 08:00, starting 1 January 2020, states and places in turn
// (pending, concluded, cancelled; visit, premises). Keys are 0: not stored.
namespace AgendaDeMedicao {

constexpr int PorDia = 12;
const QDate PrimeiroDia(2020, 1, 1);
// The sizes of the figures about one day, whose cost must not follow the
// history's length: the same day's work at both.
constexpr int Tamanhos[] = {50000, 500000};

TVisita Visita(int i);
TVisitas Agenda(int quantidade);
// The same book laid over the `dias` days up to `ultimo`, as a practice's
// years of history up to its bookings ahead: a few appointments a day.
TVisitas AgendaAte(int quantidade, const QDate &ultimo, int dias);

} // namespace AgendaDeMedicao
