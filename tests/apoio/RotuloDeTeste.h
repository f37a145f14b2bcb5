#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocumentFragment>

// The text `rotulo` draws: rich text without its tags; with a buddy, "&"
// marks the shortcut and is not drawn.
inline QString TextoDesenhado(const QLabel *rotulo)
{
    const bool rico = rotulo->textFormat() == Qt::RichText ||
                      (rotulo->textFormat() == Qt::AutoText && Qt::mightBeRichText(rotulo->text()));
    if (rico)
        return QTextDocumentFragment::fromHtml(rotulo->text()).toPlainText();
    QString texto = rotulo->text();
    if (!rotulo->buddy())
        return texto;
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    return texto.replace(u'\x01', u'&');
}

// Whether `rotulo` shows its whole text in the room it has: on one line
// within its width or, when it wraps, in lines that fit its height.
inline bool TextoInteiro(const QLabel *rotulo)
{
    const QRect area = rotulo->contentsRect();
    const QFontMetrics medidas = rotulo->fontMetrics();
    const QString texto = TextoDesenhado(rotulo);
    if (!rotulo->wordWrap())
        return medidas.horizontalAdvance(texto) <= area.width() && medidas.height() <= area.height();
    return medidas.boundingRect(area, int(rotulo->alignment()) | Qt::TextWordWrap, texto).height() <= area.height();
}
