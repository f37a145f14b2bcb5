#include "core/FiltroProfissional.h"

#include <algorithm>

bool VariosProfissionaisAtivos(const TProfissionais &profissionais)
{
    return std::count_if(profissionais.begin(), profissionais.end(),
                         [](const TProfissional &p) { return p.Ativo && !p.Excluido; })
        > 1;
}

bool NoFiltroProfissional(const TVisita &v, qint32 filtro)
{
    return filtro == 0 || v.IdProfissional == filtro;
}

QList<int> FiltrarPorProfissional(const TVisitas &visitas, const QList<int> &indices, qint32 filtro)
{
    QList<int> filtrados;
    for (const int i : indices)
        if (NoFiltroProfissional(visitas[i], filtro))
            filtrados.append(i);
    return filtrados;
}

QList<TSecaoProfissional> SecoesPorProfissional(const TVisitas &visitas, const QList<int> &indices,
                                                const TProfissionais &profissionais, qint32 filtro)
{
    if (!VariosProfissionaisAtivos(profissionais))
        return {{QString(), indices}};
    QList<qint32> ordem;
    if (filtro != 0) {
        ordem.append(filtro);
    } else {
        for (const TProfissional &p : profissionais)
            if (p.Ativo && !p.Excluido)
                ordem.append(p.ID);
        for (const int i : indices)
            if (!ordem.contains(visitas[i].IdProfissional))
                ordem.append(visitas[i].IdProfissional);
    }
    QList<TSecaoProfissional> secoes;
    for (const qint32 id : ordem)
        secoes.append({NomeDoProfissional(profissionais, id), FiltrarPorProfissional(visitas, indices, id)});
    return secoes;
}
