#pragma once

#include "core/AgendamentoOnline.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// Configurações › Agendamento online…: the booking page on or off, its
// window, the client's cancellation limit, the limits against abuse, the
// confirmation an online booking gets, and the page's address to share,
// copied to the clipboard and shown as a QR image.
class TfAgendamentoOnline : public QDialog {
    Q_OBJECT

public:
    TfAgendamentoOnline(QWidget *dono, const TAgendamentoOnline &agendamento);

    // The settings as edited, within their bounds.
    TAgendamentoOnline Agendamento() const;

private:
    void MostrarQrCode();

    QCheckBox *chkAtivo;
    QSpinBox *spnAntecedencia;
    QSpinBox *spnDiasAFrente;
    QSpinBox *spnCancelamento;
    QSpinBox *spnPendentes;
    QSpinBox *spnPorRede;
    QComboBox *cmbConfirmacao;
    QLineEdit *edtEndereco;
    QLabel *imgQrCode;
};
