#pragma once

#include "storage/EsperaServidor.h"
#include "storage/PrazoChamadas.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/Privado.h"

#include <firebird/Interface.h>

#include <optional>
#include <type_traits>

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

    // Runs `chamada`, within the bound on a server's calls (off the windows'
    // thread, EsperaServidor), and turns an engine failure into ErroAgenda.
    template <typename F>
    auto operator()(F &&chamada)
    {
        using TResultado = decltype(chamada(&FEnvoltorio));
        try {
            const PrazoChamadas::TChamada prazo;
            if (!EsperaServidor::Desviaria())
                return chamada(&FEnvoltorio);
            if constexpr (std::is_void_v<TResultado>) {
                EsperaServidor::Rodar([&] { chamada(&FEnvoltorio); });
            } else {
                std::optional<TResultado> resultado;
                EsperaServidor::Rodar([&] { resultado.emplace(chamada(&FEnvoltorio)); });
                return std::move(*resultado);
            }
        } catch (const Firebird::FbException &falha) {
            FBiblioteca.Relancar(falha);
        }
    }

private:
    const FbBiblioteca &FBiblioteca;
    Firebird::ThrowStatusWrapper FEnvoltorio;
};
