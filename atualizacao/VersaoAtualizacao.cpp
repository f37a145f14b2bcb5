#include "atualizacao/VersaoAtualizacao.h"

#include <QStringList>

namespace {

bool Parte(const QString &texto, qulonglong &valor)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false; // no sign, no blanks
    bool ok = false;
    valor = texto.toULongLong(&ok);
    return ok;
}

} // namespace

bool VersaoMaisNova(const QString &anunciada, const QString &atual)
{
    const QStringList nova = anunciada.split(u'.');
    const QStringList velha = atual.split(u'.');
    if (nova.size() != 4 || velha.size() != 4)
        return false;
    // A malformed part anywhere, even after the deciding one, makes no update.
    qulonglong n[4];
    qulonglong v[4];
    for (int i = 0; i < 4; ++i)
        if (!Parte(nova[i], n[i]) || !Parte(velha[i], v[i]))
            return false;
    for (int i = 0; i < 4; ++i)
        if (n[i] != v[i])
            return n[i] > v[i];
    return false;
}
