#pragma once

#include <QColor>

// Colours of the system are written as $00BBGGRR: red in the low byte, then
// green, then blue. This is the one place that turns such a value into a QColor.
inline QColor CorBGR(quint32 bgr)
{
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}
