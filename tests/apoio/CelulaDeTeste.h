#pragma once

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QStyle>
#include <QtMath>

// The width a column of `vista` needs to show `texto` whole: the text in the
// view's font, and the margin the style leaves on either side of a cell's
// text (the focus frame's, plus one pixel).
inline int LarguraSemCorte(const QAbstractItemView *vista, const QString &texto)
{
    const int margem = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    return qCeil(QFontMetricsF(vista->font()).horizontalAdvance(texto)) + 2 * margem;
}
