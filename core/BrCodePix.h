#pragma once

#include <QByteArrayView>
#include <QString>

// The static PIX payment code (the text of the QR image and of "copia e
// cola"): EMV fields of two-digit id, two-digit length and value, closed by a
// CRC. Every field's length stays within 99 by construction: texts are cut
// to their limits and the key is refused beyond 77 characters.

// What one payment code carries, as the program holds it.
struct TCobrancaPix {
    QString Chave;     // the company's PIX key, as typed (see ChavePix)
    QString Recebedor; // the company's name
    QString Cidade;    // the company's city
    qint64 Valor = 0;  // in the unit of prices (see Preco.h); 0 lets the payer type it
    QString Identificador; // letters and digits kept, at most 25; "***" when empty
};

// The key as the code carries it: an e-mail in lower case, the digits of a
// CPF or CNPJ (punctuation dropped, check digits verified), a mobile as
// "+55" with area code and nine digits, or a random key in lower case.
// Throws ErroAgenda with a Portuguese sentence when `texto` cannot be a key.
QString ChavePix(const QString &texto);

// `texto` as the code's name and city fields take it: accents dropped,
// characters outside printable ASCII left out, blanks collapsed, at most
// `limite` characters.
QString TextoAsciiPix(const QString &texto, int limite);

// Whether the code of `valor` carries it: nothing left once rounded to
// cents leaves the amount out, and the payer types it in the bank's app.
bool CodigoPixComValor(qint64 valor);

// The whole code, CRC included. Throws ErroAgenda when the key is not one,
// the name or city is empty once cleaned, or the amount is negative or
// longer than the code's amount field holds.
QString BrCodePix(const TCobrancaPix &cobranca);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF), the code's check.
quint16 Crc16Pix(QByteArrayView dados);
