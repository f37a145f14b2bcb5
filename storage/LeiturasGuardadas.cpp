#include "storage/LeiturasGuardadas.h"

#include "core/MarcoMudancas.h"
#include "storage/DM_Base.h"

#include <array>
#include <atomic>

namespace LeiturasGuardadas {

namespace {

std::atomic<bool> AoVivo{false};
// Counts from 1, so a reading never kept is never taken for a valid one.
std::array<std::atomic<unsigned long long>, size_t(TTabela::Total)> Geracoes{1, 1, 1, 1};

void Avancar(TTabela tabela)
{
    ++Geracoes[size_t(tabela)];
}

} // namespace

void DefinirAoVivo(bool aoVivo)
{
    if (!aoVivo)
        EsquecerTudo();
    AoVivo = aoVivo;
}

void Esquecer(const TMudancas &mudancas)
{
    if (mudancas.Clientes)
        Avancar(TTabela::Clientes);
    if (mudancas.Servicos)
        Avancar(TTabela::Servicos);
    if (mudancas.Parametros)
        Avancar(TTabela::Parametros);
    if (!mudancas.Dias.isEmpty())
        Avancar(TTabela::Atendimentos);
}

void EsquecerTudo()
{
    for (size_t i = 0; i < Geracoes.size(); ++i)
        Avancar(TTabela(i));
}

bool Guardar()
{
    return AoVivo && DM_BaseCriado() && DM_Base().Servidor().has_value();
}

unsigned long long Geracao(TTabela tabela)
{
    return Geracoes[size_t(tabela)];
}

} // namespace LeiturasGuardadas
