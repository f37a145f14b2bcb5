#include "core/Csv.h"

#include "core/Preco.h"

namespace {

QString Formula(const TCelulaCsv &celula)
{
    static const QString inicioDeFormula = QStringLiteral("=+-@\t\r");
    if (celula.Livre && !celula.Texto.isEmpty() && inicioDeFormula.contains(celula.Texto[0]))
        return u'\'' + celula.Texto;
    return celula.Texto;
}

QString Campo(const QString &texto)
{
    const bool aspas = texto.contains(u';') || texto.contains(u'"') || texto.contains(u'\r') || texto.contains(u'\n')
                    || (!texto.isEmpty() && (texto.front().isSpace() || texto.back().isSpace()));
    if (!aspas)
        return texto;
    QString citado = texto;
    // A text a"b comes out as "a""b".
    return u'"' + citado.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void Linha(QString &saida, const QStringList &campos)
{
    saida += campos.join(u';');
    saida += QStringLiteral("\r\n");
}

} // namespace

TCelulaCsv CelulaTexto(const QString &texto)
{
    return {texto, true};
}

TCelulaCsv CelulaValor(qint64 valor)
{
    return {TextoPreco(valor), false};
}

TCelulaCsv CelulaInteiro(qint64 numero)
{
    return {QString::number(numero), false};
}

TCelulaCsv CelulaData(const QDate &data)
{
    return {data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), false};
}

QByteArray TabelaCsv(const QStringList &cabecalho, const QList<TLinhaCsv> &linhas)
{
    QString texto;
    QStringList campos;
    for (const QString &titulo : cabecalho)
        campos << Campo(titulo);
    Linha(texto, campos);
    for (const TLinhaCsv &linha : linhas) {
        campos.clear();
        // The apostrophe goes in before the quoting, so it lands inside the quotes: =A1;B1 becomes
        // "'=A1;B1". Titles above are quoted only.
        for (const TCelulaCsv &celula : linha)
            campos << Campo(Formula(celula));
        Linha(texto, campos);
    }
    // The BOM is added as bytes after the conversion, once, ahead of the header line.
    return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
}
