#include "core/IdentidadeCliente.h"

QString NomeDobrado(const QString &nome)
{
    QString dobrado;
    const QString decomposto = nome.trimmed().normalized(QString::NormalizationForm_D);
    dobrado.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            dobrado.append(c);
    return dobrado.toCaseFolded();
}

QString DigitosTelefone(const QString &telefone)
{
    QString digitos;
    for (const QChar c : telefone)
        if (c >= u'0' && c <= u'9')
            digitos.append(c);
    return digitos;
}

QString ChaveContato(const QString &nome, const QString &telefone)
{
    return NomeDobrado(nome) + u'\n' + DigitosTelefone(telefone);
}

qint32 ClienteDoContato(const TClientes &clientes, const QString &nome, const QString &telefone)
{
    const QString chave = ChaveContato(nome, telefone);
    qint32 achado = 0;
    for (const TCliente &cliente : clientes) {
        if (ChaveContato(cliente.Nome, cliente.Telefone) != chave)
            continue;
        if (achado != 0)
            return 0;
        achado = cliente.ID;
    }
    return achado;
}
