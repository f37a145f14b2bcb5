#include "app/ControladorBackup.h"

#include "forms/Apresentador.h"
#include "forms/ExibirMensagem.h"
#include "storage/AgendaBackup.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"

#include <QDir>

TControladorBackup::TControladorBackup(TRelator relator, QObject *dono) : QObject(dono), FRelator(std::move(relator))
{
}

void TControladorBackup::Fazer()
{
    TResultadoBackup backup;
    try {
        backup = BancoNoServidor() ? FExecucao.ExecutarNoServidor(*DM_Base().Servidor(), CaminhoGbak())
                                   : FExecucao.Executar(CaminhoBanco(), CaminhoGbak());
    } catch (const std::exception &erro) {
        FRelator.Erro(QStringLiteral("Não foi possível gerar o backup.\n"), QString::fromUtf8(erro.what()));
        return;
    }
    const QString arquivo = QDir::toNativeSeparators(backup.Arquivo);
    if (BancoNoServidor()) {
        const QString texto = QStringLiteral("Backup salvo no servidor em:\n") + backup.Arquivo
                              + (backup.Aviso.isEmpty() ? QString() : u'\n' + backup.Aviso);
        if (backup.Aviso.isEmpty())
            FRelator.Informar(texto);
        else
            FRelator.Aviso(texto);
    } else if (backup.Aviso.isEmpty()) {
        FRelator.Informar(QStringLiteral("Backup salvo em:\n") + arquivo);
    } else {
        FRelator.Aviso(QStringLiteral("Backup principal salvo em:\n") + arquivo + u'\n', backup.Aviso);
    }
}

void TControladorBackup::AbrirPasta()
{
    const QString pasta = PastaBackupAgenda(CaminhoBanco());
    if (!QDir().mkpath(pasta))
        FRelator.Aviso(QStringLiteral("A pasta de backup não está disponível."));
    else if (!Apresentador().AbrirPasta(pasta))
        FRelator.Aviso(QStringLiteral("Não foi possível abrir a pasta de backup."));
}
