#pragma once

#include "core/AgendaRegras.h"

#include <optional>

class TConexao;

// The booking rule (RegraAgendamento) inside the writing transaction. A new,
// moved or re-timed appointment that takes time waits for every other writer
// of its day on the day's lock row, then is checked by the book's own rule
// against the day's appointments as committed by every desk and as this save
// wrote them (the check comes once every row of the save is written), with the
// services' margins, the travel time and the hours as stored: what the rule
// refuses refuses the whole save with ErroAgendaDesatualizada and the editor's
// own sentence. Rows whose day and time did not change (a conclusion, a
// cancellation, a new service record) are written without the check, as the
// book allows them.
void GuardarHorario(TConexao &conexao, const TVisita &atual, const std::optional<TVisita> *guardado);

// The statements that take the lock row of the day `:DIA` and professional
// `:PROFISSIONAL` for the rest of the transaction, creating the row the first
// time that column of the day is booked (in a transaction of its own, so that
// two writers creating it at once do not fail each other: the second finds it
// there). PSQL, for the body of a block or of a procedure with a DATE
// variable DIA and an INTEGER variable PROFISSIONAL: the desks' guard and the
// booking page's procedure wait for each other on the same row.
extern const QString TravaDoDiaPsql;
