#include "forms/LarguraDeColuna.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QtMath>

#include <algorithm>

int LarguraParaAmostra(const QAbstractItemView *vista, const QHeaderView *cabecalho, int coluna, const QString &amostra,
                       int largura)
{
    return LarguraParaAmostra(vista, cabecalho, coluna, amostra, largura, vista->font());
}

int LarguraParaAmostra(const QAbstractItemView *vista, const QHeaderView *cabecalho, int coluna, const QString &amostra,
                       int largura, const QFont &fonte)
{
    // An item view leaves the focus frame's margin and one pixel more on
    // either side of a cell's text; the grid line takes one pixel of the cell.
    const int margem = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    const int celula = qCeil(QFontMetricsF(fonte).horizontalAdvance(amostra)) + 2 * margem + 1;
    return std::max({largura, celula, cabecalho->sectionSizeHint(coluna)});
}
