#pragma once

#include <QColor>
#include <QList>

class QChart;
class QPalette;

// The colours of a chart under the appearance in use: it stands on the field
// colour of the palette, its titles, labels and legend in the text colour
// (which reads there under every appearance), and the bars of each set in
// one of the hues below, taken towards black or white until they stand out
// from the background as marks that are not text must (3:1).

// Hues that colour-blind readers still tell apart, in the order bar sets take them.
const QList<QColor> &TonsDoGrafico();

// Colours `grafico`, already holding its series and axes, for `paleta`. The
// bar sets take `tons` in turn (TonsDoGrafico() when empty).
void ColorirGrafico(QChart *grafico, const QPalette &paleta, const QList<QColor> &tons = {});
