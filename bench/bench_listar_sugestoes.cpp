// The appointment editor's free-slot list of one day over a large book held
// in memory, against a floor of one pass over the whole book.
#include "Figuras.h"
#include "AgendaDeMedicao.h"
#include "Medicao.h"
#include "SugestoesHorario.h"

// Prints: listar_sugestoes N=50000 ms=<median> floor_ms=<median> ratio=<r>
void MedirListarSugestoes()
{
    constexpr int TotalVisitas = 50000;
    const TVisitas visitas = AgendaDeMedicao::Agenda(TotalVisitas);
    const TDisponibilidade disponibilidade; // Monday to Friday, 08:00-17:00, break 12:00-13:00
    // A working day in the middle of the book, listed for a new appointment.
    QDate dia = AgendaDeMedicao::PrimeiroDia.addDays(TotalVisitas / AgendaDeMedicao::PorDia / 2);
    while (!DiaUtil(disponibilidade, dia))
        dia = dia.addDays(1);

    volatile qsizetype sumidouro = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            const TSugestoesHorario sugestoes =
                ListarSugestoesHorario(visitas, disponibilidade, dia, QStringLiteral("15"), -1);
            sumidouro = sumidouro + sugestoes.Horarios.size();
        },
        [&] {
            // The least any answer costs: looking once at every appointment of the book.
            qsizetype doDia = 0;
            for (const TVisita &v : visitas)
                doDia += v.Dia == dia && v.Estado != Cancelado;
            sumidouro = sumidouro + doDia;
        });
    Medicao::Imprimir("listar_sugestoes", TotalVisitas, ms, pisoMs);
}
