// The month calendar's summary and the history's filter over a large book.
#include "bench/AgendaDeMedicao.h"
#include "bench/Figuras.h"
#include "bench/Medicao.h"

#include "core/Calendario.h"
#include "forms/Adm_Historico.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>

namespace {

constexpr int TotalVisitas = 50000;
// The history's figures, up to a busy clinic's years of appointments.
constexpr int TamanhosHistorico[] = {50000, 500000};

// The least any listing costs: looking once at every appointment and keeping its index.
qsizetype PassarPelaAgenda(const TVisitas &visitas)
{
    QList<int> indices;
    for (int i = 0; i < int(visitas.size()); ++i)
        if (visitas[i].Dia.isValid())
            indices.append(i);
    return indices.size();
}

} // namespace

// Prints: resumo_mes N=50000 ms=<median> floor_ms=<median> ratio=<r>
void MedirResumoMes()
{
    const int total = Medicao::Escala(TotalVisitas);
    QList<QDate> datas;
    for (const TVisita &v : AgendaDeMedicao::Agenda(total))
        datas.append(v.Dia);
    const QDate referencia = datas[total / 2];

    volatile qint64 sumidouro = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] { sumidouro = sumidouro + MontarResumoMes(datas, referencia)[20].Quantidade; },
        [&] {
            // One look at every date.
            qint64 soma = 0;
            for (const QDate &data : datas)
                soma += data.toJulianDay();
            sumidouro = sumidouro + soma;
        });
    Medicao::Imprimir("resumo_mes", total, ms, pisoMs);
}

namespace {

// Prints, at each of TamanhosHistorico:
//   filtrar_historico N=...          a change of the from-date that lists every appointment
//   filtrar_historico_30_dias N=...  a change of the search that keeps the default 30 days
// each including the shown list's refill.
void MedirFiltrarHistoricoEm(int total)
{
    const TVisitas visitas = AgendaDeMedicao::Agenda(total);
    const QDate ultimo = visitas.last().Dia;
    TfHistorico historico(nullptr);
    historico.Preparar([&visitas](const QDate &) -> const TVisitas & { return visitas; }, ultimo, {}, false);
    historico.show();
    QApplication::processEvents();

    auto *desde = historico.findChild<QDateEdit *>(QStringLiteral("dtpDesde"));
    auto *ate = historico.findChild<QDateEdit *>(QStringLiteral("dtpAte"));
    auto *busca = historico.findChild<QLineEdit *>(QStringLiteral("edtBusca"));
    volatile qsizetype sumidouro = 0;
    const auto piso = [&] { sumidouro = sumidouro + PassarPelaAgenda(visitas); };

    // Every appointment lies between either from-date and the to-date.
    const QDate antes = AgendaDeMedicao::PrimeiroDia.addDays(-1);
    ate->setDate(ultimo);
    bool alternar = false;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            alternar = !alternar;
            desde->setDate(alternar ? antes : antes.addDays(-1));
            QApplication::processEvents();
        },
        piso);
    Medicao::Imprimir("filtrar_historico", total, ms, pisoMs);

    // Back to the window's first filters: the 30 days up to the last day.
    desde->setDate(ultimo.addDays(-30));
    QApplication::processEvents();
    const auto [ms30, pisoMs30] = Medicao::Comparar(
        [&] {
            // A search of blanks filters nothing, yet lists anew.
            busca->setText(busca->text().isEmpty() ? QStringLiteral(" ") : QString());
            QApplication::processEvents();
        },
        piso);
    Medicao::Imprimir("filtrar_historico_30_dias", total, ms30, pisoMs30);
}

} // namespace

void MedirFiltrarHistorico()
{
    for (const int total : TamanhosHistorico)
        MedirFiltrarHistoricoEm(Medicao::Escala(total));
}
