// The main window's record of data processing: the Administrativo menu item
// and its window.
#include "Principal.h"

#include "Adm_RegistroTratamento.h"
#include "EsquemaBanco.h"
#include "RegistroTratamentoBanco.h"

#include <QAction>
#include <QMenu>

void TfPrincipal::CriarMenuRegistroTratamento(QMenu *menu)
{
    mnuRegistroTratamento =
        menu->addAction(QStringLiteral("Registro de tratamento de dados"), this, &TfPrincipal::AbrirRegistroTratamento);
    mnuRegistroTratamento->setObjectName(QStringLiteral("mnuRegistroTratamento"));
    // Decided once, when the menu is built: without an open database there is no record to read.
    mnuRegistroTratamento->setEnabled(BancoAberto());
}

void TfPrincipal::AbrirRegistroTratamento()
{
    TRegistroTratamento linhas;
    // The rows are read before the window is created, so a failed read ends in Relatar's message
    // and no empty window appears.
    if (!Relatar([&] { linhas = CarregarRegistroTratamento(); },
                 QStringLiteral("Não foi possível ler o registro de tratamento de dados. ")))
        return;
    TfRegistroTratamento janela(this, std::move(linhas));
    janela.exec();
}
