#include "app/ControladorHistorico.h"

#include "app/Empresa.h"
#include "forms/Adm_Historico.h"
#include "forms/ExibirMensagem.h"
#include "forms/RegistroAtendimento.h"
#include "storage/AgendaBanco.h"
#include "storage/EsquemaBanco.h"

TControladorHistorico::TControladorHistorico(TAgenda &agenda, TEmpresa &empresa, QWidget *dono)
    : QObject(dono), FAgenda(agenda), FEmpresa(empresa), FDono(dono)
{
}

void TControladorHistorico::Abrir(bool somenteCanceladosDoDia)
{
    TfHistorico historico(FDono);
    historico.MostrarAutoria(BancoNoServidor());
    historico.DefinirProfissionais(FAgenda.Profissionais());
    historico.Preparar(
        [this](const QDate &desde) -> const TVisitas & {
            FAgenda.Abranger(desde);
            return FAgenda.Visitas();
        },
        FAgenda.Dia(), [this, &historico](int indice) { ConsultarRegistro(indice, &historico); },
        somenteCanceladosDoDia, FEmpresa.Endereco(), &CarregarSeries);
    historico.exec();
}

void TControladorHistorico::ConsultarRegistro(int indice, TfHistorico *historico)
{
    // Opened from the history, the browsing keys close the record with a
    // step and the history's next selection is shown; from the grid a single
    // record is shown.
    while (indice >= 0 && indice < FAgenda.Visitas().size()) {
        const auto registro = TAgendamentoForm::CreateRegistro(FDono, FAgenda.Visitas()[indice], true,
                                                               FEmpresa.Endereco(), {}, &CarregarSeries,
                                                               FAgenda.Profissionais());
        if (historico)
            registro->PermitirNavegacao();
        const int passo = registro->exec() == mrTentarNovamente ? registro->PassoConsulta : 0;
        if (passo == 0 || !historico)
            return;
        indice = historico->MoverSelecao(passo);
    }
}
