#include "instalacao/Instalacao.h"

// The installer and the package's launcher read the version straight from the
// program file, so a program replaced by an update still tells its own version.
[[gnu::used]] static const char MarcaVersao[] = "QUADRIVO_VERSAO_PROGRAMA=" QUADRIVO_VERSAO;

QString VersaoPrograma()
{
    return QStringLiteral(QUADRIVO_VERSAO);
}

TInstalacaoAtualizacao InstalacaoAtualizacao()
{
    return {QStringLiteral(QUADRIVO_PREFIXO_ATUALIZACAO), QStringLiteral(QUADRIVO_CANAL_PADRAO),
            QStringLiteral(QUADRIVO_CHAVE_PUBLICA), QUADRIVO_LIMITE_REDE_MS};
}
