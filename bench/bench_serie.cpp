// Building and checking the largest series (104 weekly occurrences) in a book
// of 50,000 appointments, as the series dialog does before anything is
// stored: the dates from the rule, then each occurrence against its day's
// appointments, the working hours and the holidays. The floor is a bare pass
// over the appointments of those 104 days.
#include "bench/AgendaDeMedicao.h"
#include "bench/Figuras.h"
#include "bench/Medicao.h"
#include "core/ConferenciaSerie.h"
#include "core/IndiceDias.h"
#include "core/RegraRepeticao.h"

// Prints serie_104 N=<n> ms=<median per series> floor_ms=<median per pass> ratio=<r>
void MedirSerie()
{
    // One series takes tens of microseconds: timed in batches.
    const int Lote = Medicao::Escala(100);
    const int Total = Medicao::Escala(50000);
    const TVisitas visitas = AgendaDeMedicao::Agenda(Total);
    TIndiceDias indice;
    indice.Reconstruir(visitas);
    const TPosicoesDoDia doDia = [&indice](const QDate &dia) { return indice.Posicoes(dia); };
    const TDisponibilidade disponibilidade;
    const QDate inicio = AgendaDeMedicao::PrimeiroDia.addDays(Total / AgendaDeMedicao::PorDia / 2);
    const TRegraRepeticao regra{frSemanal, 1, DiaNoConjunto(inicio.dayOfWeek()), MaximoOcorrencias, {}};
    TVisita modelo;
    modelo.Dia = inicio;
    modelo.Inicio = 9 * 60;
    modelo.Fim = 10 * 60;

    volatile qsizetype sumidouro = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            for (int i = 0; i < Lote; ++i) {
                const TDatasSerie datas = DatasDaSerie(regra, inicio);
                sumidouro = sumidouro + ConferirSerie(visitas, doDia, disponibilidade, modelo, datas.Datas).size();
            }
        },
        [&] {
            for (int i = 0; i < Lote; ++i)
                for (int semana = 0; semana < MaximoOcorrencias; ++semana) {
                    const QDate dia = inicio.addDays(7 * semana);
                    for (const int posicao : indice.Posicoes(dia))
                        sumidouro = sumidouro + (visitas[posicao].Dia == dia && visitas[posicao].Estado != Cancelado);
                }
        });
    Medicao::Imprimir("serie_104", Total, ms / Lote, pisoMs / Lote);
}
