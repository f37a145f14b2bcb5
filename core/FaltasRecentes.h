#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include "IdentidadeCliente.h"

// How many times each client did not come in the last 12 months, keyed by
// ChaveContato, as appointments name clients.
using TFaltas = QHash<QString, int>;

// The first day whose no-shows still count on `hoje`.
QDate InicioDasFaltasRecentes(const QDate &hoje);
int FaltasDe(const TFaltas &faltas, const QString &nome, const QString &telefone);
// " · 2 faltas em 12 meses" after a client's name; empty without no-shows.
QString SufixoFaltas(int faltas);
