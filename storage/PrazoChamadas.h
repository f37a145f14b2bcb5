#pragma once

#include <chrono>

struct TEnderecoServidor;

// Every call on an attachment to a server has a bound. The client library
// waits for the server's answer as long as the link stays open, and a link
// cut without a word (a cable, a switch, a Wi-Fi that went) stays open for
// many minutes. A call still waiting after the bound has this process's
// links to that server shut from this side: the call then fails as a fallen
// link does (ErroAgenda), and the next one opens a link anew.
namespace PrazoChamadas {

constexpr std::chrono::seconds Prazo{10};

// From now on the links to `endereco` (the connections to its port and the
// events' connections to the same host) are shut when a call outlives the bound.
void Vigiar(const TEnderecoServidor &endereco);

// How many times a link to a server was found down (a call failed as a
// fallen link does, or outlived the bound and had the links shut): an
// attachment kept from before the last one is not used again.
unsigned long long Quedas();
void RegistrarQueda();

// One call on an attachment, timed while the object lives.
class TChamada
{
public:
    TChamada();
    ~TChamada();
    TChamada(const TChamada &) = delete;
    TChamada &operator=(const TChamada &) = delete;

private:
    unsigned long long FId;
};

// While it lives, this thread's calls have no bound: work whose single
// statements may rightly run long (a migration over a large database), which
// the user waits for knowingly.
class TSemPrazo
{
public:
    TSemPrazo();
    ~TSemPrazo();
    TSemPrazo(const TSemPrazo &) = delete;
    TSemPrazo &operator=(const TSemPrazo &) = delete;
};

} // namespace PrazoChamadas
