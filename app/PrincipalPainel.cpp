// The main window's business panel: the Administrativo menu item, and the
// book read back to the panel's first month before the figures are made.
#include "Principal.h"

#include "Adm_PainelNegocio.h"
#include "EsquemaBanco.h"
#include "Relogio.h"

#include <QAction>
#include <QMenu>

void TfPrincipal::CriarMenuPainel(QMenu *menu)
{
    mnuPainelNegocio = menu->addAction(QStringLiteral("Painel do negócio"), this, &TfPrincipal::AbrirPainel);
    mnuPainelNegocio->setObjectName(QStringLiteral("mnuPainelNegocio"));
    mnuPainelNegocio->setEnabled(BancoAberto());
}

void TfPrincipal::AbrirPainel()
{
    // The panel changes nothing; the older days it reaches stay in the book,
    // appended, as the history leaves them.
    TfPainelNegocio painel(this);
    painel.Preparar(
        [this](const QDate &desde) -> const TVisitas & {
            FAgenda.Abranger(desde);
            return FAgenda.Visitas();
        },
        Relogio::Hoje());
    painel.exec();
}
