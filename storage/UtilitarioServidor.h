#pragma once

#include "AlvoConexao.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// Running the engine's backup utility against a server's services manager.

// The services manager of the server `alvo` names, as the utility reaches it.
QString ServicosDoServidor(const TAlvoConexao &alvo);
// The utility at `pastaMotor` as a client of `alvo`: an engine root of its
// own in a temporary folder (the remote provider, the link's encryption, the
// program's messages and plug-ins), which lives as long as this object, and
// the user and password in the environment, which only this user and the
// system administrator can read: never on a command line. Throws ErroAgenda.
class TClienteDoServidor
{
public:
    TClienteDoServidor(const QString &pastaMotor, const TAlvoConexao &alvo);
    const QProcessEnvironment &Ambiente() const { return FAmbiente; }

private:
    QTemporaryDir FRaiz;
    QProcessEnvironment FAmbiente;
};
// The utility's output, when it names a refusal every operation shares (the
// user or password, a server that does not answer), in the user's words;
// empty otherwise.
QString CausaNoServidor(const QString &saida, const TAlvoConexao &alvo);
// The utility's last words, which name the engine's reason.
QString UltimaLinhaDoUtilitario(const QString &saida);
