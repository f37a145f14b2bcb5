#include "Instalacao.h"

QString VersaoPrograma()
{
    return QStringLiteral(QUADRIVO_VERSAO);
}

TInstalacaoAtualizacao InstalacaoAtualizacao()
{
    return {QStringLiteral(QUADRIVO_PREFIXO_ATUALIZACAO), QStringLiteral(QUADRIVO_CANAL_PADRAO),
            QStringLiteral(QUADRIVO_CHAVE_PUBLICA), QUADRIVO_LIMITE_REDE_MS};
}
