#pragma once

#include "core/AgendaRegras.h"
#include "core/Profissional.h"
#include "core/RegraRepeticao.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Appointments as an iCalendar file (RFC 5545) that calendar programs import:
// one event per appointment, its UID taken from the stored key so that a
// second export updates the same event, the times in the America/Sao_Paulo
// zone with that zone's definition included. A series goes as one repeating
// event instead, with its own UID.
struct TOpcoesCalendario {
    QDateTime GeradoEm;            // the DTSTAMP of every event
    QString EnderecoEstabelecimento; // LOCATION of appointments at the premises, when known
    // The series of the appointments that go as one repeating event: the
    // rule's dates without an appointment are left out of it (EXDATE), and
    // an occurrence moved or changed since gets an event of its own in it
    // (RECURRENCE-ID). The caller passes every occurrence of a series named
    // here, or the missing ones read as skipped.
    QList<TSerie> Series = {};
    // Series whose occurrences go alone: each such occurrence is written as
    // that occurrence of its series (the series' UID with a RECURRENCE-ID),
    // so that a calendar holding the series updates it rather than showing a
    // second event. Appointments of a series named in neither list go as
    // events of their own.
    QList<TSerie> SeriesDasOcorrencias = {};
    // The register of professionals: with more than one active, each
    // event's DESCRIPTION opens with the line "Profissional: <name>" of who
    // serves it, text every calendar program shows as it is.
    TProfissionais Profissionais = {};
};

// What a calendar file of `listados` must hold for their series to go whole:
// the series of `series` that some listed appointment belongs to, and the
// listed appointments followed by every other occurrence of those series
// that `livro` holds.
struct TCalendarioComSeries {
    TVisitas Visitas;
    QList<TSerie> Series;
};
TCalendarioComSeries ComSeriesInteiras(const TVisitas &listados, const TVisitas &livro, const QList<TSerie> &series);

// The UID of the event of a stored appointment.
QString UidAtendimento(qint32 id);

// The whole file, UTF-8 with CRLF line ends. Throws ErroAgenda when the time
// zone data is missing.
QByteArray CalendarioIcs(const TVisitas &visitas, const TOpcoesCalendario &opcoes);

// Writes the file atomically; throws ErroAgenda.
void GravarCalendarioIcs(const QString &arquivo, const TVisitas &visitas, const TOpcoesCalendario &opcoes);
