#pragma once

#include <QString>

// Whether a folder sits on a fixed local disk: the program and its database
// must not live on a network share or on a disk that can be pulled out.

// What the system reports about the file system holding a folder.
struct TFatosDisco {
    QString TipoSistemaArquivos; // e.g. "ext4", "nfs4", "fuse.sshfs"
    QString Dispositivo;         // e.g. "/dev/sda1", "servidor:/export"
    bool Removivel = false;      // the block device says it is removable
};

// The decision itself, on the reported facts.
bool DiscoLocalFixo(const TFatosDisco &fatos);

// Reads the facts for `pasta` from the mount table and /sys/block.
TFatosDisco LerFatosDisco(const QString &pasta);
