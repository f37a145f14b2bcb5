#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// Asks why an appointment is cancelled. A reason is required: confirming a
// blank one keeps the dialog open with a warning.
class TfMotivoCancelamento : public QDialog {
    Q_OBJECT

public:
    // `cliente` heads the dialog.
    TfMotivoCancelamento(QWidget *dono, const QString &cliente);

    // Shows the dialog. True, with the reason without its surrounding blanks
    // in `motivo`, when the user confirmed; false when they went back.
    bool Informar(QString &motivo);

    // Refuses the confirmation while the reason is blank.
    void done(int resultado) override;

private:
    QLineEdit *edtMotivo;
    QLabel *lblAviso;
};
