#include "atualizacao/AssinaturaAtualizacao.h"

#include "core/ArquivoDuravel.h"
#include "core/ErroAgenda.h"

#include <fcntl.h>
#include <sodium.h>

namespace {

void IniciarSodium()
{
    // Calling it again is harmless: sodium_init returns 1 when already started, and just a
    // negative result means failure.
    if (sodium_init() < 0)
        throw ErroAgenda(QStringLiteral("A biblioteca de assinaturas não pôde ser iniciada."));
}

// Decodes a key of exactly `tamanho` bytes, or returns an empty array. QByteArray::fromHex skips
// invalid characters, so sizes alone are not enough: for 32 bytes, 63 digits plus one stray
// character still decode to 32 bytes, and it is the comparison with the re-encoded text that
// refuses them. Surrounding spaces and capital digits are accepted.
QByteArray Binario(const QString &hexadecimal, qsizetype tamanho)
{
    const QByteArray texto = hexadecimal.trimmed().toLatin1();
    const QByteArray valor = QByteArray::fromHex(texto);
    return texto.size() == 2 * tamanho && valor.size() == tamanho && valor.toHex() == texto.toLower() ? valor
                                                                                                      : QByteArray();
}

// Feeds the whole file to the multi-part signature state.
void LerNoEstado(const QString &arquivo, crypto_sign_state &estado)
{
    TDescritorArquivo entrada(arquivo, O_RDONLY);
    crypto_sign_init(&estado);
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    // A read of 0 bytes marks the end of the file. When reads fill the 65536-byte block, a file of
    // 150000 bytes takes rounds of 65536, 65536 and 18928.
    while (const qint64 lidos = entrada.Ler(bloco.data(), bloco.size()))
        crypto_sign_update(&estado, reinterpret_cast<const unsigned char *>(bloco.constData()),
                           static_cast<unsigned long long>(lidos));
}

} // namespace

TParChaves GerarChaves()
{
    IniciarSodium();
    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publica, secreta);
    TParChaves par{QString::fromLatin1(QByteArray(reinterpret_cast<char *>(publica), sizeof publica).toHex()),
                   QString::fromLatin1(QByteArray(reinterpret_cast<char *>(secreta), sizeof secreta).toHex())};
    // Wipes the raw secret key from the stack; the caller now holds it as text in the returned
    // pair.
    sodium_memzero(secreta, sizeof secreta);
    return par;
}

QByteArray AssinarArquivo(const QString &arquivo, const QString &chaveSecreta)
{
    IniciarSodium();
    // The key is checked before the file is read, so a bad key fails at once.
    QByteArray secreta = Binario(chaveSecreta, crypto_sign_SECRETKEYBYTES);
    if (secreta.isEmpty())
        throw ErroAgenda(QStringLiteral("A chave secreta não é válida."));
    crypto_sign_state estado;
    LerNoEstado(arquivo, estado);
    QByteArray assinatura(TamanhoAssinatura, Qt::Uninitialized);
    crypto_sign_final_create(&estado, reinterpret_cast<unsigned char *>(assinatura.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(secreta.constData()));
    sodium_memzero(secreta.data(), size_t(secreta.size()));
    return assinatura;
}

bool AssinaturaValida(const QString &arquivo, const QByteArray &assinatura, const QString &chavePublica)
{
    // Unlike the signing side, a library that does not start gives false here instead of an
    // exception. The size check must come first because the verifier reads 64 bytes whatever the
    // array holds.
    if (sodium_init() < 0 || assinatura.size() != TamanhoAssinatura)
        return false;
    const QByteArray publica = Binario(chavePublica, crypto_sign_PUBLICKEYBYTES);
    if (publica.isEmpty())
        return false;
    crypto_sign_state estado;
    LerNoEstado(arquivo, estado);
    QByteArray copia = assinatura; // the verifier takes a writable buffer
    return crypto_sign_final_verify(&estado, reinterpret_cast<unsigned char *>(copia.data()),
                                    reinterpret_cast<const unsigned char *>(publica.constData())) == 0;
}
