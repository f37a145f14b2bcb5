#include "core/Confirmacao.h"

#include "core/AgendaRegras.h"

const QString TextoConfirmacao[4] = {
    QStringLiteral("Não perguntado"),
    QStringLiteral("Lembrete enviado"),
    QStringLiteral("Confirmado"),
    QStringLiteral("Recusado"),
};

bool ConfirmacaoConhecida(TConfirmacao confirmacao)
{
    // Both ends are tested because the code is signed and indexes a table of four: -1 and 4 are
    // unknown.
    return confirmacao >= cfNaoPerguntado && confirmacao <= cfRecusado;
}

QString TextoDaConfirmacao(TConfirmacao confirmacao)
{
    return ConfirmacaoConhecida(confirmacao) ? TextoConfirmacao[confirmacao] : TextoDesconhecido;
}

QString FraseDaConfirmacao(TConfirmacao confirmacao)
{
    static const QString Frases[4] = {
        QStringLiteral("Confirmação: não perguntada"),
        QStringLiteral("Confirmação: lembrete enviado"),
        QStringLiteral("Confirmação: confirmada"),
        QStringLiteral("Confirmação: recusada"),
    };
    return ConfirmacaoConhecida(confirmacao) ? Frases[confirmacao] : QStringLiteral("Confirmação: desconhecida");
}
