#pragma once

#include <functional>

// A call to a server made on the windows' thread waits for its answer off
// that thread: it runs on a worker of its own while the windows' event loop
// keeps turning (painting, timers, the news of other threads), without the
// user's input, which waits for the call to end. So a slow or silent link
// never freezes a window; the bound on a call (PrazoChamadas) still ends the
// wait. Nothing changes for the embedded file, for a thread other than the
// windows', or before the program installs the wait.
namespace EsperaServidor {

// What the program shows once a call has waited long (`demorando` true) and
// when it ended (false).
using TAviso = void (*)(bool demorando);
// Turns the wait on for the windows' thread of the running application.
void Instalar(TAviso aviso);
void Desinstalar();

// Whether a call made now on this thread would wait off it.
bool Desviaria();
// Runs `chamada`, off this thread when Desviaria(); rethrows what it threw.
void Rodar(const std::function<void()> &chamada);
// Whether the windows' thread is waiting for a call now: what would change
// the book under the operation (news of other desks) waits meanwhile.
bool EmEspera();

} // namespace EsperaServidor
