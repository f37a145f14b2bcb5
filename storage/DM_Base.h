#pragma once

#include "AlvoConexao.h"
#include "FbConexao.h"

#include <QString>
#include <memory>
#include <optional>

// The connection template: where the database and the client library are,
// and with which user and character set to attach. It never attaches itself;
// every storage operation gets its own connection from AbrirConexao().
class TfDM_Base {
public:
    // Points the template at the database file and the client library to load.
    void ConfigurarFirebird(const QString &Arquivo, const QString &Biblioteca);
    // Points the template at a database on a server instead, through the
    // client library at `Biblioteca`.
    void ConfigurarServidor(const TAlvoConexao &Alvo, const QString &Biblioteca);

    // A new, attached connection owned by the caller; `deFundo` for work
    // the user did not ask for, or done off the windows' thread, which shows
    // no wait cursor.
    std::unique_ptr<TConexao> AbrirConexao(bool deFundo = false) const;
    // The same, to another file (a copy of the database being prepared);
    // with `GravacaoForcada`, turning the file's forced writes on.
    std::unique_ptr<TConexao> AbrirConexao(const QString &Arquivo, bool GravacaoForcada = false,
                                           bool deFundo = false) const;
    // A connection to the database on a server, through the client library at
    // `Biblioteca`; the server's refusals come as the user's sentences.
    static std::unique_ptr<TConexao> ConectarServidor(const TAlvoConexao &Alvo, const QString &Biblioteca,
                                                      bool deFundo = false);

    const QString &Banco() const { return FBanco; }
    const QString &BibliotecaCliente() const { return FBiblioteca; }
    // The server the template points at; none for the embedded file.
    const std::optional<TAlvoConexao> &Servidor() const { return FServidor; }

private:
    QString FBanco;
    QString FBiblioteca;
    std::optional<TAlvoConexao> FServidor;
    QString FUsuario = QStringLiteral("SYSDBA"); // embedded engine: no password
};

// The client's settings for a server attachment (as lines of the engine's
// configuration file): the remote provider alone, the link's encryption and
// a bounded wait for a host that does not answer.
QString ConfiguracaoServidor(TCriptografiaCanal criptografia);

// The single template of the run, created on the first AbrirBanco.
TfDM_Base &DM_Base();
bool DM_BaseCriado();

// One connection per operation, never shared.
std::unique_ptr<TConexao> NovaConexao();
// The same for work the user did not ask for: no wait cursor.
std::unique_ptr<TConexao> NovaConexaoDeFundo();
