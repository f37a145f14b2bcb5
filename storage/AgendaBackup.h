#pragma once

#include "BackupFirebird.h"

#include <QString>

// The appointment book's backups: files named "Agenda-…" beside the database.
TResultadoBackup FazerBackupAgenda(const QString &banco, const QString &programaBackup,
                                   const QString &pastaAdicional);

// Removes the temporary files of backups of `banco` that the end of the
// program interrupted.
void RemoverBackupsInterrompidosAgenda(const QString &banco);

// Where the backups of `banco` go.
QString PastaBackupAgenda(const QString &banco);
