#pragma once

#include "core/Agenda.h"

#include <QDate>
#include <QString>

// Has the book read the appointments of `dia` (the windows that go to any
// day call it first); the sentence telling why it could not, or empty.
QString AbrangerDia(TAgenda &agenda, const QDate &dia);
