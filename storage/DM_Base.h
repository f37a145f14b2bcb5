#pragma once

#include "core/AlvoConexao.h"

#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TConexao;
class TUsoConexao;

// The connection template: where the database and the client library are,
// and with which user and character set to attach. Every storage operation
// gets its own connection from AbrirConexao(). For the embedded file the
// template can also hold one idle attachment of its own for the program's
// life (ManterAberto): the engine opens the database, its lock, event and
// monitoring files when the first attachment comes and closes them when the
// last one goes, and a file the system fails to open or close on the way out
// ends the process inside the engine (an exception thrown through its own
// teardown, which nothing outside can catch). With one attachment held, an
// operation's attach and detach open and close no file at all.
// On a server the template keeps the desk's attachments for the run instead
// (Usar): an operation borrows one, and one found down is made anew.
class TfDM_Base {
public:
    // Out of line, where the attachment's class is known.
    ~TfDM_Base();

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

    // One operation's attachment: on the embedded file a new one, on a
    // server one of the desk's kept ones, or a new one kept after.
    TUsoConexao Usar(bool deFundo = false);
    // An attachment borrowed by Usar() back, unless the template was pointed
    // elsewhere since (`geracao`) or the link fell since it was kept (`quedas`).
    void Devolver(std::unique_ptr<TConexao> conexao, unsigned geracao, unsigned long long quedas);
    // Detaches the kept attachments not in use now: the link to the server
    // was found down, and a server that is stopping waits for its desks to go.
    void DescartarGuardadas();

    // Holds an idle attachment to the embedded file until the template is
    // pointed elsewhere or Soltar(): `aberta`, one of its attachments done
    // with its work, or a new one. On a server, whose engine keeps the
    // database open for every desk, `aberta` is only kept for the next
    // operation.
    void ManterAberto(std::unique_ptr<TConexao> aberta = nullptr);
    // Lets go of it, and of a server's kept attachments; the engine closes
    // the file once no operation holds it.
    void Soltar();
    bool MantidoAberto() const;

    const QString &Banco() const { return FBanco; }
    const QString &BibliotecaCliente() const { return FBiblioteca; }
    // The server the template points at; none for the embedded file.
    const std::optional<TAlvoConexao> &Servidor() const { return FServidor; }

private:
    QString FBanco;
    QString FBiblioteca;
    std::optional<TAlvoConexao> FServidor;
    QString FUsuario = QStringLiteral("SYSDBA"); // embedded engine: no password
    mutable std::mutex FAncoraEmUso; // start-up reads and the backup run off the windows' thread
    std::unique_ptr<TConexao> FAncora;
    // A server's attachments not in use, each with the link's falls known
    // when it was kept; at most a few, for the operations that run at once.
    struct TGuardada {
        std::unique_ptr<TConexao> Conexao;
        unsigned long long Quedas;
    };
    std::vector<TGuardada> FGuardadas;
    unsigned FGeracao = 0; // counts the times the template was pointed elsewhere
};

// The embedded file free for another process (the engine's backup utility)
// while the object lives: the template's idle attachment goes and comes back
// after; one that cannot come back leaves each operation on its own
// attachment, as before it was held.
class TBancoLivre {
public:
    TBancoLivre();
    ~TBancoLivre();
    TBancoLivre(const TBancoLivre &) = delete;
    TBancoLivre &operator=(const TBancoLivre &) = delete;

private:
    bool FMantido;
};

// The client's settings for a server attachment (as lines of the engine's
// configuration file): the remote provider alone, the link's encryption and
// a bounded wait for a host that does not answer.
QString ConfiguracaoServidor(TCriptografiaCanal criptografia);

// The single template of the run, created on the first AbrirBanco.
TfDM_Base &DM_Base();
bool DM_BaseCriado();

// One connection per operation, never shared by two at once.
TUsoConexao NovaConexao();
// The same for work the user did not ask for: no wait cursor.
TUsoConexao NovaConexaoDeFundo();

// Stops the threads of every client library loaded; once, before the process exits.
void EncerrarBibliotecasCliente();
