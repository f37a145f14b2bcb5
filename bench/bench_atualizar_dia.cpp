// Refreshing the shown day (day list, notice, grid span, calendar marks) and
// painting the grid once, with 50,000 appointments in memory, against the
// same work over an empty array.
#include "Figuras.h"

#include "AgendaDeMedicao.h"
#include "CaixaPintura.h"
#include "Medicao.h"
#include "Principal.h"
#include "Relogio.h"

#include <QImage>

namespace {

constexpr int Quantidade = 50000;
const QDate DiaMostrado(2024, 6, 3); // a Monday, twelve appointments like every other day

} // namespace

class TMedicaoAtualizarDia
{
public:
    explicit TMedicaoAtualizarDia(TVisitas visitas)
    {
        FJanela.Visitas = std::move(visitas);
        FJanela.FDataAgenda = DiaMostrado;
        FJanela.Disponibilidade.ExibirConcluidos = true;
        FJanela.show();
        FJanela.Atualizar();
        FImagem = QImage(FJanela.Quadro->size(), QImage::Format_RGB32);
    }

    void AtualizarEPintar()
    {
        FJanela.Atualizar();
        FJanela.Quadro->render(&FImagem);
    }

private:
    TfPrincipal FJanela;
    QImage FImagem;
};

void MedirAtualizarDia()
{
    Relogio::Fixar(QDateTime(DiaMostrado, QTime(10, 0)));
    TMedicaoAtualizarDia cheia(AgendaDeMedicao::Agenda(Quantidade));
    TMedicaoAtualizarDia vazia({});
    const auto [ms, pisoMs] = Medicao::Comparar([&] { cheia.AtualizarEPintar(); }, [&] { vazia.AtualizarEPintar(); }, 21);
    Medicao::Imprimir("atualizar_dia", Quantidade, ms, pisoMs);
    Relogio::Liberar();
}
