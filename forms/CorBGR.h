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

// Warnings in dialogs and the day's cancellation notice are written in
// maroon. On the dark styles maroon all but vanishes into the background, so
// there the same red is lightened to a salmon.
inline void TextoMarrom(QWidget *controle)
{
    QPalette paleta = controle->palette();
    const bool fundoEscuro = paleta.color(QPalette::Window).lightness() < 128;
    paleta.setColor(QPalette::WindowText, CorBGR(fundoEscuro ? 0x009AA3FF : 0x00000080));
    controle->setPalette(paleta);
}
