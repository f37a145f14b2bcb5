#include "EncerramentoPorSinal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the signal handler, read on the event loop: the only
// async-signal-safe way to hand a signal over to Qt.
int ParDeSinal[2] = {-1, -1};

void AoReceberSinal(int)
{
    const char um = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(ParDeSinal[0], &um, sizeof um);
}

} // namespace

void EncerrarAoReceberSinal()
{
    if (ParDeSinal[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ParDeSinal) != 0)
        return;

    auto *aviso = new QSocketNotifier(ParDeSinal[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, QCoreApplication::instance(), [aviso] {
        char lido;
        [[maybe_unused]] const ssize_t n = ::read(ParDeSinal[1], &lido, sizeof lido);
        aviso->setEnabled(false);
        QCoreApplication::quit();
    });

    struct sigaction acao = {};
    acao.sa_handler = AoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);
}
