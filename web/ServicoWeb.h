#pragma once

#include "web/ConfiguracaoWeb.h"
#include "web/TokenFormulario.h"

#include <memory>

namespace httplib {
class Server;
}

// The booking page's HTTP service: each request is answered from what the
// store holds at that moment, read and booked as the QUADRIVO_WEB role on a
// connection of the worker thread's own. A refusal is a page with its
// sentence (4xx), a store that does not answer a page saying so (503);
// nothing the client sends reaches SQL but as a parameter of the views'
// queries and the procedures.
class TServicoWeb {
public:
    explicit TServicoWeb(TConfiguracaoWeb configuracao);
    ~TServicoWeb();

    // Binds the address of the settings (port 0: one the system chooses);
    // gives the port, or -1 when it could not bind.
    int Escutar();
    // Serves until Parar().
    void Atender();
    void Parar();

private:
    void Rotas();
    TConfiguracaoWeb FConfiguracao;
    TTokenFormulario FToken;
    std::unique_ptr<httplib::Server> FServidor;
};
