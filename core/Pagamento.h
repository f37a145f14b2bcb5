#pragma once

#include <QString>

// What was charged when an appointment was concluded. Amounts are in the unit
// of prices (ten-thousandths, see Preco.h); an appointment concluded before
// amounts were kept, or without one, has none registered. A stored method
// outside these is carried unchanged and shown as unknown.
enum TFormaPagamento : qint16 {
    fpNaoInformada = 0,
    fpDinheiro = 1,
    fpPix = 2,
    fpDebito = 3,
    fpCredito = 4,
    fpOutra = 5,
};

extern const QString TextoFormaPagamento[6]; // indexed by a known TFormaPagamento

bool FormaConhecida(TFormaPagamento forma);
QString TextoDaForma(TFormaPagamento forma);

// The most one appointment is charged, R$ 999.999,99: a ceiling no service of
// a small business reaches, so that a slip of the keyboard (a few zeros too
// many) is caught before it swells every revenue figure, and well within
// what the PIX code's amount field carries (13 characters, "9999999999.99").
constexpr qint64 ValorCobradoMaximo = 9'999'999'900;

// Whether a stored amount can be a charge: none below zero, none above the
// ceiling. A damaged or hand-edited file may hold any figure; what shows or
// sums amounts tells such a one apart instead of taking it at its word.
bool ValorAdmissivel(qint64 valor);
// What a window or a report shows in place of an amount that is not admissible.
inline const QString TextoValorInvalido = QStringLiteral("valor inválido");

// Empty when `valor` may be charged; otherwise the sentence that gives the most that may.
QString RecusaValorCobrado(qint64 valor);

struct TPagamento {
    bool Registrado = false;
    qint64 Valor = 0;
    TFormaPagamento Forma = fpNaoInformada;

    bool operator==(const TPagamento &) const = default;
};
