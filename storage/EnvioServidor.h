#pragma once

#include "core/AlvoConexao.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// Rows per table, in the schema's order.
using TContagemTabelas = QList<QPair<QString, qint64>>;

// How far the restore went: tables whose rows were restored, of `total`.
using TProgressoEnvio = std::function<void(int feitas, int total)>;

// Sends the local database `banco` to a new database `alvo.Banco` on the
// server: the engine's backup utility (`programaBackup`) streams a backup of
// the local file into a restore that the server's services manager runs, so
// nothing but the backup crosses the network and the local file is only
// read. The user must be one who may create databases there (the server's
// administrator or a user it allows); an existing database is never
// replaced. Afterwards every table is counted on both sides. Gives the
// counts; throws ErroAgenda with what went wrong.
TContagemTabelas EnviarBancoAoServidor(const QString &banco, const QString &programaBackup, const TAlvoConexao &alvo,
                                       const TProgressoEnvio &progresso = {});
