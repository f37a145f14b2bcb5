// The main window with the book on a server: which server, whether the live
// link is up, what the other desks commit, brought into the book, and the
// items the reception's role cannot use.
#include "Principal.h"

#include "AcompanhamentoMudancas.h"
#include "DM_Base.h"
#include "EsquemaBanco.h"
#include "RotuloElidido.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

TfPrincipal::~TfPrincipal() = default;

void TfPrincipal::AcompanharServidor()
{
    if (!BancoNoServidor())
        return;
    // The link's state first: a long database path gives way at the end.
    pnlStatusServidor = new TRotuloElidido(statusBar());
    pnlStatusServidor->setObjectName(QStringLiteral("pnlStatusServidor"));
    statusBar()->addPermanentWidget(pnlStatusServidor, 1);
    ExibirLigacao(false);
    FAcompanhamento = std::make_unique<TAcompanhamentoMudancas>(
        [this](const TMudancas &mudancas) { ReceberMudancas(mudancas); },
        [this](bool aoVivo) { ExibirLigacao(aoVivo); });
    // A window open over the book may hold one of its appointments: the news
    // wait until it closes (the main window is then activated again).
    FAcompanhamento->DefinirEspera([] { return QApplication::activeModalWidget() != nullptr; });
    FAcompanhamento->Iniciar();
}

void TfPrincipal::RestringirRecepcao()
{
    if (!AcessoDeRecepcao())
        return;
    // The engine refuses these to the reception's role anyway; the menu says
    // so before the user tries.
    const QString dica = QStringLiteral("Só o dono da agenda pode usar este item.");
    for (QAction *item : {actConfiguracao, actParametrosOperacionais, mnuDadosEmpresa, mnuBackup, mnuPastaBackup,
                          mnuAparencia->menuAction()}) {
        item->setEnabled(false);
        item->setToolTip(dica);
        item->setStatusTip(dica);
    }
}

void TfPrincipal::ReceberMudancas(const TMudancas &mudancas)
{
    bool mudou = false;
    // A service's margins change the free time as the parameters do.
    if (mudancas.Parametros || mudancas.Servicos) {
        LerConfiguracao();
        mudou = true;
    }
    if (!mudancas.Dias.isEmpty())
        mudou = FAgenda.Renovar(mudancas.Dias) || mudou;
    if (mudou)
        Atualizar();
}

void TfPrincipal::ExibirLigacao(bool aoVivo)
{
    const QString servidor = QStringLiteral("Servidor: %1").arg(DM_Base().Servidor()->Descricao());
    pnlStatusServidor->setText((aoVivo ? QStringLiteral("Ao vivo · ") : QStringLiteral("Sem ligação ao vivo · ")) +
                               servidor);
    pnlStatusServidor->setToolTip(
        servidor + u'\n' +
        (aoVivo ? QStringLiteral("O que os outros computadores gravam aparece aqui assim que é gravado.")
                : QStringLiteral("A ligação ao vivo com o servidor caiu: a agenda é conferida a cada 30 segundos "
                                 "e sempre que esta janela volta ao primeiro plano.")));
}

void TfPrincipal::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && FAcompanhamento)
        FAcompanhamento->Verificar();
}
