// Refreshing the shown day (its value, the day list, the calendar marks) and
// painting the grid once, with 50,000 and 500,000 appointments in the book,
// against the same work over a book that holds the shown day's twelve
// appointments alone: the floor paints what the figure paints, so the ratio is
// what the rest of the history costs. (The floor was once an empty book, whose
// day shows nothing, so the ratio also counted the day's own blocks.)
#include "bench/Figuras.h"

#include "app/ListaDia.h"
#include "bench/AgendaDeMedicao.h"
#include "bench/Medicao.h"
#include "core/Agenda.h"
#include "core/DiaAgenda.h"
#include "core/Relogio.h"
#include "forms/FonteSegoe.h"
#include "forms/GradeDiaPintura.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int Largura = 880; // the grid's width in the main window
const QDate DiaMostrado(2024, 6, 3); // a Monday, twelve appointments like every other day

class TMedicaoAtualizarDia
{
public:
    explicit TMedicaoAtualizarDia(TVisitas visitas) : FAgenda({})
    {
        TDisponibilidade d;
        d.ExibirConcluidos = true;
        FAgenda.DefinirDisponibilidade(d);
        FAgenda.Carregar(std::move(visitas));
        FAgenda.MostrarDia(DiaMostrado);
    }

    void AtualizarEPintar()
    {
        FAgenda.Atualizar();
        const TDiaAgenda &dia = FAgenda.DoDia();
        FLista.Preencher(FAgenda.Visitas(), dia.Indices);
        FDiasPendentes = FAgenda.DiasPendentes();
        QImage imagem(Largura, dia.Grade.Altura(), QImage::Format_RGB32);
        QPainter pintor(&imagem);
        pintor.setFont(FonteSegoeUI(13));
        PintarDia(pintor, FAgenda, Largura, -1, Qt::white);
    }

private:
    TAgenda FAgenda;
    TListaDia FLista;
    QList<QDate> FDiasPendentes;
};

} // namespace

void MedirAtualizarDia()
{
    Relogio::Fixar(QDateTime(DiaMostrado, QTime(10, 0)));
    TVisitas soODia;
    const int primeira = int(AgendaDeMedicao::PrimeiroDia.daysTo(DiaMostrado)) * AgendaDeMedicao::PorDia;
    for (int i = primeira; i < primeira + AgendaDeMedicao::PorDia; ++i)
        soODia.append(AgendaDeMedicao::Visita(i));
    TMedicaoAtualizarDia piso(soODia);
    for (const int tamanho : AgendaDeMedicao::Tamanhos) {
        const int quantidade = Medicao::Escala(tamanho);
        TMedicaoAtualizarDia cheia(AgendaDeMedicao::Agenda(quantidade));
        const auto [ms, pisoMs] = Medicao::Comparar([&] { cheia.AtualizarEPintar(); }, [&] { piso.AtualizarEPintar(); },
                                                    Medicao::Repeticoes(21));
        Medicao::Imprimir("atualizar_dia", quantidade, ms, pisoMs);
    }
    Relogio::Liberar();
}
