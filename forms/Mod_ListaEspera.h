#pragma once

#include "ListaEspera.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// The editor of one waiting-list entry: client and service from the
// registers, the service's minutes, the weekdays and part of the day the
// client can come, from and until which dates, and a note. It writes nothing:
// after an accepted close Entrada() holds the checked entry for the caller to
// store.
class TfEntradaEspera : public QDialog {
    Q_OBJECT

public:
    explicit TfEntradaEspera(QWidget *dono);

    // Fills the editor with `entrada` (key 0: a new one), offering the active
    // clients and services, and the entry's own ones when they have left the
    // registers since.
    void Preparar(const TEntradaEspera &entrada, const TClientes &clientes, const TServicos &servicos);

    const TEntradaEspera &Entrada() const { return FEntrada; }

protected:
    void done(int resultado) override;

private:
    // Why the fields cannot be taken, with the field focused; empty when they can.
    QString Conferir();

    TEntradaEspera FEntrada;
    TClientes FClientes; // behind cboCliente, in its order
    TServicos FServicos; // behind cboServico, in its order

    QComboBox *cboCliente;
    QComboBox *cboServico;
    QSpinBox *edtDuracao;
    QCheckBox *chkDias[8] = {};
    QComboBox *cboPeriodo;
    QCheckBox *chkDe;
    QDateEdit *dtpDe;
    QCheckBox *chkAte;
    QDateEdit *dtpAte;
    QLineEdit *edtObservacao;
};
