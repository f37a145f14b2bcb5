// Refreshing the shown day (its value, the day list, the calendar marks) and
// painting the grid once, with 50,000 appointments in the book, against the
// same work over an empty book.
#include "Figuras.h"

#include "Agenda.h"
#include "AgendaDeMedicao.h"
#include "DiaAgenda.h"
#include "FonteSegoe.h"
#include "GradeDiaPintura.h"
#include "ListaDia.h"
#include "Medicao.h"
#include "Relogio.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int Quantidade = 50000;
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
        FDiasPendentes = DiasPendentes(FAgenda.Visitas());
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
    TMedicaoAtualizarDia cheia(AgendaDeMedicao::Agenda(Quantidade));
    TMedicaoAtualizarDia vazia({});
    const auto [ms, pisoMs] = Medicao::Comparar([&] { cheia.AtualizarEPintar(); }, [&] { vazia.AtualizarEPintar(); }, 21);
    Medicao::Imprimir("atualizar_dia", Quantidade, ms, pisoMs);
    Relogio::Liberar();
}
