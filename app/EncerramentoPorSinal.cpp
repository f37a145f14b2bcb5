#include "EncerramentoPorSinal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the signal handler, read on the event loop: the only
// async-signal-safe way to hand a signal over to Qt.
int ParDeSinal[2] = {-1, -1};
volatile std::sig_atomic_t Recebido = 0;

void AoReceberSinal(int)
{
    Recebido = 1;
    const char um = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(ParDeSinal[0], &um, sizeof um);
}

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
    if (ParDeSinal[0] < 0) {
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

    struct sigaction acao = {};
    acao.sa_handler = AoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);

    const sigset_t sinais = SinaisDeEncerramento();
    ::pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
}

bool EncerramentoSolicitado()
{
    return Recebido != 0;
}
