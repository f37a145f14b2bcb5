#pragma once

#include "core/RegistroTratamento.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// Administrativo > "Registro de tratamento de dados": every line of the
// record of what was done with clients' data, newest first, with its date
// and time, operation, description and user as the store keeps them, and
// "Exportar CSV" of the same lines in the same order.
class TfRegistroTratamento : public QDialog {
    Q_OBJECT

public:
    // `linhas` in any order (the store gives them oldest first).
    TfRegistroTratamento(QWidget *dono, TRegistroTratamento linhas);

    // The lines as listed.
    const TRegistroTratamento &Linhas() const { return FLinhas; }

private:
    void ExportarCsv();

    TRegistroTratamento FLinhas;
    QTableWidget *tblRegistro = nullptr;
    QLabel *lblResumo = nullptr;
    QPushButton *btnExportarCsv = nullptr;
};
