#include "forms/Icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// Each glyph is drawn in a 24 × 24 frame: a tinted rounded square with a
// white figure, so that all images share one look.
using TFigura = std::function<void(QPainter &)>;

QPixmap Desenhar(int lado, const QColor &fundo, const TFigura &figura)
{
    // Maps the 24-unit frame onto the wanted size: 48 pixels give a factor of 2, 16 pixels about
    // 0.67. The pen width is scaled too, so the proportions stay the same.
    const qreal razao = lado / 24.0;
    QPixmap imagem(lado, lado);
    // A new QPixmap holds undefined pixels; without this fill the corners outside the rounded
    // square would not be transparent.
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.scale(razao, razao);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(fundo);
    pintor.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    QPen traco(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pintor.setPen(traco);
    pintor.setBrush(Qt::NoBrush);
    figura(pintor);
    return imagem;
}

QIcon Imagem(const QColor &fundo, const TFigura &figura)
{
    QIcon icone;
    // Each size is drawn anew rather than shrunk from one pixmap, which keeps the strokes crisp;
    // QIcon then picks the size nearest to the request.
    for (int lado : {16, 24, 32, 48})
        icone.addPixmap(Desenhar(lado, fundo, figura));
    return icone;
}

void Mais(QPainter &p)
{
    p.drawLine(QPointF(12, 6.5), QPointF(12, 17.5));
    p.drawLine(QPointF(6.5, 12), QPointF(17.5, 12));
}

void Lapis(QPainter &p)
{
    QPainterPath corpo;
    corpo.moveTo(6.5, 17.5);
    corpo.lineTo(7.2, 14.3);
    corpo.lineTo(14.8, 6.7);
    corpo.lineTo(17.3, 9.2);
    corpo.lineTo(9.7, 16.8);
    corpo.closeSubpath();
    p.drawPath(corpo);
}

void Visto(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(6.5, 12.5), QPointF(10.5, 16.5), QPointF(17.5, 8)}));
}

void Xis(QPainter &p)
{
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
}

void CalendarioComSeta(QPainter &p)
{
    p.drawRoundedRect(QRectF(6, 7, 12, 11), 1.5, 1.5);
    p.drawLine(QPointF(9, 5.5), QPointF(9, 8));
    p.drawLine(QPointF(15, 5.5), QPointF(15, 8));
    // The sheet and its two rings above keep the 2.2 pen; the arrow inside is thinned to 1.6 so
    // that it does not fill the sheet.
    QPen fino = p.pen();
    fino.setWidthF(1.6);
    p.setPen(fino);
    p.drawLine(QPointF(9, 13.5), QPointF(15, 13.5));
    p.drawPolyline(QPolygonF({QPointF(13, 11.5), QPointF(15, 13.5), QPointF(13, 15.5)}));
}

void Porta(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(12, 6.5), QPointF(7, 6.5), QPointF(7, 17.5), QPointF(12, 17.5)}));
    p.drawLine(QPointF(10.5, 12), QPointF(18, 12));
    p.drawPolyline(QPolygonF({QPointF(15, 9), QPointF(18, 12), QPointF(15, 15)}));
}

void Mostrador(QPainter &p)
{
    p.drawEllipse(QPointF(12, 12), 6, 6);
    p.drawPolyline(QPolygonF({QPointF(12, 8.5), QPointF(12, 12), QPointF(14.5, 13.5)}));
}

void Impressora(QPainter &p)
{
    QPen fino = p.pen();
    fino.setWidthF(1.6);
    p.setPen(fino);
    p.drawRect(QRectF(8.5, 5.5, 7, 4));
    p.drawRoundedRect(QRectF(5.5, 9.5, 13, 6.5), 1.5, 1.5);
    // The brush turns white so that the lower sheet, from y 13.5 to 18.5, covers the bottom edge
    // of the body at y 16 and seems to come out of it.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 13.5, 7, 5));
}

void Engrenagem(QPainter &p)
{
    p.drawEllipse(QPointF(12, 12), 3, 3);
    for (int i = 0; i < 8; ++i) {
        // Each tooth starts again from the untransformed frame. Without the save and restore the
        // shifts and turns would add up; as it is, i = 2 means a plain 90° turn about the centre.
        p.save();
        p.translate(12, 12);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, 4.8), QPointF(0, 6.6));
        p.restore();
    }
}

void Interrogacao(QPainter &p)
{
    QPainterPath gancho;
    gancho.moveTo(9, 9.5);
    // The first curve arches from (9, 9.5) to (15, 9.5); the second bends back to the middle at x
    // 12, straight above the dot.
    gancho.cubicTo(9, 6, 15, 6, 15, 9.5);
    gancho.cubicTo(15, 11.5, 12, 11.8, 12, 14);
    p.drawPath(gancho);
    p.setBrush(Qt::white);
    // With the 2.2 pen still on, the dot would grow from a radius of 1.3 to 2.4.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 17.3), 1.3, 1.3);
}

void Disquete(QPainter &p)
{
    QPen fino = p.pen();
    fino.setWidthF(1.6);
    p.setPen(fino);
    p.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
    p.drawRect(QRectF(9, 6, 6, 3.5));
    p.drawRect(QRectF(8.5, 12.5, 7, 5.5));
}

// A person crossed out: the client who did not come.
void PessoaRiscada(QPainter &p)
{
    p.drawEllipse(QPointF(12, 8.6), 2.6, 2.6);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this is the upper half of the ellipse: shoulders ending at y 17.5, the middle of the box.
    p.drawArc(QRectF(7, 13.5, 10, 8), 0, 180 * 16);
    p.drawLine(QPointF(6, 18), QPointF(18, 6));
}

void SetaVoltar(QPainter &p)
{
    p.drawLine(QPointF(17.5, 12), QPointF(7, 12));
    p.drawPolyline(QPolygonF({QPointF(11, 8), QPointF(7, 12), QPointF(11, 16)}));
}

} // namespace

QIcon ImagemAcao(int indice)
{
    switch (indice) {
    case imNovo:
        return Imagem(QColor(46, 157, 91), Mais);
    case imEditar:
        return Imagem(QColor(47, 111, 179), Lapis);
    case imConcluir:
        return Imagem(QColor(38, 135, 96), Visto);
    case imCancelar:
        return Imagem(QColor(192, 57, 43), Xis);
    case imRemarcar:
        return Imagem(QColor(214, 126, 36), CalendarioComSeta);
    case imSair:
        return Imagem(QColor(100, 108, 122), Porta);
    case imHistorico:
        return Imagem(QColor(122, 90, 166), Mostrador);
    case imListagem:
        return Imagem(QColor(70, 98, 120), Impressora);
    case imConfiguracao:
        return Imagem(QColor(88, 104, 122), Engrenagem);
    case imDicas:
        return Imagem(QColor(31, 138, 158), Interrogacao);
    case imFalta:
        return Imagem(QColor(128, 88, 150), PessoaRiscada);
    // Also reached by 9, which TImagemAcao leaves out.
    default:
        return {};
    }
}

// Names are compared exactly, case included. The first one borrows the tool bar's image, so a
// change there shows on the dialog button as well.
QIcon ImagemRecurso(const QString &nome)
{
    if (nome == u"VAREK_CONCLUIR")
        return ImagemAcao(imConcluir);
    if (nome == u"VAREK_SALVAR")
        return Imagem(QColor(47, 111, 179), Disquete);
    if (nome == u"VAREK_VOLTAR_ATENDIMENTO")
        return Imagem(QColor(100, 108, 122), SetaVoltar);
    if (nome == u"VAREK_FECHAR_CADASTRO")
        return Imagem(QColor(100, 108, 122), Xis);
    return {};
}

QIcon IconeVideos()
{
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(Qt::red);
    // Ten pixels high from y 3, which leaves three empty rows above and three below.
    pintor.drawRoundedRect(QRect(0, 3, 16, 10), 2, 2);
    pintor.setBrush(Qt::white);
    pintor.drawPolygon(QPolygon({QPoint(6, 5), QPoint(6, 10), QPoint(11, 8)}));
    // Painting has to be finished before the pixmap is handed to the icon.
    pintor.end();
    return QIcon(imagem);
}
