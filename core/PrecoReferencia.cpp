#include "core/PrecoReferencia.h"

std::optional<qint64> PrecoDeReferencia(const TServicos &servicos, const QString &servico)
{
    const TServico *achado = nullptr;
    for (const TServico &s : servicos)
        if (!s.Excluido && s.Nome == servico && (!achado || (s.Ativo && !achado->Ativo)))
            achado = &s;
    if (!achado)
        return std::nullopt;
    return achado->Preco;
}
