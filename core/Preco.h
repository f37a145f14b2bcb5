#pragma once

#include <QString>

// Prices as the service register shows and reads them. Amounts are qint64
// counts of ten-thousandths (NUMERIC(18,4) in the database); the texts carry
// two decimal places with the Brazilian decimal comma.

enum TLeituraPreco {
    lpValido,
    lpInvalido,     // not a number, negative, or more than two decimal places
    lpGrandeDemais, // a valid amount that no stored price can hold
};

// The largest amount with two decimal places that a stored price holds:
// 922337203685477,58.
constexpr qint64 PrecoMaximo = 9223372036854775800;

// The editing form of a price: no thousands separator, "1234,50", "0,00".
QString TextoPreco(qint64 valor);

// The grid form of a price: "1.234,50".
QString TextoPrecoGrade(qint64 valor);

// The exact amount as a decimal number with a point, for files other
// programs read: two decimal places always, the third and fourth only when
// they are not zero ("150.00", "0.1234", "-2.50"); never through a double.
QString TextoDecimal(qint64 valor);

// Reads a price typed with the decimal comma and no thousands separator
// (surrounding blanks ignored). Empty text is 0. Decimal places beyond the
// second must be zeros. `valor` gets the amount when it is valid, else 0.
TLeituraPreco LerPreco(const QString &texto, qint64 &valor);
