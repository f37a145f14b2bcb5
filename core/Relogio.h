#pragma once

#include <QDate>
#include <QDateTime>

// The program's only source of "today" and "now". Tests fix the clock so that
// anything depending on the current day is repeatable.
namespace Relogio {

QDateTime Agora();
QDate Hoje();

// Makes Agora() return `momento` until Liberar() is called.
void Fixar(const QDateTime &momento);
void Liberar();

} // namespace Relogio
