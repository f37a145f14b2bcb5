#include "core/BrCodePix.h"

#include "core/ErroAgenda.h"
#include "core/Preco.h"

#include <QRegularExpression>

namespace {

constexpr int LimiteCampo = 99;
// 26's content is the identifier (4 + 14) and the key (4 + key): 99 at most.
constexpr int LimiteChave = LimiteCampo - 4 - 14 - 4;
constexpr int LimiteRecebedor = 25;
constexpr int LimiteCidade = 15;
constexpr int LimiteIdentificador = 25;
// Ten digits, the point and two decimals fill it: 9999999999.99.
constexpr int LimiteValor = 13;

// `Campo("53", "986")` gives "5303986". The size counts characters, which equals bytes only
// because callers pass ASCII. A value over 99 would need a third length digit and shift everything
// after it.
QString Campo(const char *id, const QString &valor)
{
    Q_ASSERT(valor.size() <= LimiteCampo);
    return QLatin1String(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

// Compares with ASCII digits, as QChar::isDigit would also accept digits of other scripts.
QString Digitos(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

// Mod-11 check digits of CPF (weights from 10 and 11 down) and CNPJ
// (weights 5..2 then 9..2, and 6..2 then 9..2).
int DigitoVerificador(const QString &digitos, int quantos, bool cnpj)
{
    int soma = 0;
    for (int i = 0; i < quantos; ++i) {
        // For a CNPJ's first 12 digits the weights start at 11 % 8 + 2 = 5, fall to 2 at the
        // fourth digit and restart at 9. For the CPF base 123456789 they run from 10 to 2: the sum
        // is 210, the remainder 1, so the digit is 0.
        const int peso = cnpj ? ((quantos - 1 - i) % 8) + 2 : quantos + 1 - i;
        soma += (digitos[i].unicode() - u'0') * peso;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Expects exactly 11 or 14 digits, as ChavePix ensures. The second check digit is computed over
// the base plus the first one.
bool DocumentoValido(const QString &digitos)
{
    // Numbers of one repeated digit pass the check digits but are never issued.
    if (digitos.count(digitos[0]) == digitos.size())
        return false;
    const bool cnpj = digitos.size() == 14;
    const int base = digitos.size() - 2;
    return DigitoVerificador(digitos, base, cnpj) == digitos[base].unicode() - u'0'
        && DigitoVerificador(digitos, base + 1, cnpj) == digitos[base + 1].unicode() - u'0';
}

} // namespace

// The kind is decided by shape: an "@" means e-mail and a leading "+" a mobile, and once either is
// seen a malformed key is refused instead of being tried as another kind.
QString ChavePix(const QString &texto)
{
    const QString chave = texto.trimmed();
    if (chave.isEmpty())
        throw ErroAgenda(QStringLiteral("Informe a chave PIX da empresa."));

    static const QRegularExpression email(QStringLiteral("^[!-~]+@[!-~]+\\.[!-~]+$"));
    if (chave.contains(u'@')) {
        // The pattern's character class includes "@" itself, so a second one has to be ruled out
        // by counting.
        if (chave.count(u'@') != 1 || !email.match(chave).hasMatch())
            throw ErroAgenda(QStringLiteral("A chave PIX \"%1\" não é um e-mail válido.").arg(chave));
        if (chave.size() > LimiteChave)
            throw ErroAgenda(
                QStringLiteral("Uma chave PIX de e-mail tem no máximo %1 caracteres.").arg(LimiteChave));
        return chave.toLower();
    }

    static const QRegularExpression aleatoria(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    if (aleatoria.match(chave).hasMatch())
        return chave.toLower();

    // A mobile only with its country code: without it, eleven digits are a CPF.
    static const QRegularExpression celular(QStringLiteral("^\\+55[\\d ()-]+$"));
    if (chave.startsWith(u'+')) {
        // Thirteen digits are 55, two of area code and nine of number: "+55 (11) 98765-4321"
        // becomes "+5511987654321".
        const QString digitos = Digitos(chave);
        if (!celular.match(chave).hasMatch() || digitos.size() != 13)
            throw ErroAgenda(QStringLiteral(
                "Um celular como chave PIX se escreve com +55, o DDD e os nove dígitos, como +5511987654321."));
        return u'+' + digitos;
    }

    static const QRegularExpression documento(QStringLiteral("^[\\d ./-]+$"));
    const QString digitos = Digitos(chave);
    // The pattern is tested on the whole text because Digitos drops letters silently: without it,
    // stray letters around eleven digits would go unnoticed.
    if (documento.match(chave).hasMatch() && (digitos.size() == 11 || digitos.size() == 14)) {
        if (!DocumentoValido(digitos))
            throw ErroAgenda(digitos.size() == 11
                                 ? QStringLiteral("A chave PIX \"%1\" não é um CPF válido (um celular como chave "
                                                  "começa com +55).")
                                       .arg(chave)
                                 : QStringLiteral("A chave PIX \"%1\" não é um CNPJ válido.").arg(chave));
        return digitos;
    }
    throw ErroAgenda(QStringLiteral("A chave PIX precisa ser um e-mail, um CPF, um CNPJ, um celular com +55 "
                                    "ou uma chave aleatória."));
}

QString TextoAsciiPix(const QString &texto, int limite)
{
    QString ascii;
    // Decomposed, an accented letter is its base letter and a combining mark.
    for (const QChar c : texto.simplified().normalized(QString::NormalizationForm_D))
        if (c >= u' ' && c <= u'~')
            ascii += c;
    // Dropped characters can leave double blanks: "Café – Bar" loses its dash and becomes "Cafe
    // Bar". The last trim removes a blank left at the end by the cut.
    return ascii.simplified().left(limite).trimmed();
}

bool CodigoPixComValor(qint64 valor)
{
    return TextoPreco(valor) != QStringLiteral("0,00");
}

QString BrCodePix(const TCobrancaPix &cobranca)
{
    const QString recebedor = TextoAsciiPix(cobranca.Recebedor, LimiteRecebedor);
    if (recebedor.isEmpty())
        throw ErroAgenda(QStringLiteral("O código PIX precisa do nome da empresa."));
    const QString cidade = TextoAsciiPix(cobranca.Cidade, LimiteCidade);
    if (cidade.isEmpty())
        throw ErroAgenda(QStringLiteral("O código PIX precisa da cidade da empresa."));
    if (cobranca.Valor < 0)
        throw ErroAgenda(QStringLiteral("O valor de um código PIX não pode ser negativo."));
    // The same rounding to cents as the record shows, with the code's decimal point.
    const QString valor = TextoPreco(cobranca.Valor).replace(u',', u'.');
    if (valor.size() > LimiteValor)
        throw ErroAgenda(
            QStringLiteral("O valor %1 é grande demais para um código PIX.").arg(TextoPreco(cobranca.Valor)));

    QString identificador;
    for (const QChar c : cobranca.Identificador)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            identificador += c;
    identificador.truncate(LimiteIdentificador);
    if (identificador.isEmpty())
        identificador = QStringLiteral("***");

    QString codigo = Campo("00", QStringLiteral("01"))
                   + Campo("26", Campo("00", QStringLiteral("br.gov.bcb.pix")) + Campo("01", ChavePix(cobranca.Chave)))
                   + Campo("52", QStringLiteral("0000")) + Campo("53", QStringLiteral("986"));
    if (CodigoPixComValor(cobranca.Valor))
        codigo += Campo("54", valor);
    codigo += Campo("58", QStringLiteral("BR")) + Campo("59", recebedor) + Campo("60", cidade)
            + Campo("62", Campo("05", identificador)) + QStringLiteral("6304");
    return codigo + QStringLiteral("%1").arg(Crc16Pix(codigo.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}

quint16 Crc16Pix(QByteArrayView dados)
{
    quint16 crc = 0xFFFF;
    for (const char byte : dados) {
        // The cast to quint8 stops a negative char from spreading its sign into the upper bits.
        // Each byte enters at the top, and its bits leave from the highest down.
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}
