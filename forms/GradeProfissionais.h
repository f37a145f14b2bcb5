#pragma once

#include "core/Agenda.h"
#include "core/ColunasGrade.h"

#include <QColor>

class QPainter;

// Paints the shown day of several professionals (ColunasGrade): the hour
// labels once, then each column as the one-column grid paints a day, with
// that professional's hours, break, day off and blocks, under a header with
// the name and a stripe of the professional's colour.
void PintarColunas(QPainter &pintor, const TAgenda &agenda, const TColunasGrade &colunas, int selecionada,
                   const QColor &corJanela);
