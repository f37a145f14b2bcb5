#include "web/TokenFormulario.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

QByteArray BytesAleatorios(int quantos)
{
    QByteArray bytes(quantos, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + quantos));
    return bytes;
}

QString Base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QString ChaveAleatoria()
{
    return Base64Url(BytesAleatorios(32));
}

TTokenFormulario::TTokenFormulario() : FSegredo(BytesAleatorios(32)) {}

QString TTokenFormulario::Para(const QString &sessao) const
{
    return Base64Url(QMessageAuthenticationCode::hash(sessao.toUtf8(), FSegredo, QCryptographicHash::Sha256));
}

bool TTokenFormulario::Confere(const QString &sessao, const QString &token) const
{
    if (sessao.size() < 32)
        return false;
    const QByteArray esperado = Para(sessao).toLatin1(), recebido = token.toLatin1();
    if (esperado.size() != recebido.size())
        return false;
    // Compared in constant time, so the answer's delay tells nothing of the token.
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < esperado.size(); ++i)
        diferenca |= static_cast<unsigned char>(esperado[i] ^ recebido[i]);
    return diferenca == 0;
}
