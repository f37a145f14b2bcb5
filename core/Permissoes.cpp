#include "core/Permissoes.h"

QString TPermissoes::Recusa(TItemRestrito item) const
{
    // The reception's sentence first: it covers the backup as well.
    if (Recepcao)
        return QStringLiteral("Só o dono da agenda pode usar este item.");
    if (item == TItemRestrito::Backup && !BackupPermitido)
        return QStringLiteral("O servidor só faz o backup para o dono do banco e para o administrador do servidor "
                              "(SYSDBA); o papel QUADRIVO_DONO não dá esse direito.");
    return {};
}
