// How long the main window's event loop goes without running while the link
// to its server is cut (the network goes quiet, no side learns it): the live
// link's questions and its re-linking wait on the network off the window's
// thread. On a private server of this figure alone, reached through a
// network the figure cuts.
#include "bench/Figuras.h"

#include "app/Principal.h"
#include "storage/AcompanhamentoMudancas.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/PrazoChamadas.h"
#include "tests/apoio/RetransmissorDeTeste.h"
#include "tests/apoio/ServidorProprio.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// Prints: travamento_link_cortado ms=<longest pause of the window's event loop>
void MedirTravamentoLinkCortado()
{
    if (qEnvironmentVariable("QUADRIVO_SERVIDOR_PASTA").isEmpty()) {
        std::fprintf(stderr, "travamento_link_cortado: sem servidor (scripts/bench.sh o inicia)\n");
        return;
    }
    const QString bancoEmbarcado = DM_Base().Banco(), biblioteca = DM_Base().BibliotecaCliente();
    double maisLonga = -1;
    try {
        TServidorProprio servidor(QStringLiteral("bench-link-cortado"));
        TRetransmissor rede({servidor.Porta(), servidor.PortaAuxiliar()});
        TAlvoConexao alvo = servidor.Alvo();
        alvo.Endereco.Host = rede.Host();
        AbrirBancoServidor(alvo, biblioteca);
        {
            TfPrincipal janela;
            janela.show();
            const auto *estado = janela.findChild<QLabel *>(QStringLiteral("pnlStatusServidor"));
            const auto esperar = [&](const QString &comeco, int ms) {
                QElapsedTimer espera;
                espera.start();
                while (!estado->text().startsWith(comeco) && espera.elapsed() < ms) {
                    QEventLoop laco;
                    QTimer::singleShot(5, &laco, &QEventLoop::quit);
                    laco.exec();
                }
                return estado->text().startsWith(comeco);
            };
            if (!esperar(QStringLiteral("Ao vivo"), 10000))
                throw std::runtime_error("a ligação ao vivo não começou");
            // The cut lasts until the window says the server does not answer,
            // and some seconds of re-linking attempts more.
            QElapsedTimer tique;
            QTimer relogio;
            QObject::connect(&relogio, &QTimer::timeout, [&] {
                maisLonga = std::max(maisLonga, double(tique.nsecsElapsed()) / 1e6);
                tique.restart();
            });
            tique.start();
            relogio.setTimerType(Qt::PreciseTimer);
            relogio.start(1);
            rede.Cortar();
            const int prazo = int(std::chrono::milliseconds(PrazoChamadas::Prazo).count());
            const bool disse = esperar(QStringLiteral("Sem contato"), prazo + 10000);
            esperar(QStringLiteral("nunca"), 5000);
            relogio.stop();
            rede.Restabelecer();
            if (!disse)
                throw std::runtime_error("a janela não disse que o servidor não responde");
        }
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "travamento_link_cortado: %s\n", erro.what());
        maisLonga = -1;
    }
    AbrirBanco(bancoEmbarcado, biblioteca);
    if (maisLonga >= 0) {
        std::printf("travamento_link_cortado ms=%.1f\n", maisLonga);
        std::fflush(stdout);
    }
}
