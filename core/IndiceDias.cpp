#include "core/IndiceDias.h"

#include <algorithm>

void TIndiceDias::Reconstruir(const TVisitas &visitas)
{
    FDias.clear();
    // Walking upwards leaves each list ascending, which the binary searches in Mover rely on.
    for (qsizetype i = 0; i < visitas.size(); ++i)
        FDias[visitas[i].Dia.toJulianDay()].append(int(i));
}

void TIndiceDias::Acrescentar(int posicao, const QDate &dia)
{
    FDias[dia.toJulianDay()].append(posicao);
}

void TIndiceDias::Mover(int posicao, const QDate &de, const QDate &para)
{
    if (de == para)
        return;
    const auto origem = FDias.find(de.toJulianDay());
    Q_ASSERT(origem != FDias.end());
    origem->removeAt(std::lower_bound(origem->cbegin(), origem->cend(), posicao) - origem->cbegin());
    // An empty day is dropped, so the index never grows with days left behind.
    if (origem->isEmpty())
        FDias.erase(origem);
    // Fetched only after the removal, since adding a day may rehash and invalidate origem.
    QList<int> &destino = FDias[para.toJulianDay()];
    destino.insert(std::lower_bound(destino.cbegin(), destino.cend(), posicao) - destino.cbegin(), posicao);
}

TPosicoes TIndiceDias::Posicoes(const QDate &dia) const
{
    const auto dias = FDias.constFind(dia.toJulianDay());
    // Returns a view into the stored list, not a copy; an unknown day gives an empty view.
    return dias == FDias.cend() ? TPosicoes() : TPosicoes(dias->constData(), size_t(dias->size()));
}
