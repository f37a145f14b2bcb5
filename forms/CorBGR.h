#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Colours of the system are written as $00BBGGRR: red in the low byte, then
// green, then blue. This is the one place that turns such a value into a QColor.
inline QColor CorBGR(quint32 bgr)
{
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

// Warnings in dialogs and the day's cancellation notice are written in maroon.
inline void TextoMarrom(QWidget *controle)
{
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, CorBGR(0x00000080));
    controle->setPalette(paleta);
}
