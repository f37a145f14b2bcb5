#pragma once

#include <QFontMetrics>
#include <QLabel>

// Whether `rotulo` shows its whole text in the room it has: on one line
// within its width or, when it wraps, in lines that fit its height.
inline bool TextoInteiro(const QLabel *rotulo)
{
    const QRect area = rotulo->contentsRect();
    const QFontMetrics medidas = rotulo->fontMetrics();
    if (!rotulo->wordWrap())
        return medidas.horizontalAdvance(rotulo->text()) <= area.width()
               && medidas.height() <= area.height();
    return medidas.boundingRect(area, int(rotulo->alignment()) | Qt::TextWordWrap, rotulo->text()).height()
           <= area.height();
}
