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
    // The link's state first and the database last: a long address gives
    // way in the middle, and the tooltip holds the whole of it.
    // The fixed panels keep only their text's width, which gives it room.
    for (QLabel *painel : {pnlStatusPrograma, pnlStatusGrade})
        painel->setFixedWidth(painel->fontMetrics().horizontalAdvance(painel->text() + QStringLiteral("    ")));
    pnlStatusServidor = new TRotuloElidido(statusBar(), Qt::ElideMiddle);
    pnlStatusServidor->setObjectName(QStringLiteral("pnlStatusServidor"));
    statusBar()->addPermanentWidget(pnlStatusServidor, 1);
    ExibirLigacao(TEstadoLigacao::SemEventos);
    FAcompanhamento = std::make_unique<TAcompanhamentoMudancas>(
        [this](const TMudancas &mudancas) { ReceberMudancas(mudancas); },
        [this](TEstadoLigacao estado) { ExibirLigacao(estado); });
    // A window open over the book may hold one of its appointments: the news
    // wait until it closes (the main window is then activated again).
    FAcompanhamento->DefinirEspera([] { return QApplication::activeModalWidget() != nullptr; });
    FAcompanhamento->Iniciar();
}

void TfPrincipal::RestringirRecepcao()
{
    if (!BackupNoServidorPermitido()) {
        const QString dica = QStringLiteral("O servidor só faz o backup para o dono do banco e para o administrador "
                                            "do servidor (SYSDBA); o papel QUADRIVO_DONO não dá esse direito.");
        mnuBackup->setEnabled(false);
        mnuBackup->setToolTip(dica);
        mnuBackup->setStatusTip(dica);
    }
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

void TfPrincipal::ExibirLigacao(TEstadoLigacao estado)
{
    const QString servidor = QStringLiteral("Servidor: %1").arg(DM_Base().Servidor()->Descricao());
    QString rotulo, explicacao;
    switch (estado) {
    case TEstadoLigacao::AoVivo:
        rotulo = QStringLiteral("Ao vivo · ");
        explicacao = QStringLiteral("O que os outros computadores gravam aparece aqui assim que é gravado.");
        break;
    case TEstadoLigacao::SemEventos:
        rotulo = QStringLiteral("Sem ligação ao vivo · ");
        explicacao = QStringLiteral("A ligação ao vivo com o servidor caiu: a agenda é conferida a cada 30 segundos "
                                    "e sempre que esta janela volta ao primeiro plano.");
        break;
    case TEstadoLigacao::SemServidor:
        rotulo = QStringLiteral("Sem contato com o servidor · ");
        explicacao = QStringLiteral("O servidor não responde: o que for feito agora não chega a ele. A ligação volta "
                                    "sozinha assim que ele responder de novo.");
        break;
    }
    pnlStatusServidor->DefinirTexto(rotulo, servidor);
    pnlStatusServidor->setToolTip(rotulo + servidor + u'\n' + explicacao);
}

void TfPrincipal::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && FAcompanhamento)
        FAcompanhamento->Verificar();
}
