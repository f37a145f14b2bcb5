#include "forms/AbrangerDia.h"

#include "core/ErroAgenda.h"
#include "core/Localidade.h"

QString AbrangerDia(TAgenda &agenda, const QDate &dia)
{
    try {
        agenda.Abranger(dia);
        return QString();
    } catch (const ErroAgenda &erro) {
        return QStringLiteral("Não foi possível ler os atendimentos de %1. ")
                   .arg(LocalidadeBrasil().toString(dia, QStringLiteral("dd/MM/yyyy")))
            + erro.Mensagem();
    }
}
