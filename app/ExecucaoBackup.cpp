#include "app/ExecucaoBackup.h"

#include "storage/BackupServidor.h"

#include <QScopedValueRollback>

TResultadoBackup TExecucaoBackup::Executar(const QString &banco, const QString &programaBackup)
{
    // Restores the flag on every way out, a thrown failure included.
    const QScopedValueRollback<bool> emAndamento(FEmAndamento, true);
    return FazerBackupAgenda(banco, programaBackup, FPastaAdicional);
}

TResultadoBackup TExecucaoBackup::ExecutarNoServidor(const TAlvoConexao &servidor, const QString &programaBackup)
{
    const QScopedValueRollback<bool> emAndamento(FEmAndamento, true);
    return FazerBackupNoServidor(servidor, programaBackup, FPastaAdicional);
}

QString TExecucaoBackup::AguardarTermino() const
{
    return FEmAndamento ? QStringLiteral("Aguarde o backup terminar.") : QString();
}
