#include "FiltroHistorico.h"

#include "Localidade.h"

#include <algorithm>
#include <vector>

QStringList ClientesParaBusca(const TVisitas &visitas)
{
    QStringList clientes;
    clientes.reserve(visitas.size());
    for (const TVisita &visita : visitas)
        clientes.append(Maiusculas(visita.Cliente));
    return clientes;
}

QList<int> FiltrarHistorico(const TVisitas &visitas, const QStringList &clientes, const TFiltroHistorico &filtro)
{
    // The sort keys sit beside each index, so that sorting tens of thousands
    // of entries does not reach into the large appointment records.
    struct TEntrada {
        qint64 Dia;
        qint32 Inicio;
        int Indice;
    };
    std::vector<TEntrada> entradas;
    entradas.reserve(size_t(visitas.size()));
    for (int i = 0; i < int(visitas.size()); ++i) {
        const TVisita &visita = visitas[i];
        if (filtro.Situacao != 0 && int(visita.Estado) + 1 != filtro.Situacao)
            continue;
        // A null day is before every date, so an appointment without one is never listed.
        if (!visita.Dia.isValid() || visita.Dia < filtro.Desde || visita.Dia > filtro.Ate)
            continue;
        if (!filtro.Busca.isEmpty() && !clientes[i].contains(filtro.Busca))
            continue;
        entradas.push_back({visita.Dia.toJulianDay(), visita.Inicio, i});
    }
    std::stable_sort(entradas.begin(), entradas.end(), [](const TEntrada &a, const TEntrada &b) {
        if (a.Dia != b.Dia)
            return a.Dia > b.Dia;
        return a.Inicio < b.Inicio;
    });

    QList<int> indices;
    indices.reserve(qsizetype(entradas.size()));
    for (const TEntrada &entrada : entradas)
        indices.append(entrada.Indice);
    return indices;
}
