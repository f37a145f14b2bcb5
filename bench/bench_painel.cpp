// The business panel's figures over a large book.
#include "bench/AgendaDeMedicao.h"
#include "bench/Figuras.h"
#include "bench/Medicao.h"

#include "core/PainelNegocio.h"

namespace {

constexpr int TotalVisitas = 50000;

} // namespace

// Prints: painel N=50000 ms=<median> floor_ms=<median> ratio=<r>
void MedirPainel()
{
    const int total = Medicao::Escala(TotalVisitas);
    TVisitas visitas = AgendaDeMedicao::Agenda(total);
    // Amounts on most concluded appointments, and reasons of a few kinds.
    for (int i = 0; i < visitas.size(); ++i) {
        TVisita &v = visitas[i];
        if (v.Estado == Concluido && i % 5 != 0)
            v.Pagamento = {.Registrado = true, .Valor = 800000 + (i % 9) * 50000, .Forma = fpPix};
        if (v.Estado == Cancelado)
            v.MotivoCancelamento = QStringLiteral("Motivo %1").arg(i % 13);
    }
    // The last month of the book and the 12 before it.
    const QDate mes = visitas.last().Dia;

    volatile qint64 sumidouro = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] { sumidouro = sumidouro + MontarPainel(visitas, mes).Receita; },
        [&] {
            // One look at every appointment's day.
            qint64 soma = 0;
            for (const TVisita &v : visitas)
                soma += v.Dia.toJulianDay();
            sumidouro = sumidouro + soma;
        });
    Medicao::Imprimir("painel", total, ms, pisoMs);
}
