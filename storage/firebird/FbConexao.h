#pragma once

#include "storage/CursorEspera.h"
#include "storage/firebird/FbComando.h"
#include "storage/firebird/Privado.h"

#include <QString>

#include <map>

namespace Firebird {
class IAttachment;
class IStatement;
class ITransaction;
} // namespace Firebird

class FbBiblioteca;
struct TAlvoConexao;

// What one attachment is made with.
struct TParametrosConexao {
    QString Banco{}; // a file for the embedded engine, or a server's connection string
    QString Usuario{};
    QString Senha{}; // a server's only; the embedded engine takes none
    QString ConjuntoCaracteres{};
    QString Papel{}; // a server's SQL role; none for the user's own rights
    // The engine's settings for this attachment alone, as lines of its
    // configuration file (which providers, the link's encryption...).
    QString Configuracao{};
    // Also turns the file's forced writes on (a header write: once, not on
    // every attachment).
    bool GravacaoForcada = false;
    // The server attached to, whose refusals are told in the user's words.
    const TAlvoConexao *Servidor = nullptr;
    // Work the user did not ask for (the live link kept all session, the
    // periodic check): no wait cursor.
    bool DeFundo = false;
};

// One attachment to the database, detached when the object goes. Statements
// run inside the explicit transaction when one was started; otherwise each
// statement (or each query, until it is closed) runs in an automatic
// transaction of its own that commits when it ends.
//
// On a server every call is a round trip over a link that may be slow, so
// a server's attachment spends fewer of them: outside an explicit
// transaction its reads (and the preparing of any statement) run in one
// read-only read-committed transaction kept for the attachment's life,
// which sees what every desk committed and holds back no garbage collection,
// and each statement is prepared once and kept by its text for the next use.
class TConexao {
public:
    TConexao(FbBiblioteca &biblioteca, const TParametrosConexao &parametros);
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    // One explicit transaction at a time: starting another while one is open
    // is refused with ErroAgenda and leaves the open one as it was.
    void IniciarTransacao();
    // A transaction for saves that several desks may make at once: it reads
    // what others committed, waits a little for rows they hold and then
    // fails with ErroConcorrencia.
    void IniciarTransacaoDeGravacao();
    void Confirmar();
    void Desfazer();
    bool EmTransacao() const { return bool(FTransacao); }

    TComando Preparar(const QString &sql);
    // Prepares and executes a statement without parameters; gives the affected rows.
    unsigned Executar(const QString &sql);
    // Opens a query without parameters; the cursor owns its statement.
    TConsulta AbrirConsulta(const QString &sql);

    FbBiblioteca &Biblioteca() const { return FBiblioteca; }
    Firebird::IAttachment *Anexo() const { return FAnexo.get(); }
    Firebird::ITransaction *Transacao() const { return FTransacao.get(); }
    bool NoServidor() const { return FNoServidor; }

    // A server's read transaction, started at its first use; null on the
    // embedded file, whose reads keep a transaction each.
    Firebird::ITransaction *TransacaoDeLeitura();
    // A statement prepared before with this text, taken out for one use (so
    // two uses at once never share a cursor); empty when there is none.
    TPosse<Firebird::IStatement> TomarPreparado(const QString &sql);
    // Keeps a statement for the next use of its text (a server's only);
    // gives back the one it did not keep.
    TPosse<Firebird::IStatement> GuardarPreparado(const QString &sql, TPosse<Firebird::IStatement> comando);
    // Drops every kept statement: a change of the schema made them stale.
    void EsquecerPreparados();
    // After a failure that may leave a statement's cursor open on the server:
    // the kept statements are let go, and none is kept again on this attachment.
    void DeixarDeGuardar();

private:
    void RecusarSegundaTransacao() const;
    void EncerrarGuardados();

    TCursorEspera FCursorEspera; // first in, last out: spans the whole attachment
    FbBiblioteca &FBiblioteca;
    TPosse<Firebird::IAttachment> FAnexo;
    TPosse<Firebird::ITransaction> FTransacao;
    bool FNoServidor = false;
    bool FSemGuarda = false; // see DeixarDeGuardar
    TPosse<Firebird::ITransaction> FLeitura;
    std::map<QString, TPosse<Firebird::IStatement>> FPreparados;
};

// Commits nothing by itself: rolls the explicit transaction back on scope exit
// unless Confirmar() was reached, so a throwing save leaves the database as it was.
class TTransacaoEscopo {
public:
    explicit TTransacaoEscopo(TConexao &conexao, bool gravacao = false) : FConexao(conexao)
    {
        if (gravacao)
            FConexao.IniciarTransacaoDeGravacao();
        else
            FConexao.IniciarTransacao();
    }
    ~TTransacaoEscopo();
    void Confirmar() { FConexao.Confirmar(); }

private:
    TConexao &FConexao;
};
