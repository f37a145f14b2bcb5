#include "forms/MarcaConfirmacao.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor VerdeConfirmado(0x1B, 0x6B, 0x2C);
const QColor VermelhoRecusado(0xA3, 0x16, 0x16);

} // namespace

// This list has to agree with the cases drawn in DesenharMarcaConfirmacao: a state added only here
// would count as marked yet paint nothing.
bool TemMarcaConfirmacao(TConfirmacao confirmacao)
{
    return confirmacao == cfLembreteEnviado || confirmacao == cfConfirmado || confirmacao == cfRecusado;
}

QColor CorMarcaConfirmacao(TConfirmacao confirmacao, const QColor &texto)
{
    switch (confirmacao) {
    case cfConfirmado:
        return VerdeConfirmado;
    case cfRecusado:
        return VermelhoRecusado;
    // The envelope is neutral and takes the colour of the text beside it.
    default:
        return texto;
    }
}

void DesenharMarcaConfirmacao(QPainter &pintor, const QRectF &caixa, TConfirmacao confirmacao, const QColor &texto)
{
    const qreal lado = std::min(caixa.width(), caixa.height());
    if (lado < 4 || !TemMarcaConfirmacao(confirmacao))
        return;
    // The largest square centred in the box, so a wide box does not stretch the figure.
    const QRectF q(caixa.center().x() - lado / 2, caixa.center().y() - lado / 2, lado, lado);
    // An eighth of the side but at least 1: a side of 16 gives 2, a side of 6 gives 1 instead of
    // 0.75.
    const qreal traco = std::max(1.0, lado / 8);
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(CorMarcaConfirmacao(confirmacao, texto), traco, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pintor.setBrush(Qt::NoBrush);
    // Turns fractions of the square into painter coordinates; (0.5, 0.5) is its centre, and y
    // grows downwards.
    auto ponto = [&q](qreal x, qreal y) { return QPointF(q.left() + x * q.width(), q.top() + y * q.height()); };
    switch (confirmacao) {
    case cfLembreteEnviado: {
        const QRectF envelope(ponto(0.12, 0.25), ponto(0.88, 0.75));
        pintor.drawRect(envelope);
        pintor.drawPolyline(QPolygonF{envelope.topLeft(), ponto(0.5, 0.52), envelope.topRight()});
        break;
    }
    case cfConfirmado:
        pintor.drawPolyline(QPolygonF{ponto(0.16, 0.52), ponto(0.40, 0.76), ponto(0.86, 0.24)});
        break;
    case cfRecusado:
        pintor.drawLine(ponto(0.22, 0.22), ponto(0.78, 0.78));
        pintor.drawLine(ponto(0.78, 0.22), ponto(0.22, 0.78));
        break;
    default:
        break;
    }
    pintor.restore();
}
