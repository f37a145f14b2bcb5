#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Backups of a Firebird database made by the engine's own backup utility,
// for any program: dated folders, unique names, the utility call and an
// optional second copy elsewhere. Failures throw ErroAgenda.

struct TResultadoBackup {
    QString Arquivo; // the main backup file's full path
    QString Aviso;   // what went wrong with the second copy; empty when nothing did
};

// Writes a backup to the path it is given.
using TEscreverBackup = std::function<void(const QString &destino)>;

// Runs the utility on `banco` writing to `destino` and waits for it to end,
// keeping the program's windows painted meanwhile.
void ExecutarGbak(const QString &programaBackup, const QString &banco, const QString &destino);
// The same restoring the backup `backup` into the new database `destino`.
void RestaurarGbak(const QString &programaBackup, const QString &backup, const QString &destino);

// A backup's file name: `prefixo`-yyyyMMdd-hhmmss-XXXXXXXX.fbk, unique.
QString NomeDeBackup(const QString &prefixo, const QDateTime &momento);
// Makes one backup under `raiz`/yyyy/MM named `prefixo`-yyyyMMdd-hhmmss-XXXXXXXX.fbk
// and, when `pastaAdicional` is not blank, a second copy under it. Only the
// main backup can fail; a failed second copy fills Aviso.
TResultadoBackup GerarBackup(const QString &raiz, const QString &pastaAdicional, const QString &prefixo,
                             const TEscreverBackup &escrever);

// Removes what backups interrupted by the end of the program left under
// `raiz`: only files named as GerarBackup names its temporary files for
// `prefixo`. Call it while no backup of that root can be running.
void RemoverBackupsInterrompidos(const QString &raiz, const QString &prefixo);

// The backup root of a database: its own folder + "Backup".
QString PastaBackupBanco(const QString &banco);

// A backup of the local database `banco` by the utility `programaBackup`.
TResultadoBackup GerarBackupFirebirdLocal(const QString &banco, const QString &programaBackup,
                                          const QString &pastaAdicional, const QString &prefixo);
