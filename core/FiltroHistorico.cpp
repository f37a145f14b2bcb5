#include "core/FiltroHistorico.h"

#include "core/Localidade.h"

#include <algorithm>
#include <functional>

TOrdemHistorico::TOrdemHistorico(const TVisitas &visitas)
{
    // The sort keys sit beside each index, so that sorting hundreds of
    // thousands of entries does not reach into the large appointment records.
    struct TChave {
        qint64 Dia;
        qint32 Inicio;
        int Indice;
    };
    std::vector<TChave> chaves;
    chaves.reserve(size_t(visitas.size()));
    for (int i = 0; i < int(visitas.size()); ++i)
        if (visitas[i].Dia.isValid())
            chaves.push_back({visitas[i].Dia.toJulianDay(), visitas[i].Inicio, i});
    std::sort(chaves.begin(), chaves.end(), [](const TChave &a, const TChave &b) {
        if (a.Dia != b.Dia)
            return a.Dia > b.Dia;
        if (a.Inicio != b.Inicio)
            return a.Inicio < b.Inicio;
        return a.Indice < b.Indice;
    });

    FDias.reserve(chaves.size());
    FIndices.reserve(chaves.size());
    FEstados.reserve(chaves.size());
    FClientes.reserve(chaves.size());
    FProfissionais.reserve(chaves.size());
    for (const TChave &chave : chaves) {
        const TVisita &visita = visitas[chave.Indice];
        FDias.push_back(chave.Dia);
        FIndices.push_back(chave.Indice);
        FEstados.push_back(int(visita.Estado));
        FClientes.push_back(Maiusculas(visita.Cliente));
        FProfissionais.push_back(visita.IdProfissional);
    }
}

QList<int> TOrdemHistorico::Filtrar(const TFiltroHistorico &filtro) const
{
    // A null date's Julian day is below every valid one, as QDate compares
    // them: a null from-date bounds nothing, a null to-date lists nothing.
    const auto primeiro = std::lower_bound(FDias.begin(), FDias.end(), filtro.Ate.toJulianDay(), std::greater<>());
    const auto fim = std::upper_bound(primeiro, FDias.end(), filtro.Desde.toJulianDay(), std::greater<>());
    const size_t de = size_t(primeiro - FDias.begin());
    const size_t ate = size_t(fim - FDias.begin());

    QList<int> indices;
    indices.reserve(qsizetype(ate - de));
    for (size_t i = de; i < ate; ++i) {
        if (filtro.Situacao != 0 && FEstados[i] + 1 != filtro.Situacao)
            continue;
        if (filtro.Profissional != 0 && FProfissionais[i] != filtro.Profissional)
            continue;
        if (!filtro.Busca.isEmpty() && !FClientes[i].contains(filtro.Busca))
            continue;
        indices.append(FIndices[i]);
    }
    return indices;
}
