#pragma once

#include "core/AgendaRegras.h"
#include "core/Margens.h"

#include <QDate>
#include <QPoint>
#include <algorithm>

// Vertical layout of the day grid: one pixel per minute (sixty per hour)
// below a top offset, with the axis running over whole hours. Everything here
// is plain arithmetic so the widget and the tests share it.
class TGradeDia
{
public:
    static constexpr int EsquerdaFaixas = 78;    // the hour labels use x < 78
    static constexpr int MargemDireita = 8;      // bands stop 8 pixels short of the right edge
    static constexpr int AlturaAviso = 20;       // the "Sem expediente neste dia" banner

    TGradeDia() = default;
    // The axis spans the opening hours of `d`, widened to whole hours.
    TGradeDia(const TDisponibilidade &d, const QDate &dia);

    // Widens the axis to whole hours around an appointment drawn on the day;
    // a cancelled one is never drawn and widens nothing.
    void Incluir(const TVisita &visita);
    // Widens the axis to whole hours around [inicio, fim): another
    // professional's hours, in a grid of several columns.
    void IncluirHorario(int inicio, int fim);

    int Inicio() const { return FInicio; }
    int Fim() const { return FFim; }
    bool Expediente() const { return FExpediente; }
    // Room above the first hour: larger on a day without working hours, for the banner.
    int Topo() const { return FExpediente ? 14 : 38; }
    int Y(int minuto) const { return std::clamp(minuto, FInicio, FFim) - FInicio + Topo(); }
    int Altura() const;
    // The second banner of a day without working hours, under the last hour.
    int TopoAvisoInferior() const { return Y(FFim) + 16; }

    // The minute under `ponto` in a paint box `largura` pixels wide, or -1 when
    // the point is on the hour labels, the right margin, above the axis or past its end.
    int MinutoEm(const QPoint &ponto, int largura) const;

private:
    int FInicio = 0;
    int FFim = 0;
    bool FExpediente = false;
};

// Start and end limit of a new appointment fitted into the free time around a
// clicked working minute.
struct TLacuna {
    int Inicio;
    int Limite;

    bool operator==(const TLacuna &) const = default;
};

// `minuto` must be a working minute of `dia` (opening hours, outside the
// break). The start is the minute rounded down to a quarter hour, but never
// before the opening, the end of the break or the end of an earlier
// appointment; the limit is the closing, the start of the break or the start
// of a later appointment. Pending and concluded appointments of the day count,
// shown or not, with the time their margins keep (FaixaOcupada, for a new
// appointment of no service yet at the suggested place); a click in that
// kept time fits the gap on its side. Cancelled ones free their time. The
// first form looks only at `doDia`, the positions of the appointments of
// `dia`; the second finds them in the whole array.
TLacuna AjustarLacuna(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d, const QDate &dia,
                      int minuto, const TMargens &m = {});
TLacuna AjustarLacuna(const TVisitas &visitas, const TDisponibilidade &d, const QDate &dia, int minuto,
                      const TMargens &m = {});

// How many text lines a block `altura` pixels high shows with lines
// `alturaTexto` pixels high: 0, 1 or 2.
int LinhasDoBloco(int altura, int alturaTexto);
