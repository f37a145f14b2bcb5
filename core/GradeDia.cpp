/*
 * Lays a day out on a vertical axis, turns a clicked point back into a minute, and fits a new
 * appointment between its neighbours. The axis starts from the opening hours and only ever grows
 * as appointments are included, so their order does not matter, but they must all be in before
 * heights or hits are asked for.
 */
#include "GradeDia.h"

#include <algorithm>

namespace {

// The axis never leaves the day, whatever a damaged file holds for the
// opening hours or an appointment's times.
int NoDia(int minuto)
{
    return std::clamp(minuto, 0, 1440);
}

int HoraAbaixo(int minuto)
{
    return NoDia(minuto) / 60 * 60;
}

int HoraAcima(int minuto)
{
    // Adding 59 rounds up: 1081 becomes 1140, while 1080 stays.
    return (NoDia(minuto) + 59) / 60 * 60;
}

} // namespace

TGradeDia::TGradeDia(const TDisponibilidade &d, const QDate &dia)
    : FInicio(HoraAbaixo(d.Abertura)), FFim(HoraAcima(d.Fechamento)), FExpediente(DiaUtil(d, dia))
{
}

void TGradeDia::Incluir(const TVisita &visita)
{
    if (visita.Estado == Cancelado)
        return;
    FInicio = std::min(FInicio, HoraAbaixo(visita.Inicio));
    FFim = std::max(FFim, HoraAcima(visita.Fim));
}

int TGradeDia::Altura() const
{
    // The lower banner starts 16 pixels under the axis and is 20 high, so it needs 36 of the 22 +
    // 24 pixels left there.
    const int altura = Topo() + (FFim - FInicio) + 22;
    return FExpediente ? altura : altura + 24;
}

int TGradeDia::MinutoEm(const QPoint &ponto, int largura) const
{
    if (ponto.x() < EsquerdaFaixas || ponto.x() >= largura - MargemDireita || ponto.y() < Topo())
        return -1;
    // With working hours and an axis from 480, y = 104 gives 104 - 14 + 480 = 570, or 9:30.
    const int minuto = ponto.y() - Topo() + FInicio;
    return minuto < FFim ? minuto : -1;
}

TLacuna AjustarLacuna(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d, const QDate &dia,
                      int minuto)
{
    TLacuna lacuna{std::max(d.Abertura, minuto / 15 * 15), d.Fechamento};
    if (d.Pausa) {
        // The break splits the day: a click before it is limited by its start, a later one cannot
        // start before its end.
        if (minuto < d.FimPausa)
            lacuna.Limite = d.InicioPausa;
        else
            lacuna.Inicio = std::max(lacuna.Inicio, d.FimPausa);
    }
    for (const int i : doDia) {
        const TVisita &v = visitas[i];
        if (v.Dia != dia || v.Estado == Cancelado)
            continue;
        // For minute 640, a neighbour at 540–635 moves the start from 630 to 635, and one at
        // 700–760 lowers the limit to 700.
        if (v.Fim > minuto) {
            if (v.Inicio > minuto)
                lacuna.Limite = std::min(lacuna.Limite, v.Inicio);
        } else {
            lacuna.Inicio = std::max(lacuna.Inicio, v.Fim);
        }
    }
    return lacuna;
}

TLacuna AjustarLacuna(const TVisitas &visitas, const TDisponibilidade &d, const QDate &dia, int minuto)
{
    return AjustarLacuna(visitas, PosicoesDoDia(visitas, dia), d, dia, minuto);
}

int LinhasDoBloco(int altura, int alturaTexto)
{
    if (altura < alturaTexto)
        return 0;
    // Two lines need 4 spare pixels: with 15-pixel text, 34 shows two and 33 one.
    return altura < 2 * alturaTexto + 4 ? 1 : 2;
}
