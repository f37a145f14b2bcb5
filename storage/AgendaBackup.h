#pragma once

#include "BackupFirebird.h"

#include <QString>

// The appointment book's backups: files named "Agenda-…" beside the database.
TResultadoBackup FazerBackupAgenda(const QString &banco, const QString &programaBackup,
                                   const QString &pastaAdicional);

// Where the backups of `banco` go.
QString PastaBackupAgenda(const QString &banco);
