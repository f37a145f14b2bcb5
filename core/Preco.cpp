#include "core/Preco.h"

#include "core/Localidade.h"

namespace {

constexpr qint64 Centavo = 100; // ten-thousandths in a cent

// The amount in whole cents, halves rounded away from zero (a stored price
// may carry four decimal places).
qint64 Centavos(qint64 valor)
{
    const qint64 inteiros = valor / Centavo;
    const qint64 resto = valor % Centavo; // same sign as valor
    if (resto >= Centavo / 2)
        return inteiros + 1;
    if (resto <= -Centavo / 2)
        return inteiros - 1;
    return inteiros;
}

QString Texto(qint64 valor, bool milhares)
{
    const qint64 centavos = Centavos(valor);
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    const qint64 inteiros = absoluto / 100;
    const QString parteInteira = milhares ? LocalidadeBrasil().toString(inteiros) : QString::number(inteiros);
    return (centavos < 0 ? QStringLiteral("-") : QString()) + parteInteira + u','
         + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

bool Digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString TextoPreco(qint64 valor)
{
    return Texto(valor, false);
}

QString TextoPrecoGrade(qint64 valor)
{
    return Texto(valor, true);
}

QString TextoDecimal(qint64 valor)
{
    // The magnitude as unsigned, so that the most negative count has one too.
    const quint64 absoluto = valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
    QString decimais = QStringLiteral("%1").arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
    if (decimais.endsWith(QLatin1String("00")))
        decimais.chop(2);
    return (valor < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 10000) + u'.' + decimais;
}

TLeituraPreco LerPreco(const QString &texto, qint64 &valor)
{
    valor = 0;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return lpValido;

    qsizetype i = 0;
    const bool negativo = t[0] == u'-';
    if (t[0] == u'-' || t[0] == u'+')
        ++i;
    QString inteiros, decimais;
    while (i < t.size() && Digito(t[i]))
        inteiros += t[i++];
    if (i < t.size() && t[i] == u',') {
        ++i;
        while (i < t.size() && Digito(t[i]))
            decimais += t[i++];
    }
    if (i != t.size() || (inteiros.isEmpty() && decimais.isEmpty()))
        return lpInvalido;

    // Zeros after the second decimal place change nothing: 10,500 is 10,50.
    while (decimais.size() > 2 && decimais.endsWith(u'0'))
        decimais.chop(1);
    if (decimais.size() > 2)
        return lpInvalido;
    decimais = decimais.leftJustified(2, u'0');

    while (inteiros.size() > 1 && inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    const bool zero = inteiros.toLongLong() == 0 && decimais == QStringLiteral("00");
    if (negativo && !zero)
        return lpInvalido;
    // Beyond 19 digits the count could not even be held while checking it.
    if (inteiros.size() > 15)
        return lpGrandeDemais;
    const qint64 centavos = inteiros.toLongLong() * 100 + decimais.toLongLong();
    if (centavos > PrecoMaximo / Centavo)
        return lpGrandeDemais;
    valor = centavos * Centavo;
    return lpValido;
}
