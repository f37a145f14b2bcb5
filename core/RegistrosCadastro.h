#pragma once

#include "core/Alteracoes.h"

#include <QList>
#include <functional>
#include <utility>

// A register's list (clients or services) as it is stored. Saving an entry
// and deleting one are a step each: the step is stored first, writing only
// the row it touches, and the list changes only once the store has taken it,
// so a failed store leaves the list as it was.
template <typename TRegistro>
class TRegistrosCadastro
{
public:
    using TLista = QList<TRegistro>;
    // Stores the rows of `lista` that `alteracoes` names and hands new keys
    // to them; throws when it fails.
    using TGravador = std::function<void(TLista &lista, TAlteracoes<TRegistro> &alteracoes)>;

    explicit TRegistrosCadastro(TGravador gravar) : FGravar(std::move(gravar)) {}

    const TLista &Lista() const { return FLista; }
    const TRegistro &operator[](qsizetype indice) const { return FLista[indice]; }
    qsizetype size() const { return FLista.size(); }

    // The list as read from the store.
    void Carregar(TLista lista) { FLista = std::move(lista); }

    // Stores `registro` as entry `indice`, or as a new entry when `indice` <
    // 0, and answers its index. An entry keeps its key, the version it was
    // read with and its deletion mark: saving never brings a deleted entry back.
    qsizetype Salvar(qsizetype indice, TRegistro registro)
    {
        const qsizetype linha = indice < 0 ? FLista.size() : indice;
        registro.ID = indice < 0 ? 0 : FLista[linha].ID;
        registro.Versao = indice < 0 ? 0 : FLista[linha].Versao;
        registro.Excluido = indice >= 0 && FLista[linha].Excluido;
        Gravar(linha, [&](TLista &lista) {
            if (indice < 0)
                lista.append(registro);
            else
                lista[linha] = registro;
        });
        return linha;
    }

    // Marks entry `indice` deleted, and so inactive.
    void Excluir(qsizetype indice)
    {
        Gravar(indice, [indice](TLista &lista) {
            lista[indice].Ativo = false;
            lista[indice].Excluido = true;
        });
    }

private:
    template <typename TMudanca>
    void Gravar(qsizetype linha, TMudanca mudar)
    {
        TLista copia = FLista;
        TAlteracoes<TRegistro> alteracoes;
        alteracoes.Marcar(copia, linha);
        mudar(copia);
        FGravar(copia, alteracoes);
        FLista = std::move(copia);
    }

    TGravador FGravar;
    TLista FLista;
};
