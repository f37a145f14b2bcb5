#pragma once

#include "core/AlvoConexao.h"
#include "storage/BackupFirebird.h"

// A backup of the database on the server `alvo` names, made by the server
// itself through its services manager into the database's own folder there
// (the engine's backup utility at `programaBackup` only asks for it). When
// `pastaAdicional` is not blank, a second copy streamed from the server is
// kept under it, as a local backup's second copy is; only the main backup
// can fail, a failed second copy fills Aviso. Arquivo is the path on the
// server. Throws ErroAgenda.
TResultadoBackup FazerBackupNoServidor(const TAlvoConexao &alvo, const QString &programaBackup,
                                       const QString &pastaAdicional);
