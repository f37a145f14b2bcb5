#include "core/Pagamento.h"

#include "core/AgendaRegras.h"
#include "core/Preco.h"

const QString TextoFormaPagamento[6] = {
    QStringLiteral("Não informada"),    QStringLiteral("Dinheiro"),          QStringLiteral("PIX"),
    QStringLiteral("Cartão de débito"), QStringLiteral("Cartão de crédito"), QStringLiteral("Outro"),
};

bool FormaConhecida(TFormaPagamento forma)
{
    return forma >= fpNaoInformada && forma <= fpOutra;
}

QString TextoDaForma(TFormaPagamento forma)
{
    // The check guards the array index, so the texts must follow the enum's values.
    return FormaConhecida(forma) ? TextoFormaPagamento[forma] : TextoDesconhecido;
}

bool ValorAdmissivel(qint64 valor)
{
    return valor >= 0 && valor <= ValorCobradoMaximo;
}

QString RecusaValorCobrado(qint64 valor)
{
    if (valor <= ValorCobradoMaximo)
        return {};
    return QStringLiteral("O valor cobrado pode ser de no máximo R$ %1.").arg(TextoPrecoGrade(ValorCobradoMaximo));
}
