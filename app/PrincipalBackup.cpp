// The main window's backup commands: make a backup now and open the folder
// that holds them.
#include "Principal.h"

#include "AgendaBackup.h"
#include "DM_Base.h"
#include "Apresentador.h"
#include "EsquemaBanco.h"
#include "ExibirMensagem.h"

#include <QAction>
#include <QDir>

// The actions must exist by now. Their enabled state is worked out once, here, from the database
// as it stands at the call.
void TfPrincipal::ConectarBackup()
{
    mnuBackup->setObjectName(QStringLiteral("mnuBackup"));
    mnuPastaBackup->setObjectName(QStringLiteral("mnuPastaBackup"));
    connect(mnuBackup, &QAction::triggered, this, &TfPrincipal::FazerBackup);
    connect(mnuPastaBackup, &QAction::triggered, this, &TfPrincipal::AbrirPastaBackup);
    // A database on a server is backed up by the server, into its own
    // folder, which no desk opens.
    const bool local = BancoAberto() && !BancoNoServidor();
    // A backup can be made in either mode, so an open database is enough; opening the folder also
    // needs that database to be local.
    mnuBackup->setEnabled(BancoAberto());
    mnuPastaBackup->setEnabled(local);
}

void TfPrincipal::FazerBackup()
{
    TResultadoBackup backup;
    try {
        // The server data is dereferenced only on the server branch. An exception from either
        // branch ends in the message below and the return, so the success messages are reached
        // only with a result.
        backup = BancoNoServidor() ? FBackup.ExecutarNoServidor(*DM_Base().Servidor(), CaminhoGbak())
                                   : FBackup.Executar(CaminhoBanco(), CaminhoGbak());
    } catch (const std::exception &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível gerar o backup.\n") + QString::fromUtf8(erro.what()),
                       mtErro, mbOK);
        return;
    }
    // Used for local backups only: the server's path is shown as received, as its separators need
    // not be those of this desk.
    const QString arquivo = QDir::toNativeSeparators(backup.Arquivo);
    // A non-empty Aviso does not mean the backup failed: the path is still shown, with the notice
    // on its own line and the warning type.
    if (BancoNoServidor())
        ExibirMensagem(this, QStringLiteral("Backup salvo no servidor em:\n") + backup.Arquivo +
                                 (backup.Aviso.isEmpty() ? QString() : u'\n' + backup.Aviso),
                       backup.Aviso.isEmpty() ? mtInformacao : mtAviso, mbOK);
    else if (backup.Aviso.isEmpty())
        ExibirMensagem(this, QStringLiteral("Backup salvo em:\n") + arquivo, mtInformacao, mbOK);
    else
        ExibirMensagem(this, QStringLiteral("Backup principal salvo em:\n") + arquivo + u'\n' + backup.Aviso, mtAviso,
                       mbOK);
}

void TfPrincipal::AbrirPastaBackup()
{
    const QString pasta = PastaBackupAgenda(CaminhoBanco());
    // mkpath also creates missing parents and succeeds when the folder is already there, so this
    // works before the first backup. If it fails, opening is not tried.
    if (!QDir().mkpath(pasta))
        ExibirMensagem(this, QStringLiteral("A pasta de backup não está disponível."), mtAviso, mbOK);
    else if (!Apresentador().AbrirPasta(pasta))
        ExibirMensagem(this, QStringLiteral("Não foi possível abrir a pasta de backup."), mtAviso, mbOK);
}
