#pragma once

#include "AgendaRegras.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Appointments as an iCalendar file (RFC 5545) that calendar programs import:
// one event per appointment, its UID taken from the stored key so that a
// second export updates the same event, the times in the America/Sao_Paulo
// zone with that zone's definition included.
struct TOpcoesCalendario {
    QDateTime GeradoEm;            // the DTSTAMP of every event
    QString EnderecoEstabelecimento; // LOCATION of appointments at the premises, when known
};

// The UID of the event of a stored appointment.
QString UidAtendimento(qint32 id);

// The whole file, UTF-8 with CRLF line ends. Throws ErroAgenda when the time
// zone data is missing.
QByteArray CalendarioIcs(const TVisitas &visitas, const TOpcoesCalendario &opcoes);

// Writes the file atomically; throws ErroAgenda.
void GravarCalendarioIcs(const QString &arquivo, const TVisitas &visitas, const TOpcoesCalendario &opcoes);
