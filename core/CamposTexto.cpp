#include "core/CamposTexto.h"

qsizetype ContarCaracteres(QStringView texto)
{
    // The low half of each surrogate pair is taken off: one emoji has size 2 and counts as 1.
    qsizetype caracteres = texto.size();
    for (const QChar c : texto)
        caracteres -= c.isLowSurrogate();
    return caracteres;
}

QString ExcessoNoCampo(QStringView texto, const TCampoTexto &campo)
{
    const qsizetype caracteres = ContarCaracteres(texto);
    if (caracteres <= campo.Caracteres)
        return {};
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres, e o texto informado tem %3. "
                          "Nada foi gravado; encurte o texto e salve de novo.")
        .arg(campo.Nome.toString())
        .arg(campo.Caracteres)
        .arg(caracteres);
}
