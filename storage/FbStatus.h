#pragma once

#include "FbBiblioteca.h"
#include "PrazoChamadas.h"

#include <firebird/Interface.h>

// A throwing status for one client-API call sequence; engine failures surface
// as ErroAgenda carrying the engine's own text.
class FbStatus {
public:
    explicit FbStatus(const FbBiblioteca &biblioteca)
        : FBiblioteca(biblioteca), FEnvoltorio(biblioteca.Mestre()->getStatus()) {}
    ~FbStatus() { FEnvoltorio.dispose(); }
    FbStatus(const FbStatus &) = delete;
    FbStatus &operator=(const FbStatus &) = delete;

    Firebird::ThrowStatusWrapper *operator&() { return &FEnvoltorio; }

    // Runs `chamada`, within the bound on a server's calls, and turns an
    // engine failure into ErroAgenda.
    template <typename F>
    auto operator()(F &&chamada)
    {
        try {
            const PrazoChamadas::TChamada prazo;
            return chamada(&FEnvoltorio);
        } catch (const Firebird::FbException &falha) {
            FBiblioteca.Relancar(falha);
        }
    }

private:
    const FbBiblioteca &FBiblioteca;
    Firebird::ThrowStatusWrapper FEnvoltorio;
};
