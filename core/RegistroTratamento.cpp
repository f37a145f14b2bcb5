#include "core/RegistroTratamento.h"

#include "core/AgendaRegras.h"

const QString TextoOperacaoTratamento[4] = {
    QString(),
    QStringLiteral("Exportação de dados"),
    QStringLiteral("Anonimização"),
    QStringLiteral("Consentimento"),
};

QString TextoDaOperacao(TOperacaoTratamento operacao)
{
    return operacao >= otExportacao && operacao <= otConsentimento ? TextoOperacaoTratamento[operacao]
                                                                    : TextoDesconhecido;
}
