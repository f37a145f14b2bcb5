/*
 * Turns an errno value into Portuguese text through one switch, grouping codes that mean the same
 * to a user.
 */
#include "DescricaoErroSistema.h"

#include <cerrno>
#include <cstring>

QString DescricaoErroSistema(int erro)
{
    switch (erro) {
    case ENOSPC:
    // An exhausted quota reads as a full disk, even if the volume has space left.
    case EDQUOT:
        return QStringLiteral("o disco está cheio");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case EACCES:
    case EPERM:
        return QStringLiteral("não há permissão de gravação");
    case EIO:
        return QStringLiteral("houve um erro de leitura ou gravação no disco");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    default:
        return QString::fromLocal8Bit(std::strerror(erro));
    }
}
