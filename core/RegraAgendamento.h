#pragma once

#include "core/AgendaRegras.h"
#include "core/Margens.h"

#include <QString>

#include <span>

// The one rule a booking goes by, wherever it is proposed (the editor, a
// series, the waiting list's offer, the grid) and wherever it is stored (the
// book's operations, and the store's guard against what every desk
// committed): the times must make sense, the time must not take what the
// day's appointments keep with their margins, and it must fall in the
// working hours, or be saved as an exception where the operational
// parameters allow exceptions. A holiday is a warning only.

enum TCausaRecusa : quint8 {
    crNenhuma,
    crHorarioInvalido,  // no day, or the times are out of the day or in the wrong order
    crConflito,         // takes time an appointment of the day keeps
    crForaDoExpediente, // a day off, or outside the hours or across the break
};

struct TConferenciaHorario {
    TCausaRecusa Causa = crNenhuma;
    // The sentence of the cause: the times', the conflict's (naming the
    // margins in the way) or why the time lies outside the hours; empty
    // when there is none.
    QString Motivo;
    // Outside the hours, what to do about it.
    QString Conselho;
    // Outside the hours: the operational parameters let it be saved as an exception.
    bool ExcecaoPermitida = false;
    // The position of the conflicting appointment; -1 when none.
    int Conflito = -1;
    // The holiday or optional day of the proposal's day; empty on any other day.
    QString Feriado;

    bool Livre() const { return Causa == crNenhuma; }
    // Whether it may be stored, with or without the exception approved.
    bool Aceita(bool excecao) const
    {
        return Causa == crNenhuma || (Causa == crForaDoExpediente && ExcecaoPermitida && excecao);
    }
    // The question to ask before saving it outside the hours.
    bool PedeExcecao() const { return Causa == crForaDoExpediente && ExcecaoPermitida; }
    // The sentence that refuses it when no exception was approved.
    QString Recusa() const;
};

// Checks `proposta` against the appointments at `doDia` (the positions of
// its day in `visitas`), passing over those at `ignorar` (ascending: the
// appointment itself, or every row that moves with it). `guardada` is the
// stored version of the appointment being changed, null for a new one: a
// time that did not change since it was stored (it may lie outside hours
// changed since, or against margins changed since) and a cancelled proposal
// take no new time and pass.
TConferenciaHorario ConferirHorario(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta,
                                    std::span<const int> ignorar, const TDisponibilidade &d, const TMargens &m,
                                    const TVisita *guardada = nullptr);

// Whether `proposta` takes new time: not cancelled, and new, or moved,
// re-timed or taken back from a cancellation since `guardada`.
bool TomaNovoHorario(const TVisita &proposta, const TVisita *guardada);

// The question before saving one appointment outside the hours.
QString PerguntaExcecao(const TConferenciaHorario &conferencia);
// Where the question sends the user to check the routine.
extern const QString ConfiraRotina;
