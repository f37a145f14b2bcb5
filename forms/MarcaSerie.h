#pragma once

#include "core/AgendaRegras.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

// How an appointment that belongs to a series shows it: a circular arrow
// beside it and its place among the series' dates in its hint. The arrow is
// drawn rather than written, so it looks the same whatever font is in use.

// "Série: 3 de 10" among the appointments the series holds, with "(9 de 10
// datas)" after it when some of the rule's dates were skipped; empty for an
// appointment of its own.
QString TextoSerie(const TVinculoSerie &vinculo);

// The arrow in `cor`, as large as fits in `caixa` and centred there.
void DesenharMarcaSerie(QPainter &pintor, const QRectF &caixa, const QColor &cor);

// The arrow as an icon `lado` pixels square: `cor` on a plain row,
// `corSelecionada` on a selected one.
QIcon IconeSerie(int lado, const QColor &cor, const QColor &corSelecionada);
