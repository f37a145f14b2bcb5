// Four desks racing for the 40 slots of one day on a real server: the
// outcome, not a time. The desks are threads of this process, each with its
// own book and its own stale memory of it, writing through the real storage
// layer to the private server scripts/bench.sh starts.
#include "bench/Figuras.h"

#include "storage/UsoConexao.h"
#include "bench/Medicao.h"
#include "bench/ServidorDeMedicao.h"
#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"

#include <QRandomGenerator>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Mesas = 4, Vagas = 40;
const QDate Dia(2031, 1, 15);

void Mesa(int tentativas, std::atomic<int> &gravados, std::atomic<int> &recusados)
{
    TAgenda agenda([](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); });
    TVisitas visitas;
    CarregarAtendimentos(visitas, Dia, Dia.addDays(1));
    agenda.Carregar(std::move(visitas));
    // The same order at every desk: they race for the same slot at once.
    QRandomGenerator aleatorio(7);
    for (int t = 0; t < tentativas; ++t) {
        const int inicio = 7 * 60 + int(aleatorio.bounded(Vagas)) * 15;
        TVisita nova;
        nova.Cliente = QStringLiteral("Corrida");
        nova.Dia = Dia;
        nova.Inicio = inicio;
        nova.Fim = inicio + 15;
        // The slots run past the hours: each goes in as an exception, as the
        // desks' race in the tests books them.
        try {
            agenda.Criar(nova, true);
            ++gravados;
        } catch (const ErroAgenda &) {
            ++recusados;
        }
    }
}

} // namespace

// Prints: corrida_reservas N=1000 mesas=4 vagas=40 gravados=<n> sobrepostos=<m> recusados=<r>
void MedirCorridaReservas()
{
    const TServidorDeMedicao servidor("corrida_reservas");
    Medicao::Exigir(servidor.Aberto(), QStringLiteral("sem o servidor privado da medição"));
    const int tentativas = Medicao::Escala(250);
    std::atomic<int> gravados = 0, recusados = 0;
    std::vector<std::thread> mesas;
    for (int m = 0; m < Mesas; ++m)
        mesas.emplace_back([&] { Mesa(tentativas, gravados, recusados); });
    for (std::thread &mesa : mesas)
        mesa.join();
    auto conexao = NovaConexao();
    TConsulta sobrepostos = conexao->AbrirConsulta(QStringLiteral(
        "SELECT COUNT(*) FROM MOD_ATENDIMENTOS A JOIN MOD_ATENDIMENTOS B ON A.ID < B.ID AND A.DIA = B.DIA "
        "AND A.ESTADO <> 2 AND B.ESTADO <> 2 AND A.INICIO < B.FIM AND B.INICIO < A.FIM"));
    sobrepostos.Proxima();
    const int n = Mesas * tentativas;
    std::printf("corrida_reservas N=%d mesas=%d vagas=%d gravados=%d sobrepostos=%lld recusados=%d\n", n, Mesas, Vagas,
                int(gravados), sobrepostos.Inteiro(0), int(recusados));
    std::fflush(stdout);
    // Every attempt ends stored or refused, and a race of a thousand fills the day.
    Medicao::Exigir(gravados + recusados == n && (Medicao::Rapido() || gravados == Vagas),
                    QStringLiteral("%1 tentativas, %2 gravadas e %3 recusadas").arg(n).arg(gravados).arg(recusados));
}
