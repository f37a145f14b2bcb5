// The main window's side of the history: opening it from the menu or from
// the day's cancellation notice, and showing a listed appointment's record
// with the keys that step through the history's list.

#include "Principal.h"

#include "Adm_Historico.h"
#include "AgendaBanco.h"
#include "EsquemaBanco.h"
#include "ExibirMensagem.h"
#include "RegistroAtendimento.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Runs `acao` on a left click (press and release) on the watched labels.
class TCliqueRotulo : public QObject
{
public:
    TCliqueRotulo(QObject *dono, std::function<void()> acao) : QObject(dono), FAcao(std::move(acao)) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(evento);
            const auto *rotulo = static_cast<QWidget *>(objeto);
            if (mouse->button() == Qt::LeftButton && rotulo->rect().contains(mouse->position().toPoint())) {
                FAcao();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> FAcao;
};

} // namespace

void TfPrincipal::ConectarHistorico()
{
    connect(actHistorico, &QAction::triggered, this, &TfPrincipal::AbrirHistorico);
    auto *clique = new TCliqueRotulo(this, [this] { MostrarCanceladosDia(); });
    lblCanceladosDia->installEventFilter(clique);
    lblDataCancelamentos->installEventFilter(clique);
}

void TfPrincipal::AbrirHistorico()
{
    ExibirHistorico(false);
}

void TfPrincipal::MostrarCanceladosDia()
{
    ExibirHistorico(true);
}

void TfPrincipal::ExibirHistorico(bool SomenteCanceladosDoDia)
{
    // The history changes nothing, so the window needs no refresh afterwards;
    // it has the book read the older days its period reaches.
    TfHistorico historico(this);
    historico.MostrarAutoria(BancoNoServidor());
    historico.Preparar(
        [this](const QDate &desde) -> const TVisitas & {
            FAgenda.Abranger(desde);
            return FAgenda.Visitas();
        },
        FAgenda.Dia(), [this, &historico](int indice) { ConsultarRegistro(indice, &historico); },
        SomenteCanceladosDoDia, EnderecoEmpresa(), &CarregarSeries);
    historico.exec();
}

void TfPrincipal::ConsultarRegistro(int indice, TfHistorico *historico)
{
    // Opened from the history, the browsing keys close the record with a
    // step and the history's next selection is shown; from the grid a single
    // record is shown.
    while (indice >= 0 && indice < FAgenda.Visitas().size()) {
        const auto registro = TAgendamentoForm::CreateRegistro(this, FAgenda.Visitas()[indice], true, EnderecoEmpresa(),
                                                               {}, &CarregarSeries);
        if (historico)
            registro->PermitirNavegacao();
        const int passo = registro->exec() == mrTentarNovamente ? registro->PassoConsulta : 0;
        if (passo == 0 || !historico)
            return;
        indice = historico->MoverSelecao(passo);
    }
}
