#include "forms/MarcaSerie.h"

#include "core/RegraRepeticao.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <algorithm>

QString TextoSerie(const TVinculoSerie &vinculo)
{
    if (vinculo.Serie == 0)
        return {};
    if (!PosicaoConhecida(vinculo))
        return QStringLiteral("Série: posição desconhecida");
    QString texto = QStringLiteral("Série: %1 de %2").arg(vinculo.Lugar()).arg(vinculo.DeQuantos());
    if (vinculo.Agendados > 0 && vinculo.Agendados < vinculo.Total && vinculo.Total <= MaximoOcorrencias)
        texto += QStringLiteral(" (%1 de %2 datas)").arg(vinculo.Agendados).arg(vinculo.Total);
    return texto;
}

void DesenharMarcaSerie(QPainter &pintor, const QRectF &caixa, const QColor &cor)
{
    const qreal lado = std::min(caixa.width(), caixa.height());
    if (lado < 4)
        return;
    const QPointF centro = caixa.center();
    const qreal raio = lado * 0.32;
    const qreal traco = std::max(1.0, lado / 8);

    // Clockwise from 60° round to 120°: the gap at the top, where the head points.
    constexpr qreal Comeco = 60, Volta = -300;
    QPainterPath arco;
    const QRectF circulo(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio);
    // Without this move, arcTo would first draw a straight line from the path's origin to the
    // start of the arc.
    arco.arcMoveTo(circulo, Comeco);
    arco.arcTo(circulo, Comeco, Volta);

    // 60 − 300 = −240°, the same place as 120°: half a radius left of the centre and about 0.87 of
    // a radius above it. The sine is subtracted because y grows downwards.
    const qreal fim = qDegreesToRadians(Comeco + Volta);
    const QPointF ponta(centro.x() + raio * qCos(fim), centro.y() - raio * qSin(fim));
    const QPointF rumo(qSin(fim), qCos(fim)); // the clockwise tangent there
    const QPointF normal(-rumo.y(), rumo.x());
    const qreal cabeca = lado * 0.36;
    // The tip lies 0.6 of the head's length beyond the arc's end and the base 0.4 behind it. With
    // a side of 16 the head is 5.76 long and about 6.3 wide.
    const QPolygonF seta{ponta + rumo * cabeca * 0.6, ponta - rumo * cabeca * 0.4 + normal * cabeca * 0.55,
                         ponta - rumo * cabeca * 0.4 - normal * cabeca * 0.55};

    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    // Flat caps end the arc exactly at its angles; other caps would eat into the gap.
    pintor.setPen(QPen(cor, traco, Qt::SolidLine, Qt::FlatCap));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawPath(arco);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(cor);
    pintor.drawPolygon(seta);
    pintor.restore();
}

QIcon IconeSerie(int lado, const QColor &cor, const QColor &corSelecionada)
{
    const auto desenho = [lado](const QColor &tinta) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        DesenharMarcaSerie(pintor, QRectF(0, 0, lado, lado), tinta);
        return imagem;
    };
    QIcon icone;
    icone.addPixmap(desenho(cor), QIcon::Normal);
    icone.addPixmap(desenho(corSelecionada), QIcon::Selected);
    return icone;
}
