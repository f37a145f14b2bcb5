// The appointment editor's free-slot list of one day, through the book's day
// index, with 50,000 and 500,000 appointments in the book. The floor is a bare
// pass over that day's appointments (finding them in the index and looking once
// at each), which no answer can skip; the figure must stay a small multiple of
// it and the same at both sizes. (It was once a pass over the whole book.)
#include "bench/AgendaDeMedicao.h"
#include "bench/Figuras.h"
#include "bench/Medicao.h"
#include "core/IndiceDias.h"
#include "core/Margens.h"
#include "core/SugestoesHorario.h"

namespace {

// A working day in the middle of a book of `total` appointments, listed for a new appointment.
QDate DiaDoMeio(const TDisponibilidade &disponibilidade, int total)
{
    QDate dia = AgendaDeMedicao::PrimeiroDia.addDays(total / AgendaDeMedicao::PorDia / 2);
    while (!DiaUtil(disponibilidade, dia))
        dia = dia.addDays(1);
    return dia;
}

// The floor, `chamadas` times: the day's appointments found in the index and looked at once each.
void PassarPeloDia(const TVisitas &visitas, const TIndiceDias &indice, const QDate &dia, int chamadas,
                   volatile qsizetype &sumidouro)
{
    for (int i = 0; i < chamadas; ++i) {
        qsizetype livres = 0;
        for (const int posicao : indice.Posicoes(dia))
            livres += visitas[posicao].Dia == dia && visitas[posicao].Estado != Cancelado;
        sumidouro = sumidouro + livres;
    }
}

// The same listing for one of twelve professionals sharing a book of 500,000
// appointments, each of the day's appointments in a column of its own: the
// list must still look at the day's appointments alone, so the floor is the
// same pass over them. Prints:
//   listar_sugestoes N=<n> profissionais=12 calls=<batch> us=<median> floor_us=<median> ratio=<r>
void MedirListarSugestoesDeUmProfissional(int chamadas, const TDisponibilidade &disponibilidade)
{
    constexpr int Profissionais = 12;
    const int total = Medicao::Escala(500000);
    TVisitas visitas = AgendaDeMedicao::Agenda(total);
    for (qsizetype i = 0; i < visitas.size(); ++i)
        visitas[i].IdProfissional = int(i % Profissionais) + 1;
    TIndiceDias indice;
    indice.Reconstruir(visitas);
    const QDate dia = DiaDoMeio(disponibilidade, total);
    const QString duracao = QStringLiteral("15");
    const qint32 profissional = Profissionais / 2;

    volatile qsizetype sumidouro = 0;
    qsizetype listados = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            for (int i = 0; i < chamadas; ++i) {
                const TSugestoesHorario sugestoes =
                    ListarSugestoesHorario(visitas, indice.Posicoes(dia), disponibilidade, dia, duracao, -1, TMargens(),
                                           QString(), taEstabelecimento, profissional);
                listados = sugestoes.Horarios.size();
                sumidouro = sumidouro + listados;
            }
        },
        [&] { PassarPeloDia(visitas, indice, dia, chamadas, sumidouro); });
    Medicao::Exigir(listados > 0, QStringLiteral("a lista do profissional saiu vazia"));
    std::printf("listar_sugestoes N=%d profissionais=%d calls=%d us=%.3f floor_us=%.3f ratio=%.3f\n", total,
                Profissionais, chamadas, ms * 1000.0 / chamadas, pisoMs * 1000.0 / chamadas,
                pisoMs > 0 ? ms / pisoMs : 0.0);
    std::fflush(stdout);
}

} // namespace

// Prints, for each size:
//   listar_sugestoes N=<n> calls=<batch> us=<median> floor_us=<median> ratio=<r>
// then the line of one professional among twelve.
void MedirListarSugestoes()
{
    // One listing takes well under a microsecond: timed in batches long enough
    // (tens of milliseconds) that a tick of the system does not move the median.
    const int Chamadas = Medicao::Escala(200000);
    const TDisponibilidade disponibilidade; // Monday to Friday, 08:00-17:00, break 12:00-13:00
    for (const int tamanho : AgendaDeMedicao::Tamanhos) {
        const int total = Medicao::Escala(tamanho);
        const TVisitas visitas = AgendaDeMedicao::Agenda(total);
        TIndiceDias indice;
        indice.Reconstruir(visitas);
        const QDate dia = DiaDoMeio(disponibilidade, total);
        const QString duracao = QStringLiteral("15");

        volatile qsizetype sumidouro = 0;
        const auto [ms, pisoMs] = Medicao::Comparar(
            [&] {
                for (int i = 0; i < Chamadas; ++i) {
                    const TSugestoesHorario sugestoes =
                        ListarSugestoesHorario(visitas, indice.Posicoes(dia), disponibilidade, dia, duracao, -1);
                    sumidouro = sumidouro + sugestoes.Horarios.size();
                }
            },
            [&] { PassarPeloDia(visitas, indice, dia, Chamadas, sumidouro); });
        Medicao::ImprimirPorChamada("listar_sugestoes", total, Chamadas, ms, pisoMs);
    }
    MedirListarSugestoesDeUmProfissional(Chamadas, disponibilidade);
}

// The same list for a visit with every margin on: each of the book's
// services has a preparation and an interval, and travel applies next to a
// visit. Against the same floor; one listing must stay under a millisecond.
// Prints:
//   listar_sugestoes_margens N=<n> calls=<batch> ms=<median> floor_ms=<median> ratio=<r>
void MedirListarSugestoesMargens()
{
    const int Chamadas = Medicao::Escala(200000);
    const int Total = Medicao::Escala(50000);
    TDisponibilidade disponibilidade;
    disponibilidade.Deslocamento = 20;
    const TVisitas visitas = AgendaDeMedicao::Agenda(Total);
    TServicos servicos;
    for (int k = 0; k < 17; ++k) // every service AgendaDeMedicao books
        servicos.append({.Nome = QStringLiteral("Serviço %1").arg(k), .PreparacaoAntes = 10, .IntervaloDepois = 15});
    const TMargens margens = MargensDe(servicos, disponibilidade);
    TIndiceDias indice;
    indice.Reconstruir(visitas);
    const QDate dia = DiaDoMeio(disponibilidade, Total);
    const QString duracao = QStringLiteral("15");
    const QString servico = servicos.first().Nome;

    volatile qsizetype sumidouro = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            for (int i = 0; i < Chamadas; ++i) {
                const TSugestoesHorario sugestoes = ListarSugestoesHorario(
                    visitas, indice.Posicoes(dia), disponibilidade, dia, duracao, -1, margens, servico, taVisitaExterna, PrimeiroProfissional);
                sumidouro = sumidouro + sugestoes.Horarios.size();
            }
        },
        [&] { PassarPeloDia(visitas, indice, dia, Chamadas, sumidouro); });
    Medicao::ImprimirMsPorChamada("listar_sugestoes_margens", Total, Chamadas, ms, pisoMs);
}
