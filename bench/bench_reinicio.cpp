// How soon a change committed at one desk shows in another desk's book right
// after the server was killed (SIGKILL) and started again: the live link must
// come back by itself and count its events afresh. On a private server of this
// figure alone, beside the one scripts/bench.sh starts.
#include "bench/Figuras.h"

#include "storage/AcompanhamentoMudancas.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/ServidorProprio.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QDate Dia(2031, 5, 19);

} // namespace

// Prints: propagacao_apos_reinicio N=20 p99_ms=<y>
void MedirPropagacaoAposReinicio()
{
    if (qEnvironmentVariable("QUADRIVO_SERVIDOR_PASTA").isEmpty()) {
        std::fprintf(stderr, "propagacao_apos_reinicio: sem servidor (scripts/bench.sh o inicia)\n");
        return;
    }
    const QString bancoEmbarcado = DM_Base().Banco(), biblioteca = DM_Base().BibliotecaCliente();
    std::vector<double> tempos;
    try {
        TServidorProprio servidor(QStringLiteral("bench-reinicio"));
        AbrirBancoServidor(servidor.Alvo(), biblioteca);
        auto mesaA = MesaDeTeste(Dia), mesaB = MesaDeTeste(Dia);
        TVisita visita;
        visita.Cliente = QStringLiteral("Reinício");
        visita.Dia = Dia;
        visita.Inicio = 9 * 60;
        visita.Fim = visita.Inicio + 60;
        const int emA = mesaA->Criar(visita);
        const qint32 id = mesaA->Visitas()[emA].ID;
        QString esperado;
        QElapsedTimer relogio;
        QEventLoop laco;
        TAcompanhamentoMudancas acompanhamento(
            [&](const TMudancas &mudancas) {
                mesaB->Renovar(mudancas.Dias);
                for (const TVisita &v : mesaB->Visitas())
                    if (v.ID == id && v.Servico == esperado && relogio.isValid()) {
                        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
                        relogio.invalidate();
                        laco.quit();
                    }
            },
            {});
        // Only the live link counts here: the clock's checks are far apart.
        acompanhamento.Iniciar(true, std::chrono::hours(1));
        for (int m = 0; m < 20; ++m) {
            servidor.Reiniciar();
            esperado = QStringLiteral("Depois do reinício %1").arg(m);
            TVisita editada = mesaA->Visitas()[emA];
            editada.Servico = esperado;
            mesaA->Editar(emA, editada);
            relogio.start();
            // A change never seen ends the figure after a minute.
            QTimer::singleShot(60000, &laco, &QEventLoop::quit);
            laco.exec();
            if (relogio.isValid())
                break;
        }
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "propagacao_apos_reinicio: %s\n", erro.what());
    }
    AbrirBanco(bancoEmbarcado, biblioteca);
    if (tempos.empty())
        return;
    std::sort(tempos.begin(), tempos.end());
    const size_t p99 = std::min(tempos.size() - 1, size_t(std::ceil(0.99 * double(tempos.size()))) - 1);
    std::printf("propagacao_apos_reinicio N=%zu p99_ms=%.0f\n", tempos.size(), tempos[p99]);
    std::fflush(stdout);
}
