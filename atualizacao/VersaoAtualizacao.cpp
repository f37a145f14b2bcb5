#include "VersaoAtualizacao.h"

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
    for (int i = 0; i < 4; ++i) {
        qulonglong n = 0;
        qulonglong v = 0;
        if (!Parte(nova[i], n) || !Parte(velha[i], v))
            return false;
        if (n != v)
            return n > v;
    }
    return false;
}
