#include "forms/GradeDiaPintura.h"

#include "forms/CorBGR.h"
#include "forms/MarcaConfirmacao.h"
#include "forms/MarcaSerie.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace {

constexpr int RecuoTexto = 10; // text starts this far right of a band's left edge
constexpr int FolgaDireitaBloco = 5;
constexpr int VaoAposHorario = 12;
constexpr int VaoAntesDaMarca = 6;

void EscreverLinha(QPainter &pintor, const QRect &caixa, const QString &texto)
{
    // One line, centred vertically, cut with an ellipsis; '&' is plain text.
    const QString cabe = pintor.fontMetrics().elidedText(texto, Qt::ElideRight, caixa.width());
    pintor.drawText(caixa, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cabe);
}

// Glyph advances are fractional: rounding down would cut the last letter.
int LarguraTexto(const QPainter &pintor, const QString &texto)
{
    return qCeil(QFontMetricsF(pintor.font()).horizontalAdvance(texto));
}

// Changes the weight only and remembers nothing: whoever turns bold on turns it off again.
void Negrito(QPainter &pintor, bool negrito)
{
    QFont fonte = pintor.font();
    fonte.setBold(negrito);
    pintor.setFont(fonte);
}

} // namespace

TPintorGrade::TPintorGrade(QPainter &pintor, const TGradeDia &grade, int largura, const QColor &corJanela)
    : FPintor(pintor), FGrade(grade), FLargura(largura), FCorJanela(corJanela)
{
    // The pen the text relies on; methods that need another colour save the painter and restore
    // it.
    FPintor.setPen(CorBGR(CoresGrade::Texto));
}

QRect TPintorGrade::Faixa(int inicio, int fim) const
{
    // A QRect made from two points includes both corners, hence the -1: a band ending at 600 and
    // one starting at 600 share no row of pixels.
    return QRect(QPoint(TGradeDia::EsquerdaFaixas, FGrade.Y(inicio)),
                 QPoint(FLargura - TGradeDia::MargemDireita - 1, FGrade.Y(fim) - 1));
}

void TPintorGrade::PintarFundo(const TDisponibilidade &d)
{
    FPintor.fillRect(0, 0, FLargura, FGrade.Altura(), FCorJanela);
    const QColor foraExpediente = CorBGR(CoresGrade::ForaExpediente);
    if (FGrade.Expediente()) {
        // The whole axis is first painted as closed, then the opening hours are laid over it and
        // the break over those. What stays visible of the first colour is the time before opening
        // and after closing.
        PintarFaixa(FGrade.Inicio(), FGrade.Fim(), foraExpediente);
        PintarFaixa(d.Abertura, d.Fechamento, FCorJanela);
        if (d.Pausa)
            PintarFaixa(d.InicioPausa, d.FimPausa, CorBGR(CoresGrade::Pausa), QStringLiteral("Pausa"));
        // The hours come last, or the bands would cover their lines.
        PintarHoras(FCorJanela);
    } else {
        FPintor.fillRect(0, 0, FLargura, FGrade.Altura(), foraExpediente);
        PintarAviso(0);
        PintarAviso(FGrade.TopoAvisoInferior());
        PintarHoras(foraExpediente);
    }
}

void TPintorGrade::PintarFaixa(int inicio, int fim, const QColor &cor, const QString &texto)
{
    // An empty or reversed range, such as opening hours never set, paints nothing.
    if (inicio >= fim)
        return;
    const QRect faixa = Faixa(inicio, fim);
    FPintor.fillRect(faixa, cor);
    if (!texto.isEmpty())
        EscreverLinha(FPintor, faixa.adjusted(RecuoTexto, 0, 0, 0), texto);
}

void TPintorGrade::Hachurar(qint64 inicio, qint64 fim)
{
    // Within the day first: Y() takes an int, and the axis never leaves the day.
    const int de = int(std::clamp<qint64>(inicio, 0, 1440)), ate = int(std::clamp<qint64>(fim, 0, 1440));
    // Also the case of a margin of zero. A visit at minute 10 with hatching from -20 is cut to 0
    // and hatches 0 to 10.
    if (de >= ate)
        return;
    const QRect faixa = Faixa(de, ate);
    // On the light grid a mid tone reads as hatching without hiding the break's band under it.
    FPintor.fillRect(faixa, QBrush(CorBGR(CoresGrade::Margem), Qt::BDiagPattern));
    FPintor.save();
    FPintor.setPen(CorBGR(CoresGrade::Margem));
    FPintor.drawLine(faixa.left(), faixa.top(), faixa.left(), faixa.bottom());
    FPintor.restore();
}

void TPintorGrade::PintarMargens(const TVisita &visita, const TMargens &m)
{
    // Only the parts outside the visit are hatched: 540 to 600 extended to 525 to 610 gives the
    // strips 525 to 540 and 600 to 610.
    const TFaixa estendida = FaixaEstendida(visita, m);
    Hachurar(estendida.Inicio, visita.Inicio);
    Hachurar(visita.Fim, estendida.Fim);
}

void TPintorGrade::PintarAviso(int y)
{
    // This constructor takes a width, not a corner, so there is no -1 here; the right edge still
    // falls on that of Faixa.
    const QRect aviso(TGradeDia::EsquerdaFaixas, y, FLargura - TGradeDia::MargemDireita - TGradeDia::EsquerdaFaixas,
                      TGradeDia::AlturaAviso);
    FPintor.fillRect(aviso, CorBGR(CoresGrade::Pausa));
    Negrito(FPintor, true);
    EscreverLinha(FPintor, aviso.adjusted(RecuoTexto, 0, 0, 0), QStringLiteral("Sem expediente neste dia"));
    Negrito(FPintor, false);
}

void TPintorGrade::PintarHoras(const QColor &fundoRotulo)
{
    // Set before the font is measured, since bold letters are wider.
    Negrito(FPintor, true);
    const QFontMetrics medidas = FPintor.fontMetrics();
    // Both ends are included: an axis from 480 to 1080 gets labels from 8 to 18 hours.
    for (int hora = FGrade.Inicio() / 60; hora <= FGrade.Fim() / 60; ++hora) {
        const int y = FGrade.Y(hora * 60);
        const QString rotulo = FormatarHora(hora * 60);
        // Starting 8 pixels above the line puts the label beside it rather than below. The box is
        // filled first, so the text does not mix with what was painted there.
        const QRect caixa(9, y - 8, LarguraTexto(FPintor, rotulo), medidas.height());
        FPintor.fillRect(caixa, fundoRotulo);
        FPintor.drawText(caixa, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, rotulo);
        FPintor.save();
        FPintor.setPen(CorBGR(CoresGrade::LinhaHora));
        FPintor.drawLine(TGradeDia::EsquerdaFaixas, y, FLargura - TGradeDia::MargemDireita - 1, y);
        FPintor.restore();
    }
    Negrito(FPintor, false);
}

// Paints the fill, then the outline, then as much text as the height allows.
void TPintorGrade::PintarBloco(const TVisita &visita, bool selecionado)
{
    const QRect bloco = Faixa(visita.Inicio, visita.Fim);
    // The state is checked before it serves as an index into the colour table; an unknown one gets
    // a colour of its own.
    if (visita.Inicio < visita.Fim)
        FPintor.fillRect(bloco, CorBGR(EstadoConhecido(visita.Estado) ? CoresGrade::Estado[visita.Estado]
                                                                    : CoresGrade::EstadoDesconhecido));

    FPintor.save();
    FPintor.setBrush(Qt::NoBrush);
    if (selecionado) {
        FPintor.setPen(CorBGR(CoresGrade::ContornoSelecionado));
        FPintor.drawRect(bloco.adjusted(0, 0, -1, -1)); // a 1-pixel pen draws one pixel past the rectangle
    } else {
        FPintor.setPen(CorBGR(CoresGrade::TopoBloco));
        // A line along the top is enough to part this block from one that ends where it starts.
        FPintor.drawLine(bloco.left(), bloco.top(), bloco.right(), bloco.top());
    }
    FPintor.restore();

    const QRect texto = bloco.adjusted(RecuoTexto, 0, -FolgaDireitaBloco, 0);
    const int alturaTexto = FPintor.fontMetrics().height();
    // For any count other than 1 or 2 the block stays without text.
    switch (LinhasDoBloco(texto.height(), alturaTexto)) {
    case 1:
        // The innermost call runs first: the series mark takes the right end, the confirmation
        // mark goes to its left, and the text gets what remains.
        EscreverPrimeiraLinha(visita, MarcarConfirmacao(visita, MarcarSerie(visita, texto)));
        break;
    case 2: {
        // Centres two lines with a gap of 2. With a height of 50 and text of 16, (50 - 32 - 2) / 2
        // leaves 8 above, the second line starts at 26 and 8 remain below.
        const QRect primeira(texto.left(), texto.top() + (texto.height() - 2 * alturaTexto - 2) / 2, texto.width(),
                             alturaTexto);
        EscreverPrimeiraLinha(visita, MarcarConfirmacao(visita, MarcarSerie(visita, primeira)));
        // Placed from `primeira` and not from the shortened line, so the second line has the full
        // width under the marks.
        EscreverSegundaLinha(visita, primeira.translated(0, alturaTexto + 2));
        break;
    }
    default:
        break;
    }
}

QRect TPintorGrade::LugarDaMarca(const QRect &linha) const
{
    const int lado = FPintor.fontMetrics().height();
    // A null rectangle means no room, and the mark is left out in favour of the text. With text 16
    // high, a line of 48 takes one mark, which leaves 26, too little for a second.
    if (linha.width() < 3 * lado)
        return {};
    // right() is the last pixel inside the line, so the +1 makes the square end exactly on it.
    return QRect(linha.right() + 1 - lado, linha.top() + (linha.height() - lado) / 2, lado, lado);
}

// Gives back the part of the line still free for text: unchanged without a series or without room,
// otherwise shorter by the mark and its gap, 16 + 6 = 22 for text 16 high.
QRect TPintorGrade::MarcarSerie(const TVisita &visita, const QRect &linha)
{
    const QRect marca = visita.Serie.Serie == 0 ? QRect() : LugarDaMarca(linha);
    if (marca.isNull())
        return linha;
    DesenharMarcaSerie(FPintor, marca, CorBGR(CoresGrade::Texto));
    return linha.adjusted(0, 0, -(marca.width() + VaoAntesDaMarca), 0);
}

// Works as MarcarSerie does, on the line that one returned.
QRect TPintorGrade::MarcarConfirmacao(const TVisita &visita, const QRect &linha)
{
    const QRect marca = TemMarcaConfirmacao(visita.Confirmacao) ? LugarDaMarca(linha) : QRect();
    if (marca.isNull())
        return linha;
    DesenharMarcaConfirmacao(FPintor, marca, visita.Confirmacao, CorBGR(CoresGrade::Texto));
    return linha.adjusted(0, 0, -(marca.width() + VaoAntesDaMarca), 0);
}

void TPintorGrade::EscreverPrimeiraLinha(const TVisita &visita, const QRect &linha)
{
    Negrito(FPintor, true);
    int x = linha.left();
    // `x` moves on by the width really drawn, so each piece starts where the one before it ended.
    x += EscreverPedaco(FormatarHora(visita.Inicio) + u'–' + FormatarHora(visita.Fim), x, linha, linha.width());
    x += VaoAposHorario;
    // The client's name gets at most two thirds of what is left, so that a long one cannot push
    // the service out: of 300 pixels it takes up to 200.
    x += EscreverPedaco(visita.Cliente, x, linha, (linha.right() + 1 - x) * 2 / 3);
    // Before the service is measured, as its width must be that of the normal weight.
    Negrito(FPintor, false);
    EscreverPedaco(QStringLiteral("  ·  ") + visita.Servico, x, linha, linha.right() + 1 - x);
}

void TPintorGrade::EscreverSegundaLinha(const TVisita &visita, const QRect &linha)
{
    // The place stands alone when there is no telephone, without a leading separator.
    QString texto = LocalAtendimento(visita);
    if (!visita.Telefone.isEmpty())
        texto = visita.Telefone + QStringLiteral(" · ") + texto;
    FPintor.save();
    FPintor.setPen(CorBGR(CoresGrade::SegundaLinha));
    EscreverPedaco(texto, linha.left(), linha, linha.width());
    FPintor.restore();
}

// Draws the text at `x` in at most `maximo` pixels and returns the width taken: 120 pixels of text
// with a limit of 80 are cut with an ellipsis and return 80.
int TPintorGrade::EscreverPedaco(const QString &texto, int x, const QRect &linha, int maximo)
{
    const int largura = std::min(LarguraTexto(FPintor, texto), maximo);
    // `maximo` is zero or negative once earlier pieces have used up the line.
    if (largura <= 0)
        return 0;
    EscreverLinha(FPintor, QRect(x, linha.top(), largura, linha.height()), texto);
    return largura;
}

void PintarDia(QPainter &pintor, const TAgenda &agenda, int largura, int selecionada, const QColor &corJanela)
{
    const TDiaAgenda &dia = agenda.DoDia();
    TPintorGrade pintorGrade(pintor, dia.Grade, largura, corJanela);
    pintorGrade.PintarFundo(agenda.Disponibilidade());
    // The margins of all visits are painted before the first block, so that one visit's hatching
    // never covers its neighbour.
    if (!agenda.Margens().Nulas())
        for (const int indice : dia.Blocos)
            pintorGrade.PintarMargens(agenda.Visitas()[indice], agenda.Margens());
    // `selecionada` is a position among the agenda's visits, not among the day's blocks; a value
    // not in the day outlines nothing.
    for (const int indice : dia.Blocos)
        pintorGrade.PintarBloco(agenda.Visitas()[indice], indice == selecionada);
}

QString DicaDoBloco(const TVisita &visita)
{
    QString texto = FormatarHora(visita.Inicio) + u'–' + FormatarHora(visita.Fim) + QStringLiteral(" · ")
                  + visita.Cliente + u'\n' + visita.Servico + QStringLiteral(" · ") + TextoDoEstado(visita.Estado)
                  + u'\n' + visita.Telefone + u'\n' + LocalAtendimento(visita);
    if (const QString serie = TextoSerie(visita.Serie); !serie.isEmpty())
        texto += u'\n' + serie;
    if (visita.Confirmacao != cfNaoPerguntado)
        texto += QStringLiteral("\nConfirmação: ") + TextoDaConfirmacao(visita.Confirmacao);
    if (visita.PelaInternet)
        texto += QStringLiteral("\nAgendado pela internet");
    return texto;
}

void PintarLegendaGrade(QPainter &pintor, const QWidget &caixa)
{
    struct TItemLegenda {
        const char *texto; // UTF-8
        quint32 cor;
    };
    // These colours are written out here and not taken from CoresGrade, so a change there must be
    // repeated by hand.
    static constexpr TItemLegenda Itens[] = {
        {"Disponível", 0x00FFFFFF},
        {"Agendado", 0x002B84E1},
        {"Concluído", 0x00539341},
        {"Fora do expediente", 0x00808080},
    };

    // Starts from the widget's font and not the painter's. Font and pen are not put back at the
    // end.
    QFont fonte = caixa.font();
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(caixa.palette().color(QPalette::WindowText));

    const int alturaTexto = pintor.fontMetrics().height();
    const int y = (caixa.height() - alturaTexto) / 2;
    const int espaco = pintor.fontMetrics().horizontalAdvance(u' ');
    const int lado = alturaTexto * 3 / 4;

    const QString titulo = QStringLiteral("Legenda de cores:");
    pintor.drawText(QRect(0, y, caixa.width(), alturaTexto), Qt::AlignLeft | Qt::AlignTop, titulo);
    // Measured while the title's bold is still set; from here `x` is the left edge of the next
    // item.
    int x = LarguraTexto(pintor, titulo) + 4 * espaco;

    fonte.setBold(false);
    pintor.setFont(fonte);
    for (const TItemLegenda &item : Itens) {
        const QString texto = QString::fromUtf8(item.texto);
        pintor.save();
        pintor.setPen(CorBGR(0x00C0C0C0));
        pintor.setBrush(CorBGR(item.cor));
        // The outline adds a pixel to each side length, hence lado - 1. With text 16 high the
        // square is 12 and sits 2 below the top of the text.
        pintor.drawRect(x, y + (alturaTexto - lado) / 2, lado - 1, lado - 1);
        pintor.restore();
        x += lado + espaco;
        const int largura = LarguraTexto(pintor, texto);
        pintor.drawText(QRect(x, y, largura, alturaTexto), Qt::AlignLeft | Qt::AlignTop, texto);
        x += largura + 3 * espaco;
    }
}
