#pragma once

#include "core/Confirmacao.h"

#include <QColor>
#include <QRectF>

class QPainter;

// How a block shows the client's confirmation: an envelope once a reminder
// went, a tick when confirmed, a cross when refused; nothing when not asked
// or for a code this program does not know. Drawn, not written, so it looks
// the same whatever font is in use.

bool TemMarcaConfirmacao(TConfirmacao confirmacao);
// The mark's colour: dark enough to read on every block colour.
QColor CorMarcaConfirmacao(TConfirmacao confirmacao, const QColor &texto);
void DesenharMarcaConfirmacao(QPainter &pintor, const QRectF &caixa, TConfirmacao confirmacao, const QColor &texto);
