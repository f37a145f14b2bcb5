#include "storage/PrimeiraTela.h"

#include "core/Agenda.h"
#include "core/Calendario.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/RegistroMudancas.h"
#include "storage/firebird/FbConexao.h"

#include <algorithm>
#include <system_error>

namespace {

std::future<TVisitas> LerDias(TConexao *conexao, const QDate &desde, const QDate &ate)
{
    return std::async(std::launch::async, [conexao, desde, ate] {
        TVisitas visitas;
        CarregarAtendimentos(*conexao, visitas, desde, ate);
        return visitas;
    });
}

} // namespace

TPrimeiraTela::TPrimeiraTela() = default;
TPrimeiraTela::~TPrimeiraTela() = default;
TPrimeiraTela::TPrimeiraTela(TPrimeiraTela &&) noexcept = default;
TPrimeiraTela &TPrimeiraTela::operator=(TPrimeiraTela &&) noexcept = default;

TPrimeiraTela TPrimeiraTela::Ler()
{
    if (BancoNoServidor())
        return {};
    TPrimeiraTela leitura;
    leitura.FDesde = TAgenda::InicioDaPrimeiraTela(Relogio::Hoje());
    // Used off the windows' thread: connections that show no wait cursor.
    leitura.FConexaoDoResumo = DM_Base().AbrirConexao(true);
    leitura.FConexaoDoResto = DM_Base().AbrirConexao(true);
    leitura.FMudancaAntes = UltimaMudancaNumerada(*leitura.FConexaoDoResumo);
    const QDate fimDoResumo = leitura.FDesde.addDays(std::tuple_size_v<TResumoMes>);
    try {
        leitura.FDoResumo = LerDias(leitura.FConexaoDoResumo.get(), leitura.FDesde, fimDoResumo);
        leitura.FDoResto = LerDias(leitura.FConexaoDoResto.get(), fimDoResumo, {});
    } catch (const std::system_error &) {
        return {};
    }
    return leitura;
}

TVisitas TPrimeiraTela::Receber()
{
    TVisitas visitas = FDoResumo.get();
    const TVisitas resto = FDoResto.get();
    if (UltimaMudancaNumerada(*FConexaoDoResumo) != FMudancaAntes) {
        CarregarAtendimentos(*FConexaoDoResumo, visitas, FDesde);
        return visitas;
    }
    // Each part is in key order: one merge keeps it so.
    const qsizetype meio = visitas.size();
    visitas.append(resto);
    std::inplace_merge(visitas.begin(), visitas.begin() + meio, visitas.end(),
                       [](const TVisita &a, const TVisita &b) { return a.ID < b.ID; });
    return visitas;
}
