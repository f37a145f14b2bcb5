#include "forms/RotuloElidido.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

TRotuloElidido::TRotuloElidido(QWidget *dono, Qt::TextElideMode corte) : QLabel(dono), FCorte(corte)
{
    setTextFormat(Qt::PlainText);
}

void TRotuloElidido::DefinirTexto(const QString &inicio, const QString &resto)
{
    FInicio = inicio;
    setText(inicio + resto);
}

QString TRotuloElidido::TextoVisivel() const
{
    const int largura = contentsRect().width();
    const QFontMetrics medidas = fontMetrics();
    // A text set since by setText() alone has no head of its own.
    const int sobra = largura - medidas.horizontalAdvance(FInicio);
    if (FInicio.isEmpty() || !text().startsWith(FInicio) || sobra < medidas.horizontalAdvance(QStringLiteral("…")))
        return medidas.elidedText(text(), FCorte, largura);
    return FInicio + medidas.elidedText(text().mid(FInicio.size()), FCorte, sobra);
}

QSize TRotuloElidido::minimumSizeHint() const
{
    // Room for the ellipsis alone; the layout gives the rest when it can.
    const QSize dica = QLabel::minimumSizeHint();
    // std::min keeps a text narrower than the ellipsis from asking for more than it needs; the
    // height stays QLabel's.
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
        // Handled in both cases, so QLabel does not process the tooltip event again.
        return true;
    }
    return QLabel::event(evento);
}
