#pragma once

#include "core/AlvoConexao.h"
#include "core/TrabalhoEmAndamento.h"
#include "storage/AgendaBackup.h"

#include <QString>

// The backup the user asked for. The utility runs while the windows keep
// painting, so the program is asked to wait for it before it closes.
class TExecucaoBackup : public TTrabalhoEmAndamento {
public:
    // Makes the backup of `banco` with `programaBackup`, then its copy in the
    // second folder, if any; a failure is thrown.
    TResultadoBackup Executar(const QString &banco, const QString &programaBackup);
    // The same for the database on `servidor`, made by the server into its
    // own folder; the second copy comes to this computer.
    TResultadoBackup ExecutarNoServidor(const TAlvoConexao &servidor, const QString &programaBackup);

    // The folder that receives a second copy of each backup (empty: none), as
    // the settings hold it; set when they are read or stored.
    const QString &PastaAdicional() const { return FPastaAdicional; }
    void DefinirPastaAdicional(const QString &pasta) { FPastaAdicional = pasta; }

    QString AguardarTermino() const override;

private:
    QString FPastaAdicional;
    bool FEmAndamento = false;
};
