#include "core/Consentimento.h"

#include "core/AgendaRegras.h"

const QString TextoConsentimento[3] = {
    QStringLiteral("Não perguntado"),
    QStringLiteral("Aceita"),
    QStringLiteral("Recusa"),
};

bool ConsentimentoConhecido(TConsentimento consentimento)
{
    return consentimento >= csNaoPerguntado && consentimento <= csRecusa;
}

QString TextoDoConsentimento(TConsentimento consentimento)
{
    return ConsentimentoConhecido(consentimento) ? TextoConsentimento[consentimento] : TextoDesconhecido;
}

bool PodeReceberMensagens(TConsentimento consentimento)
{
    // The permitted codes are listed, rather than csRecusa excluded, so a stored 3 or -1 is
    // denied.
    return consentimento == csNaoPerguntado || consentimento == csAceita;
}
