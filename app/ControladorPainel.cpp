#include "ControladorPainel.h"

#include "Adm_PainelNegocio.h"
#include "Relogio.h"

TControladorPainel::TControladorPainel(TAgenda &agenda, QWidget *dono) : QObject(dono), FAgenda(agenda), FDono(dono)
{
}

void TControladorPainel::Abrir()
{
    TfPainelNegocio painel(FDono);
    painel.Preparar(
        [this](const QDate &desde) -> const TVisitas & {
            FAgenda.Abranger(desde);
            return FAgenda.Visitas();
        },
        Relogio::Hoje());
    painel.exec();
}
