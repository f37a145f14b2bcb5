// The main window's side of the updates: the menu item, the update bar and
// its messages, and the close that lets the new program in.

#include "Principal.h"

#include "ExibirMensagem.h"

#include <QAction>
#include <QPushButton>

// Needs the menu item and the update bar to exist already. It may run again with another
// `ambiente`: the new controller then takes over.
void TfPrincipal::PrepararAtualizador(const TAmbienteAtualizacao &ambiente)
{
    // Deleting null does nothing on the first call; later, it drops the old controller's
    // connections, so no result is handled twice.
    delete FAtualizacao;
    FAtualizacao = new TControladorAtualizacao(ambiente, this);
    mnuVerificarAtualizacoes->setEnabled(FAtualizacao->Habilitado());
    connect(FAtualizacao, &TControladorAtualizacao::AndamentoMudou, this,
            [this](bool emAndamento) { HabilitarVerificacao(!emAndamento); });
    connect(FAtualizacao, &TControladorAtualizacao::NovaVersao, this, &TfPrincipal::NovaVersaoDisponivel);
    connect(FAtualizacao, &TControladorAtualizacao::VersaoEmDia, this, &TfPrincipal::VersaoEmDia);
    connect(FAtualizacao, &TControladorAtualizacao::Falhou, this, &TfPrincipal::FalhaAtualizacao);
    connect(FAtualizacao, &TControladorAtualizacao::PendenteEncontrada, this, &TfPrincipal::AtualizacaoPendente);
    connect(FAtualizacao, &TControladorAtualizacao::InstalacaoFalhou, this, &TfPrincipal::AtualizacaoNaoInstalada);
    // The close runs after the component's event returns.
    connect(FAtualizacao, &TControladorAtualizacao::Encerrar, this, &QWidget::close, Qt::QueuedConnection);
}

// Needs PrepararAtualizador to have run, since the controller is used without a null check. A
// request made while updating is disabled or a check is running is dropped silently.
void TfPrincipal::VerificarAtualizacoes(bool pelaBarra)
{
    if (!FAtualizacao->Habilitado() || FAtualizacao->EmAndamento())
        return;
    // The question comes only from the bar; answering no leaves before anything is started.
    if (pelaBarra && ExibirMensagem(this, QStringLiteral("Baixar a nova versão e fechar a Agenda para atualizar?"),
                                    mtConfirmacao, mbSim | mbNao) != mrSim)
        return;
    FAtualizacao->Consultar(pelaBarra);
}

void TfPrincipal::NovaVersaoDisponivel(const QString &versao, bool baixando)
{
    // With versao "2.1" and baixando false the button reads "Atualização 2.1 disponível. Clique
    // para atualizar"; while downloading, the version is left out.
    btnAtualizacao->setText(baixando ? QStringLiteral("Baixando atualização...")
                                     : QStringLiteral("Atualização ") + versao +
                                           QStringLiteral(" disponível. Clique para atualizar"));
    pnlAtualizacao->show();
}

// The bar goes away after an automatic check too; only the message depends on `manual`.
void TfPrincipal::VersaoEmDia(bool manual)
{
    pnlAtualizacao->hide();
    if (manual)
        ExibirMensagem(this, QStringLiteral("A Agenda já está atualizada."), mtInformacao, mbOK);
}

// Only the button's text changes, so a bar already showing turns into a retry and a hidden one
// stays hidden. An automatic failure opens no dialog.
void TfPrincipal::FalhaAtualizacao(bool manual, int erroDisco)
{
    btnAtualizacao->setText(QStringLiteral("Tentar atualização novamente"));
    if (manual)
        ExibirMensagem(this, TControladorAtualizacao::MensagemFalha(erroDisco), mtAviso, mbOK);
}

// Said even on the automatic check: the user believes the program updated.
void TfPrincipal::AtualizacaoNaoInstalada(int erro)
{
    ExibirMensagem(this, TControladorAtualizacao::MensagemInstalacaoFalhou(erro), mtAviso, mbOK);
}

void TfPrincipal::AtualizacaoPendente(bool manual)
{
    if (manual)
        ExibirMensagem(this,
                       QStringLiteral("Existe uma atualização pendente na pasta temporária. Entre em contato "
                                      "com o suporte."),
                       mtAviso, mbOK);
}

// Menu item and bar button change together, so neither can ask for a second check while one runs.
void TfPrincipal::HabilitarVerificacao(bool habilitar)
{
    mnuVerificarAtualizacoes->setEnabled(habilitar);
    btnAtualizacao->setEnabled(habilitar);
}
