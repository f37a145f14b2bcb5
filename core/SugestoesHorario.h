#pragma once

#include "core/AgendaRegras.h"

#include <QString>
#include <QVarLengthArray>

// Free start times of one day for a given duration, as the appointment editor
// lists them. Pure: everything it needs comes in through the arguments.

// One free slot [Inicio, Fim), minutes since midnight; Fim = Inicio + duration.
struct THorarioLivre {
    qint32 Inicio = 0;
    qint32 Fim = 0;

    // "HH:MM - HH:MM", the text of the slot's list entry.
    QString Texto() const;

    bool operator==(const THorarioLivre &) const = default;
};
// Plain data: a list of slots may be sized without constructing each one.
Q_DECLARE_TYPEINFO(THorarioLivre, Q_PRIMITIVE_TYPE);

// A day's free slots, with room inline for a long working day of back-to-back
// 15-minute slots, so that listing a day usually allocates nothing.
using THorariosLivres = QVarLengthArray<THorarioLivre, 48>;

struct TSugestoesHorario {
    // Caption above the list: tells whether starts are on full hours or follow
    // one another.
    QString Legenda;
    // The slots, morning before the break first; empty whenever Mensagem is set.
    THorariosLivres Horarios;
    // Why there is no list (invalid duration, day off, nothing fits); empty
    // exactly when the list is to be shown.
    QString Mensagem;
};

// `duracao` is the duration text as typed (whole minutes, 1 to 1439).
// `ignorar` is the index in `visitas` of the appointment being edited, whose
// own time stays free; -1 ignores nothing. The first form looks only at
// `doDia`, the positions of the appointments of `dia`; the second finds them
// in the whole array. Both list the time of the book's first professional.
TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar);
TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar);

struct TMargens;
// The list for a new appointment of `servico` at `tipo` served by the
// professional `profissional`, with the margins `m` and `d` that
// professional's hours: only that professional's appointments take time, and
// a start is listed exactly when BuscarConflito with the same margins
// finds nothing in its way (Margens.h). The working hours and the break bound
// the appointment's own time only; its margins may reach past them.
TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar, const TMargens &m,
                                          const QString &servico, TTipoAtendimento tipo, qint32 profissional);
