#pragma once

#include <QList>
#include <QMap>
#include <optional>

// What changed in a list of stored records since it was last stored: for
// every row touched since, its value as stored then (none for a row added
// since). The list's owner marks a row before changing it; the save writes
// only the rows that are new or differ from their stored value, and after its
// commit the list is the stored state again.
template <typename TRegistro>
class TAlteracoes
{
public:
    // Call before row `indice` of `lista` changes, or before appending it
    // (`indice` == lista.size()). The first mark since the last save keeps
    // the stored value; later ones keep it too.
    void Marcar(const QList<TRegistro> &lista, qsizetype indice)
    {
        if (FGuardados.contains(indice))
            return;
        if (indice < lista.size() && lista[indice].ID != 0)
            FGuardados.insert(indice, lista[indice]);
        else
            FGuardados.insert(indice, std::nullopt);
    }

    // Rows to write, ascending: those without a key and those that differ
    // from their stored value. A marked row no longer in the list is skipped.
    QList<qsizetype> Pendentes(const QList<TRegistro> &lista) const
    {
        QList<qsizetype> pendentes;
        for (auto it = FGuardados.cbegin(); it != FGuardados.cend(); ++it) {
            if (it.key() >= lista.size())
                continue;
            const TRegistro &atual = lista[it.key()];
            if (atual.ID == 0 || !it.value() || !(*it.value() == atual))
                pendentes.append(it.key());
        }
        return pendentes;
    }

    // The value row `indice` had when last stored (none when added since);
    // null when the row was not marked.
    const std::optional<TRegistro> *Guardado(qsizetype indice) const
    {
        const auto it = FGuardados.constFind(indice);
        return it == FGuardados.cend() ? nullptr : &*it;
    }

    // Rows from `indice` on left the list (an append undone): a row that
    // takes their place later is another record.
    void Descartar(qsizetype indice) { FGuardados.erase(FGuardados.lowerBound(indice), FGuardados.end()); }

    // Row `indice` was read again from the store: as it stands, it is what
    // the store holds.
    void Recebida(qsizetype indice) { FGuardados.remove(indice); }
    // The list as it stands is what the store holds.
    void Gravada() { FGuardados.clear(); }

private:
    QMap<qsizetype, std::optional<TRegistro>> FGuardados;
};
