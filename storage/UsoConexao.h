#pragma once

#include "storage/CursorEspera.h"
#include "storage/firebird/FbConexao.h"

#include <memory>
#include <optional>

class TfDM_Base;

// One operation's use of an attachment. On the embedded file it owns an
// attachment of its own, detached when the use ends, as every operation
// always had. On a server it borrows one of the desk's attachments kept for
// the run and hands it back when done, so an operation pays no attach and
// detach (each a few round trips over a slow link); an attachment handed
// back while a failure unwinds, or after any call found the link to the
// server down, is detached instead, and the next use attaches anew.
class TUsoConexao {
public:
    TUsoConexao() = default;
    explicit TUsoConexao(std::unique_ptr<TConexao> propria);
    // `guardada` borrowed from `dono`'s attachments of generation `geracao`;
    // `deFundo` shows no wait cursor.
    TUsoConexao(std::unique_ptr<TConexao> guardada, TfDM_Base &dono, unsigned geracao, bool deFundo);
    ~TUsoConexao();
    TUsoConexao(TUsoConexao &&outro) noexcept;
    TUsoConexao &operator=(TUsoConexao &&outro) noexcept;

    TConexao *operator->() const { return FConexao.get(); }
    TConexao &operator*() const { return *FConexao; }
    TConexao *get() const { return FConexao.get(); }
    explicit operator bool() const { return bool(FConexao); }
    // Ends the use now.
    void reset();

private:
    std::unique_ptr<TConexao> FConexao;
    TfDM_Base *FDono = nullptr; // none for an attachment of the operation's own
    unsigned FGeracao = 0;
    unsigned long long FQuedas = 0; // the link's falls known when the use began
    int FExcecoes = 0;              // the failures unwinding when the use began
    std::optional<TCursorEspera> FCursorEspera;
};
