#pragma once

#include "core/AlvoConexao.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

// Running the engine's backup utility against a server's services manager.

// The services manager of the server `alvo` names, as the utility reaches it.
QString ServicosDoServidor(const TAlvoConexao &alvo);
// The utility at `pastaMotor` as a client of `alvo`: an engine root of its
// own in a temporary folder (the remote provider, the link's encryption, the
// program's messages and plug-ins), which lives as long as this object, the
// user in the environment, and the password through a named pipe in that
// folder (which only this user can enter): the utility reads it from there
// once and the pipe is removed. Neither its environment nor its command line,
// which other programs of the machine may read, ever holds the password.
// One utility run per object. Throws ErroAgenda.
class TClienteDoServidor
{
public:
    TClienteDoServidor(const QString &pastaMotor, const TAlvoConexao &alvo);
    ~TClienteDoServidor();
    TClienteDoServidor(const TClienteDoServidor &) = delete;
    TClienteDoServidor &operator=(const TClienteDoServidor &) = delete;
    const QProcessEnvironment &Ambiente() const { return FAmbiente; }
    // The switches that have the utility read the password from the pipe.
    QStringList ArgumentosSenha() const;

private:
    void EntregarSenha(QByteArray senha);

    QTemporaryDir FRaiz;
    QProcessEnvironment FAmbiente;
    QString FCano;
    std::atomic<bool> FParar{false};
    std::thread FEntrega;
};
// The utility's output, when it names a refusal every operation shares (the
// user or password, a server that does not answer), in the user's words;
// empty otherwise.
QString CausaNoServidor(const QString &saida, const TAlvoConexao &alvo);
// The utility's last words, which name the engine's reason.
QString UltimaLinhaDoUtilitario(const QString &saida);
