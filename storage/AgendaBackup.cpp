#include "storage/AgendaBackup.h"

#include "storage/CursorEspera.h"

namespace {
const QString Prefixo = QStringLiteral("Agenda");
}

TResultadoBackup FazerBackupAgenda(const QString &banco, const QString &programaBackup,
                                   const QString &pastaAdicional)
{
    TCursorEspera espera;
    return GerarBackupFirebirdLocal(banco, programaBackup, pastaAdicional, Prefixo);
}

void RemoverBackupsInterrompidosAgenda(const QString &banco, const QString &pastaAdicional)
{
    RemoverBackupsInterrompidos(PastaBackupBanco(banco), Prefixo);
    if (!pastaAdicional.trimmed().isEmpty())
        RemoverBackupsInterrompidos(pastaAdicional, Prefixo);
}

QString PastaBackupAgenda(const QString &banco)
{
    return PastaBackupBanco(banco);
}
