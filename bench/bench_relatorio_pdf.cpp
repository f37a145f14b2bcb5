// The day listing of a day with 500 appointments: written to PDF (both
// passes) and laid out alone, each against the same work for an empty day.
#include "bench/Figuras.h"

#include "app/ListaDia.h"
#include "bench/AgendaDeMedicao.h"
#include "bench/Medicao.h"
#include "forms/Rel_AgendaDia.h"

#include <QBuffer>
#include <QPdfWriter>

namespace {

constexpr int Quantidade = 500;
const QDate Dia(2026, 12, 15);

void PreencherRelatorio(TfRelAgendaDia &relatorio, int quantidade)
{
    QList<int> indices;
    for (int i = 0; i < quantidade; ++i)
        indices << i;
    TListaDia lista;
    lista.Preencher(AgendaDeMedicao::Agenda(quantidade), indices);
    relatorio.Carregar(Dia, lista);
    relatorio.ConfigurarEmpresa(QStringLiteral("Salão Bela"), QStringLiteral("Rua das Flores, 12"),
                                QStringLiteral("(11) 5555-1234"));
}

void EscreverPdf(TfRelAgendaDia &relatorio)
{
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&saida);
    relatorio.Gerar(pdf);
}

} // namespace

// Prints: relatorio_pdf N=500 ... and relatorio_diagramar N=500 ...
void MedirRelatorioPdf()
{
    const int quantidade = Medicao::Escala(Quantidade);
    TfRelAgendaDia cheio, vazio;
    PreencherRelatorio(cheio, quantidade);
    PreencherRelatorio(vazio, 0);

    const auto [ms, pisoMs] = Medicao::Comparar([&] { EscreverPdf(cheio); }, [&] { EscreverPdf(vazio); });
    Medicao::Imprimir("relatorio_pdf", quantidade, ms, pisoMs);

    volatile int sumidouro = 0;
    const auto [msDiagrama, pisoDiagrama] =
        Medicao::Comparar([&] { sumidouro = sumidouro + cheio.Diagramar().Paginas; },
                          [&] { sumidouro = sumidouro + vazio.Diagramar().Paginas; }, Medicao::Repeticoes(11));
    Medicao::Imprimir("relatorio_diagramar", quantidade, msDiagrama, pisoDiagrama);
}
