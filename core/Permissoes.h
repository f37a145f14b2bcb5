#pragma once

#include <QString>

// The menu items a login may be refused.
enum class TItemRestrito {
    DiasHorarios,
    ParametrosOperacionais,
    DadosEmpresa,
    Backup,
    PastaBackup,
    Aparencia,
};

// What the login the program runs under may use, read once at the start:
// the reception's role on a server leaves the settings, the company data,
// the backups and the appearance to the owner, and a server backs up only
// for the database's owner and its administrator. The engine refuses these
// anyway; the menus say so before the user tries.
struct TPermissoes {
    // Connected in the reception's role.
    bool Recepcao = false;
    // The server makes backups for this login (always, on the local file).
    bool BackupPermitido = true;

    // Why `item` cannot be used, for its tip; empty when it can.
    QString Recusa(TItemRestrito item) const;
};
