#pragma once

#include <QString>

// How the link to a server is encrypted, from this side: as the server
// offers (the engine's default), always, or never.
enum class TCriptografiaCanal { Ativada, Exigida, Desativada };

// The longest each field may be, in Conexao.ini as in the dialog: an
// address (a host name as DNS allows it, 253, with brackets, the scheme and
// a port), a database's alias or path, a user name as the engine keeps it.
constexpr int TamanhoMaximoEndereco = 280;
constexpr int TamanhoMaximoHost = 253;
constexpr int TamanhoMaximoBanco = 255;
constexpr int TamanhoMaximoUsuario = 31;

// A Firebird server's address; a port of 0 is the server's standard one.
struct TEnderecoServidor {
    QString Host;
    int Porta = 0;
};

// Reads an address written as `host`, `host/porta` or `inet://host:porta`
// (an IPv6 host in brackets). Throws ErroAgenda.
TEnderecoServidor LerEnderecoServidor(const QString &texto);
// The address in the `host` or `host/porta` form.
QString TextoEndereco(const TEnderecoServidor &endereco);

// A database on a server and who attaches to it. The password lives only
// here, in memory: nothing writes it to a file.
struct TAlvoConexao {
    TEnderecoServidor Endereco;
    QString Banco; // an alias of the server or a path on the server's machine
    QString Usuario;
    QString Senha;
    TCriptografiaCanal Criptografia = TCriptografiaCanal::Ativada;
    // The SQL role the attachment takes (none: the user's own rights).
    QString Papel;

    // The string the client library attaches with: inet://host:porta/banco.
    QString CadeiaConexao() const;
    // How the user reads it: host/porta:banco.
    QString Descricao() const;
};
