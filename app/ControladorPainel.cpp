#include "app/ControladorPainel.h"

#include "core/Relogio.h"
#include "forms/Adm_PainelNegocio.h"

TControladorPainel::TControladorPainel(TAgenda &agenda, QWidget *dono) : QObject(dono), FAgenda(agenda), FDono(dono)
{
}

void TControladorPainel::Abrir()
{
    TfPainelNegocio painel(FDono);
    painel.DefinirProfissionais(FAgenda.Profissionais());
    painel.Preparar(
        [this](const QDate &desde) -> const TVisitas & {
            FAgenda.Abranger(desde);
            return FAgenda.Visitas();
        },
        Relogio::Hoje());
    painel.exec();
}
