#include "app/EncerramentoPorSinal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Written by the thread that waits for the signals, read on the event loop.
int ParDeSinal[2] = {-1, -1};
std::atomic<bool> Recebido = false;

sigset_t SinaisDeEncerramento()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&sinais, sinal);
    return sinais;
}

} // namespace

void AdiarSinaisDeEncerramento()
{
    const sigset_t sinais = SinaisDeEncerramento();
    ::pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

void EncerrarAoReceberSinal()
{
    if (ParDeSinal[0] >= 0)
        return;
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ParDeSinal) != 0)
            return;
        auto *aviso = new QSocketNotifier(ParDeSinal[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(aviso, &QSocketNotifier::activated, QCoreApplication::instance(), [aviso] {
            char lido;
            [[maybe_unused]] const ssize_t n = ::read(ParDeSinal[1], &lido, sizeof lido);
            aviso->setEnabled(false);
            // exit(), not quit(): quit() does nothing while only a message
            // box's own loop runs, and exit() ends every running loop.
            QCoreApplication::exit(0);
        });
    }

    // The signals stay held in every thread, this one and the engine's among
    // them: none is ever interrupted by one, and no handler (the engine's
    // client library installs its own) ever runs. One thread of ours takes
    // them from the queue.
    std::thread([] {
        const sigset_t sinais = SinaisDeEncerramento();
        for (;;) {
            int sinal = 0;
            if (::sigwait(&sinais, &sinal) != 0)
                continue;
            Recebido = true;
            const char um = 1;
            [[maybe_unused]] const ssize_t escrito = ::write(ParDeSinal[0], &um, sizeof um);
        }
    }).detach();
}

bool EncerramentoSolicitado()
{
    return Recebido;
}
