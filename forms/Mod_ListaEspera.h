#pragma once

#include "core/ListaEspera.h"
#include "core/Profissional.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// The editor of one waiting-list entry: client and service from the
// registers, the service's minutes, the weekdays and part of the day the
// client can come, from and until which dates, and a note; with more than
// one active professional, the one the client prefers or "Qualquer
// profissional". It writes nothing:
// after an accepted close Entrada() holds the checked entry for the caller to
// store.
class TfEntradaEspera : public QDialog {
    Q_OBJECT

public:
    explicit TfEntradaEspera(QWidget *dono);

    // Fills the editor with `entrada` (key 0: a new one), offering the active
    // clients and services, and the entry's own ones when they have left the
    // registers since. With more than one active professional among
    // `profissionais`, "Profissional" offers those who perform the chosen
    // service (and the entry's own one) after "Qualquer profissional".
    void Preparar(const TEntradaEspera &entrada, const TClientes &clientes, const TServicos &servicos,
                  const TProfissionais &profissionais = {});

    const TEntradaEspera &Entrada() const { return FEntrada; }

protected:
    void done(int resultado) override;

private:
    // Why the fields cannot be taken, with the field focused; empty when they can.
    QString Conferir();
    // The professionals who perform the service chosen, keeping the choice
    // made when it still performs it.
    void ListarProfissionais();

    TEntradaEspera FEntrada;
    TClientes FClientes; // behind cboCliente, in its order
    TServicos FServicos; // behind cboServico, in its order
    TProfissionais FProfissionais;
    bool FVariosProfissionais = false;

    QComboBox *cboCliente;
    QComboBox *cboServico;
    QComboBox *cboProfissional;
    QFormLayout *FCampos;
    QSpinBox *edtDuracao;
    QCheckBox *chkDias[8] = {};
    QComboBox *cboPeriodo;
    QCheckBox *chkDe;
    QDateEdit *dtpDe;
    QCheckBox *chkAte;
    QDateEdit *dtpAte;
    QLineEdit *edtObservacao;
};
