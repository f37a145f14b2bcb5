#include "RotuloElidido.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

TRotuloElidido::TRotuloElidido(QWidget *dono, Qt::TextElideMode corte) : QLabel(dono), FCorte(corte)
{
    setTextFormat(Qt::PlainText);
}

QString TRotuloElidido::TextoVisivel() const
{
    return fontMetrics().elidedText(text(), FCorte, contentsRect().width());
}

QSize TRotuloElidido::minimumSizeHint() const
{
    // Room for the ellipsis alone; the layout gives the rest when it can.
    const QSize dica = QLabel::minimumSizeHint();
    return QSize(std::min(dica.width(), fontMetrics().horizontalAdvance(QStringLiteral("…"))), dica.height());
}

void TRotuloElidido::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    style()->drawItemText(&pintor, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          TextoVisivel(), foregroundRole());
}

bool TRotuloElidido::event(QEvent *evento)
{
    // The whole text as tooltip, only while it is cut.
    if (evento->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto *ajuda = static_cast<QHelpEvent *>(evento);
        if (TextoVisivel() != text())
            QToolTip::showText(ajuda->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(evento);
}
