#pragma once

#include "app/ExecucaoBackup.h"
#include "app/Relator.h"

#include <QObject>

// Backups from the Sistema menu: one made now (of the local file, or by the
// server into its own folder), and the folder that holds the local ones.
class TControladorBackup : public QObject {
    Q_OBJECT

public:
    explicit TControladorBackup(TRelator relator, QObject *dono = nullptr);

    void Fazer();
    void AbrirPasta();

    // The run itself: its second folder, and whether the program must wait for it.
    TExecucaoBackup &Execucao() { return FExecucao; }

private:
    TRelator FRelator;
    TExecucaoBackup FExecucao;
};
