// The main window's side of the updates: the channel, the automatic and the
// manual check, the update bar and the close that lets the new program in.

#include "Principal.h"

#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "PublicacaoAtualizacao.h"
#include "VersaoAtualizacao.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {

QString LerCanal(const QString &pastaPrograma, const QString &canalPadrao)
{
    const QSettings ajustes(QDir(pastaPrograma).filePath(QStringLiteral("Atualizacao.ini")), QSettings::IniFormat);
    const QString canal = ajustes.value(QStringLiteral("Atualizacao/Canal")).toString().trimmed();
    return canal.isEmpty() ? canalPadrao : canal;
}

} // namespace

void TfPrincipal::PrepararAtualizador(const TAmbienteAtualizacao &ambiente)
{
    delete FAtualizador;
    FAtualizador = nullptr;
    delete FTimerAtualizacao;
    FTimerAtualizacao = nullptr;
    mnuVerificarAtualizacoes->setEnabled(false);

    const QString canal = LerCanal(ambiente.PastaPrograma, ambiente.Instalacao.CanalPadrao);
    const QString &prefixo = ambiente.Instalacao.PrefixoOficial;
    if (prefixo.isEmpty() || !canal.startsWith(prefixo, Qt::CaseInsensitive) || ambiente.Versao.isEmpty() ||
        ambiente.ArquivoPrograma.compare(NomeProgramaAtualizacao(), Qt::CaseInsensitive) != 0)
        return;

    FAtualizacaoPendente = QDir(ambiente.PastaPrograma).filePath(QStringLiteral("tmp/") + ambiente.ArquivoPrograma);
    FAtualizador = new TEvAppUpdate(ambiente.PastaPrograma, ambiente.Instalacao.ChavePublica, this);
    FAtualizador->Params = {ambiente.ArquivoPrograma, ambiente.Versao, canal, NomeControleAtualizacao()};
    FAtualizador->LimiteRedeMs = ambiente.Instalacao.LimiteRedeMs;
    connect(FAtualizador, &TEvAppUpdate::OnNewVersion, this, &TfPrincipal::NovaVersaoDisponivel);
    connect(FAtualizador, &TEvAppUpdate::OnAppIsUpdated, this, &TfPrincipal::VersaoEmDia);
    connect(FAtualizador, &TEvAppUpdate::OnError, this, &TfPrincipal::FalhaAtualizacao, Qt::DirectConnection);
    connect(FAtualizador, &TEvAppUpdate::OnRequestLogout, this, &TfPrincipal::EncerrarParaAtualizar);
    mnuVerificarAtualizacoes->setEnabled(true);

    FTimerAtualizacao = new QTimer(this);
    FTimerAtualizacao->setObjectName(QStringLiteral("FTimerAtualizacao"));
    FTimerAtualizacao->setInterval(1200);
    connect(FTimerAtualizacao, &QTimer::timeout, this, &TfPrincipal::IniciarVerificacaoAtualizacoes);
    FTimerAtualizacao->start();
}

void TfPrincipal::IniciarVerificacaoAtualizacoes()
{
    FTimerAtualizacao->stop(); // once per program start
    ConsultarAtualizacao(false);
}

void TfPrincipal::VerificarAtualizacoes(bool pelaBarra)
{
    if (FConsultaAtualizacao)
        return;
    if (pelaBarra) {
        if (ExibirMensagem(this, QStringLiteral("Baixar a nova versão e fechar a Agenda para atualizar?"),
                           mtConfirmacao, mbSim | mbNao) != mrSim)
            return;
        FAplicandoAtualizacao = true;
    }
    ConsultarAtualizacao(true);
}

void TfPrincipal::ConsultarAtualizacao(bool manual)
{
    if (!FAtualizador || FConsultaAtualizacao)
        return;
    if (QFile::exists(FAtualizacaoPendente)) {
        FAplicandoAtualizacao = false;
        if (manual)
            ExibirMensagem(this,
                           QStringLiteral("Existe uma atualização pendente na pasta temporária. Entre em contato "
                                          "com o suporte."),
                           mtAviso, mbOK);
        return;
    }
    FConsultaManual = manual;
    FConsultaAtualizacao = true;
    HabilitarVerificacao(false);
    try {
        FAtualizador->Execute();
    } catch (const ErroAgenda &) {
        FalhaAtualizacao(ueUpdateError);
    }
}

void TfPrincipal::NovaVersaoDisponivel(TEvUpdateFlags, const QString &, const QString &versao, qint64, quint32,
                                       bool &continuar)
{
    const bool nova = VersaoMaisNova(versao, FAtualizador->GetCurrentVersion());
    continuar = nova && FAplicandoAtualizacao;
    if (!nova) {
        VersaoEmDia();
        return;
    }
    btnAtualizacao->setText(QStringLiteral("Atualização ") + versao +
                            QStringLiteral(" disponível. Clique para atualizar"));
    pnlAtualizacao->show();
    if (continuar) {
        btnAtualizacao->setText(QStringLiteral("Baixando atualização..."));
        return; // still running: the component ends in the close request or in an error
    }
    // The bar is the answer, also to a manual check.
    FConsultaAtualizacao = false;
    HabilitarVerificacao(true);
}

void TfPrincipal::VersaoEmDia()
{
    FAplicandoAtualizacao = false;
    FConsultaAtualizacao = false;
    pnlAtualizacao->hide();
    HabilitarVerificacao(true);
    if (FConsultaManual)
        ExibirMensagem(this, QStringLiteral("A Agenda já está atualizada."), mtInformacao, mbOK);
}

void TfPrincipal::FalhaAtualizacao(TEvUpdateError)
{
    // May be called from the component's worker thread: only queue the work.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!FConsultaAtualizacao)
                return;
            FAplicandoAtualizacao = false;
            FConsultaAtualizacao = false;
            HabilitarVerificacao(true);
            btnAtualizacao->setText(QStringLiteral("Tentar atualização novamente"));
            if (FConsultaManual)
                ExibirMensagem(this,
                               QStringLiteral("Não foi possível concluir a atualização. Tente novamente mais tarde."),
                               mtAviso, mbOK);
        },
        Qt::QueuedConnection);
}

void TfPrincipal::EncerrarParaAtualizar()
{
    // The close runs after this event returns; by then nothing is running.
    FConsultaAtualizacao = false;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfPrincipal::HabilitarVerificacao(bool habilitar)
{
    mnuVerificarAtualizacoes->setEnabled(habilitar);
    btnAtualizacao->setEnabled(habilitar);
}
