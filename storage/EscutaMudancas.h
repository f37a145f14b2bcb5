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
// what changed. A link that drops says nothing (the engine just stops
// calling), so the owner asks now and then whether it still answers (Viva).
class TEscutaMudancas
{
public:
    // `aoAvisar` runs on the client library's thread at every event; it
    // should only hand the news to the owner's thread.
    explicit TEscutaMudancas(std::function<void()> aoAvisar);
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
    std::unique_ptr<TChamada> FChamada;
    std::unique_ptr<TConexao> FConexao;
    Firebird::IEvents *FEventos = nullptr;
    std::mutex FTrava;
    std::vector<unsigned char> FContagens; // the event block as the engine last returned it
    std::atomic<bool> FLigada{false};
    std::atomic<bool> FAvisar{false};
};
