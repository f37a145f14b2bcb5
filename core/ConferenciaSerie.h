#pragma once

#include "core/AgendaRegras.h"
#include "core/Margens.h"
#include "core/RegraRepeticao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <span>

// Each occurrence of a series checked as a single booking is: against the
// book's appointments of its day, the working hours and the national
// holidays, before anything is stored.

enum TSituacaoOcorrencia {
    soLivre,             // can be booked
    soConflito,          // takes time an appointment of the book keeps, or out of the day
    soForaDoExpediente,  // a day off, or outside the hours or across the break
    soFeriado,           // free, but a national holiday or an optional day: a warning only
};

struct TOcorrencia {
    int Numero = 0; // 1-based, in the series' order
    QDate Dia;
    qint32 Inicio = 0;
    qint32 Fim = 0;
    TSituacaoOcorrencia Situacao = soLivre;
    // What the situation is about: the conflict sentence, the holiday's, or
    // the working hours'; empty when free.
    QString Detalhe;

    bool operator==(const TOcorrencia &) const = default;
};

// A series ready to store: its rule and time, and the occurrences chosen to
// book (some skipped, some moved to another time), each with its number
// among the rule's dates.
struct TPedidoSerie {
    TSerie Serie;
    QList<TOcorrencia> Escolhidas;
    // The user agreed to store the chosen occurrences outside the working hours as exceptions.
    bool Excecao = false;
};

// The positions of a day's appointments in the book, as the book's day index gives them.
using TPosicoesDoDia = std::function<TPosicoes(const QDate &)>;

// Checks the series of `modelo` (its time and length, its service and place
// for the margins `m`, its professional, whose hours `d` are) on every day of `dias`, in order, as a single booking
// is checked. The appointment at `ignorar` (one being changed into a series)
// keeps its time free; -1 ignores nothing.
QList<TOcorrencia> ConferirSerie(const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
                                 const TVisita &modelo, const QList<QDate> &dias, int ignorar = -1,
                                 const TMargens &m = {});

// Checks each occurrence at its own day and time, as occurrences that move
// together land: the appointments at `movidas` (ascending: the rows that
// move) keep no time, and an occurrence overlapping an earlier one of the
// list conflicts with it (an appointment of `modelo`, whose service and
// place give the margins `m`).
void SituarOcorrencias(QList<TOcorrencia> &ocorrencias, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                       const TDisponibilidade &d, std::span<const int> movidas, const TVisita &modelo,
                       const TMargens &m = {});

// Whether an occurrence in this situation may be stored: a conflict (or a
// time out of the day) may not, and a time outside the working hours only
// as an exception, approved (`excecao`) where the parameters allow it.
bool OcorrenciaAgendavel(const TOcorrencia &ocorrencia, const TDisponibilidade &d, bool excecao);

// The question asked once before storing the occurrences of `fora`, which
// lie outside the working hours, as exceptions: how many, and each by its
// number, day, time and reason.
QString PerguntaExcecaoSerie(const QList<TOcorrencia> &fora);

// The occurrence moved to the nearest start, before or after its own, that
// the free-slot list of its day offers for its length; unchanged (and
// false) when its day has none.
bool MoverParaHorarioLivre(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                           const TDisponibilidade &d, const TVisita &modelo, const TMargens &m = {},
                           int ignorar = -1);
