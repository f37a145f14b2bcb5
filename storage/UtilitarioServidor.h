#pragma once

#include "AlvoConexao.h"

#include <QProcessEnvironment>
#include <QString>

class QTemporaryDir;

// Running the engine's backup utility against a server's services manager.

// The services manager of the server `alvo` names, as the utility reaches it.
QString ServicosDoServidor(const TAlvoConexao &alvo);
// The environment of the utility at `pastaMotor` as a client of `alvo`: an
// engine root of its own in `raiz` (the remote provider, the link's
// encryption, the program's messages and plug-ins) and the user and password
// in the environment, which only this user and the system administrator can
// read: never on a command line.
QProcessEnvironment AmbienteDeServidor(const QString &pastaMotor, const QTemporaryDir &raiz,
                                       const TAlvoConexao &alvo);
// The utility's output, when it names a refusal every operation shares (the
// user or password, a server that does not answer), in the user's words;
// empty otherwise.
QString CausaNoServidor(const QString &saida, const TAlvoConexao &alvo);
// The utility's last words, which name the engine's reason.
QString UltimaLinhaDoUtilitario(const QString &saida);
