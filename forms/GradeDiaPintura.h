#pragma once

#include "core/Agenda.h"
#include "core/GradeDia.h"

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

// Colours of the day grid ($00BBGGRR values of the system).
namespace CoresGrade {
constexpr quint32 Texto = 0x00392E22;
constexpr quint32 ForaExpediente = 0x00F5F3F1;
constexpr quint32 Pausa = 0x00EBE7E3;
constexpr quint32 LinhaHora = 0x00D2CBC0;
constexpr quint32 ContornoSelecionado = 0x00906641;
constexpr quint32 TopoBloco = 0x00B8A290;
constexpr quint32 SegundaLinha = 0x005E544A;
constexpr quint32 Margem = 0x00A08770; // the hatching of the time kept around a block
constexpr quint32 Estado[4] = {0x00D5F0FF, 0x00F0FFF1, 0x00DFE3FF, 0x00F2DCE4}; // indexed by a known TEstado
constexpr quint32 EstadoDesconhecido = 0x00E6E6E6;
} // namespace CoresGrade

// Paints one day of the grid on a painter that already holds the window's
// font. The caller paints the background first, then the blocks in the order
// of the appointment array, so that a later block covers an earlier one.
class TPintorGrade
{
public:
    TPintorGrade(QPainter &pintor, const TGradeDia &grade, int largura, const QColor &corJanela);

    // Working hours, break or "no working hours" banners, and the hour marks.
    void PintarFundo(const TDisponibilidade &d);
    void PintarBloco(const TVisita &visita, bool selecionado);
    // The time the appointment keeps before and after its own (FaixaEstendida),
    // hatched; nothing where a margin is 0.
    void PintarMargens(const TVisita &visita, const TMargens &m);

private:
    QRect Faixa(int inicio, int fim) const;
    void PintarFaixa(int inicio, int fim, const QColor &cor, const QString &texto = {});
    void Hachurar(qint64 inicio, qint64 fim);
    void PintarAviso(int y);
    void PintarHoras(const QColor &fundoRotulo);
    // The series mark at the right end of `linha`, for an appointment of a
    // series; gives what is left of the line for the text.
    QRect MarcarSerie(const TVisita &visita, const QRect &linha);
    // The confirmation mark, likewise, left of the series mark.
    QRect MarcarConfirmacao(const TVisita &visita, const QRect &linha);
    // Where a mark goes at the right end of `linha`; null when the line is too short for one.
    QRect LugarDaMarca(const QRect &linha) const;
    void EscreverPrimeiraLinha(const TVisita &visita, const QRect &linha);
    void EscreverSegundaLinha(const TVisita &visita, const QRect &linha);
    // Draws `texto` from `x` in `linha`, at most `maximo` wide; gives the width used.
    int EscreverPedaco(const QString &texto, int x, const QRect &linha, int maximo);

    QPainter &FPintor;
    TGradeDia FGrade;
    int FLargura;
    QColor FCorJanela;
};

// Paints the book's shown day from its value on any paint device, the
// painter holding the font to write with: the background, the margins of
// every block, then the blocks in painting order, the appointment of index
// `selecionada` outlined. A block covers a neighbour's margin, so an
// appointment booked inside it stays readable.
void PintarDia(QPainter &pintor, const TAgenda &agenda, int largura, int selecionada, const QColor &corJanela);

// The hint of an appointment's block, plain text: time, client, service,
// state, telephone and place, and its place in a series when it has one.
QString DicaDoBloco(const TVisita &visita);

// The colour legend strip of the tips dialog, painted over the whole of `caixa`.
void PintarLegendaGrade(QPainter &pintor, const QWidget &caixa);
