#pragma once

#include <QColor>

// Legibility of a text colour on a background, by the WCAG contrast ratio:
// from 1 (same luminance) to 21 (black on white); 4.5 reads as body text.
double Contraste(const QColor &texto, const QColor &fundo);

// The colour of an input field's hint: the text colour faded towards the
// field's background, so it reads as a hint beside typed text, but no further
// than still reads at 4.5:1 on that background.
QColor CorDaDica(const QColor &texto, const QColor &fundo);

// `cor` where it reads (4.5:1, or `minimo`: 3 for marks that are not text) on
// `fundo`; otherwise the same hue taken towards black or white, whichever
// reads with the smaller change.
QColor CorLegivel(const QColor &cor, const QColor &fundo, double minimo = 4.5);
