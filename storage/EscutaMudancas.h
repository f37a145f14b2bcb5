#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Firebird {
class IEvents;
} // namespace Firebird
class TConexao;

// The live link to the store's change event: a connection of its own that
// asks the engine to call back whenever a commit posted the event. The call
// comes on one of the client library's threads, which may not ask for the
// next one: the owner does that (Rearmar) on its own thread after reading
// what changed. A link the server closes (it stopped, or was killed) ends the
// request with an empty call; one that just goes quiet says nothing, so the
// owner also asks now and then whether it still answers (Viva).
class TEscutaMudancas
{
public:
    // `aoAvisar` runs on the client library's thread at every event, and
    // `aoCair` when the request ended without one being cancelled (the link
    // may be gone); both should only hand the news to the owner's thread.
    TEscutaMudancas(std::function<void()> aoAvisar, std::function<void()> aoCair);
    ~TEscutaMudancas();
    TEscutaMudancas(const TEscutaMudancas &) = delete;
    TEscutaMudancas &operator=(const TEscutaMudancas &) = delete;

    // Attaches (again, when the link fell) and asks for the event. Throws ErroAgenda.
    void Ligar();
    // Asks for the next event after one was delivered. Throws ErroAgenda.
    void Rearmar();
    // Whether the link's connection still answers; once it did not, false
    // until Ligar() succeeds again.
    bool Viva();
    bool Ligada() const { return FLigada; }

private:
    class TChamada;
    friend class TChamada;
    void Receber(unsigned tamanho, const unsigned char *contagens);
    void Pedir();
    void Soltar();

    std::function<void()> FAoAvisar;
    std::function<void()> FAoCair;
    std::unique_ptr<TChamada> FChamada;
    std::unique_ptr<TConexao> FConexao;
    Firebird::IEvents *FEventos = nullptr;
    std::mutex FTrava;
    std::vector<unsigned char> FContagens; // the event block as the engine last returned it
    std::atomic<bool> FLigada{false};
    std::atomic<bool> FAvisar{false};
    std::atomic<bool> FSoltando{false}; // a request of ours is being released or cancelled
};
