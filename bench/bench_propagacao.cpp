// How soon a change committed at one desk shows in another desk's book, on
// the private server scripts/bench.sh starts: with the live link, and with
// only the clock's checks. Both desks live in this process, each with its own
// book and its own attachments; desk B follows as the main window does.
#include "bench/Figuras.h"

#include "bench/Medicao.h"
#include "bench/ServidorDeMedicao.h"
#include "storage/AcompanhamentoMudancas.h"
#include "tests/apoio/MesaDeTeste.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QDate Dia(2031, 5, 12);

double Percentil(std::vector<double> amostras, double p)
{
    std::sort(amostras.begin(), amostras.end());
    const size_t posicao = size_t(std::ceil(p * double(amostras.size()))) - 1;
    return amostras[std::min(posicao, amostras.size() - 1)];
}

// Desk A changes one appointment `n` times, each right after desk B saw the
// previous change; gives the times from each commit to B's book showing it.
std::vector<double> Propagar(int n, bool comEventos)
{
    auto mesaA = MesaDeTeste(Dia);
    TVisita visita;
    visita.Cliente = QStringLiteral("Propagação");
    visita.Dia = Dia;
    // Each run books its own hour of the day.
    visita.Inicio = (comEventos ? 9 : 11) * 60;
    visita.Fim = visita.Inicio + 60;
    const int emA = mesaA->Criar(visita);

    auto mesaB = MesaDeTeste(Dia);
    const qint32 id = mesaA->Visitas()[emA].ID;
    QString esperado;
    QElapsedTimer relogio;
    std::vector<double> tempos;
    QEventLoop laco;
    TAcompanhamentoMudancas acompanhamento(
        [&](const TMudancas &mudancas) {
            mesaB->Renovar(mudancas.Dias);
            for (const int i : mesaB->Indice().Posicoes(Dia))
                if (mesaB->Visitas()[i].ID == id && mesaB->Visitas()[i].Servico == esperado && relogio.isValid()) {
                    tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
                    relogio.invalidate();
                    laco.quit();
                }
        },
        {});
    acompanhamento.Iniciar(comEventos);
    for (int m = 0; m < n; ++m) {
        esperado = QStringLiteral("Mudança %1").arg(m);
        TVisita editada = mesaA->Visitas()[emA];
        editada.Servico = esperado;
        mesaA->Editar(emA, editada);
        relogio.start();
        laco.exec();
    }
    return tempos;
}

} // namespace

// Prints: propagacao N=200 p50_ms=<x> p99_ms=<y>
//         propagacao_sem_eventos N=20 p99_ms=<y>
void MedirPropagacao()
{
    const TServidorDeMedicao servidor("propagacao");
    Medicao::Exigir(servidor.Aberto(), QStringLiteral("sem o servidor privado da medição"));
    const int mudancas = Medicao::Escala(200);
    const std::vector<double> aoVivo = Propagar(mudancas, true);
    Medicao::Exigir(int(aoVivo.size()) == mudancas,
                    QStringLiteral("%1 de %2 mudanças vistas").arg(aoVivo.size()).arg(mudancas));
    std::printf("propagacao N=%zu p50_ms=%.1f p99_ms=%.1f\n", aoVivo.size(), Percentil(aoVivo, 0.5),
                Percentil(aoVivo, 0.99));
    std::fflush(stdout);
    // Each change is made right after the previous one was seen, that
    // is right after a check: the wait is the clock's whole period.
    const int semEventos = Medicao::Escala(20);
    const std::vector<double> tempos = Propagar(semEventos, false);
    Medicao::Exigir(int(tempos.size()) == semEventos,
                    QStringLiteral("sem eventos, %1 de %2 mudanças vistas").arg(tempos.size()).arg(semEventos));
    std::printf("propagacao_sem_eventos N=%zu p99_ms=%.0f\n", tempos.size(), Percentil(tempos, 0.99));
    std::fflush(stdout);
}
