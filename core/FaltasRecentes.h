#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include "core/AgendaRegras.h"
#include "core/IdentidadeCliente.h"

// How many times each client did not come in the last 12 months: rows linked
// to a register entry under ChaveFaltasCliente, the others under ChaveContato.
using TFaltas = QHash<QString, int>;

QString ChaveFaltasCliente(qint32 idCliente);

// The first day whose no-shows still count on `hoje`.
QDate InicioDasFaltasRecentes(const QDate &hoje);
// A register entry's no-shows: those linked to it, and the unlinked ones
// naming it (a one-off contact has no key and only the latter).
int FaltasDe(const TFaltas &faltas, const TCliente &cliente);
// " · 2 faltas em 12 meses" after a client's name; empty without no-shows.
QString SufixoFaltas(int faltas);
