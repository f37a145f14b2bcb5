#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

// Medians of repeated runs and the one output line of a figure:
//   NAME N=<n> ms=<median> floor_ms=<median> ratio=<r>
// or, for an action too short for the clock, timed over a batch of calls:
//   NAME N=<n> calls=<batch> us=<median per call> floor_us=<median per call> ratio=<r>
namespace Medicao {

// The quick run (--rapido): every figure once, on a hundredth of its
// workload, so that a figure that no longer runs shows in the test suite;
// its times mean nothing.
inline bool &Rapido()
{
    static bool rapido = false;
    return rapido;
}

// A workload's size: `n`, or a hundredth of it in the quick run.
inline int Escala(int n)
{
    return Rapido() ? std::max(1, n / 100) : n;
}

// How many times a figure and its floor run for their medians.
inline int Repeticoes(int vezes = 5)
{
    return Rapido() ? 1 : vezes;
}

// A figure whose workload is not what its name says stops with `porque`,
// instead of printing a time of something else.
inline void Exigir(bool condicao, const QString &porque)
{
    if (!condicao)
        throw std::runtime_error(porque.toStdString());
}

inline double Mediana(std::vector<double> amostras)
{
    std::sort(amostras.begin(), amostras.end());
    const size_t meio = amostras.size() / 2;
    return amostras.size() % 2 ? amostras[meio] : (amostras[meio - 1] + amostras[meio]) / 2;
}

template <typename F>
double Milissegundos(F &&acao)
{
    QElapsedTimer relogio;
    relogio.start();
    acao();
    return double(relogio.nsecsElapsed()) / 1e6;
}

// Runs the measured action and its floor alternately, so that drift in the
// machine's speed affects both alike; gives {median, floor median}. A floor
// that writes behind the program's back leaves it holding stale rows:
// `reler`, untimed, reads back what the floor changed.
template <typename FMedida, typename FPiso, typename FReler>
std::pair<double, double> CompararRelendo(FMedida &&medida, FPiso &&piso, FReler &&reler, int repeticoes = Repeticoes())
{
    std::vector<double> tempos, pisos;
    for (int i = 0; i < repeticoes; ++i) {
        tempos.push_back(Milissegundos(medida));
        pisos.push_back(Milissegundos(piso));
        reler();
    }
    return {Mediana(tempos), Mediana(pisos)};
}

template <typename FMedida, typename FPiso>
std::pair<double, double> Comparar(FMedida &&medida, FPiso &&piso, int repeticoes = Repeticoes())
{
    const auto nada = [] {};
    return CompararRelendo(medida, piso, nada, repeticoes);
}

inline void Imprimir(const char *nome, long long n, double ms, double pisoMs)
{
    std::printf("%s N=%lld ms=%.3f floor_ms=%.3f ratio=%.3f\n", nome, n, ms, pisoMs, pisoMs > 0 ? ms / pisoMs : 0.0);
    std::fflush(stdout);
}

inline void ImprimirPorChamada(const char *nome, long long n, int chamadas, double ms, double pisoMs)
{
    std::printf("%s N=%lld calls=%d us=%.3f floor_us=%.3f ratio=%.3f\n", nome, n, chamadas, ms * 1000.0 / chamadas,
                pisoMs * 1000.0 / chamadas, pisoMs > 0 ? ms / pisoMs : 0.0);
    std::fflush(stdout);
}

// As ImprimirPorChamada, for a figure whose bound is in milliseconds per call.
inline void ImprimirMsPorChamada(const char *nome, long long n, int chamadas, double ms, double pisoMs)
{
    std::printf("%s N=%lld calls=%d ms=%.6f floor_ms=%.6f ratio=%.3f\n", nome, n, chamadas, ms / chamadas,
                pisoMs / chamadas, pisoMs > 0 ? ms / pisoMs : 0.0);
    std::fflush(stdout);
}

// The machine is shared: its load (/proc/loadavg as read) goes beside the
// figures, so that a slow run can be told from a slow program.
inline void ImprimirCarga()
{
    char linha[128] = "?";
    if (std::FILE *arquivo = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(linha, sizeof linha, arquivo))
            std::snprintf(linha, sizeof linha, "?\n");
        std::fclose(arquivo);
    }
    std::printf("loadavg %s", linha);
    std::fflush(stdout);
}

} // namespace Medicao
