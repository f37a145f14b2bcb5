#pragma once

#include "storage/BackupFirebird.h"

#include <QString>

// The appointment book's backups: files named "Agenda-…" beside the database.
TResultadoBackup FazerBackupAgenda(const QString &banco, const QString &programaBackup,
                                   const QString &pastaAdicional);

// Removes the temporary files of backups of `banco` that the end of the
// program interrupted, beside it and, when set and reachable, in the second
// folder `pastaAdicional`, where a second copy was being written.
void RemoverBackupsInterrompidosAgenda(const QString &banco, const QString &pastaAdicional);

// Where the backups of `banco` go.
QString PastaBackupAgenda(const QString &banco);
