#include "core/GradeDia.h"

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
    if (visita.Estado != Cancelado)
        IncluirHorario(visita.Inicio, visita.Fim);
}

void TGradeDia::IncluirHorario(int inicio, int fim)
{
    FInicio = std::min(FInicio, HoraAbaixo(inicio));
    FFim = std::max(FFim, HoraAcima(fim));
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
                      int minuto, const TMargens &m)
{
    // `desde` is where the gap opens; the start is the click's quarter hour
    // within it.
    qint64 desde = d.Abertura;
    qint64 limite = d.Fechamento;
    if (d.Pausa) {
        if (minuto < d.FimPausa)
            limite = d.InicioPausa;
        else
            desde = std::max<qint64>(desde, d.FimPausa);
    }
    // The new appointment's service is not chosen yet: the others' margins
    // and the travel to the suggested place are what the gap must leave.
    const TTipoAtendimento tipo = TipoSugerido(d);
    for (const int i : doDia) {
        const TVisita &v = visitas[i];
        if (v.Dia != dia || v.Estado == Cancelado)
            continue;
        const TFaixa faixa = FaixaOcupada(v, m, QString(), tipo);
        // A click in the time kept before an appointment fits the gap before
        // that time; one in the time kept after it, the gap after.
        if (faixa.Fim <= minuto || (faixa.Inicio <= minuto && minuto >= v.Inicio))
            desde = std::max(desde, faixa.Fim);
        else
            limite = std::min(limite, faixa.Inicio);
    }
    const qint64 clique = std::max<qint64>(desde, minuto / 15 * 15);
    return {int(clique < limite ? clique : desde), int(limite)};
}

TLacuna AjustarLacuna(const TVisitas &visitas, const TDisponibilidade &d, const QDate &dia, int minuto,
                      const TMargens &m)
{
    return AjustarLacuna(visitas, PosicoesDoDia(visitas, dia), d, dia, minuto, m);
}

int LinhasDoBloco(int altura, int alturaTexto)
{
    if (altura < alturaTexto)
        return 0;
    // Two lines need 4 spare pixels: with 15-pixel text, 34 shows two and 33 one.
    return altura < 2 * alturaTexto + 4 ? 1 : 2;
}
