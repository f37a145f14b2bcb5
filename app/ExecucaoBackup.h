#pragma once

#include "AgendaBackup.h"
#include "TrabalhoEmAndamento.h"

// The backup the user asked for. The utility runs while the windows keep
// painting, so the program is asked to wait for it before it closes.
class TExecucaoBackup : public TTrabalhoEmAndamento {
public:
    // Makes the backup of `banco` with `programaBackup`, then its copy in
    // `pastaAdicional` (empty: none); a failure is thrown.
    TResultadoBackup Executar(const QString &banco, const QString &programaBackup, const QString &pastaAdicional);

    QString AguardarTermino() const override;

private:
    bool FEmAndamento = false;
};
