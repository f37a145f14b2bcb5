#pragma once

#include "core/AgendaRegras.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Dias e horários": the working days, the opening hours, the break, the
// suggested duration and how suggestions start. Works on a copy of the
// settings; the operational fields pass through untouched.
class TfDiasHorarios : public QDialog {
    Q_OBJECT

public:
    // Called with the new settings on "Salvar"; true when they were stored.
    using TGravar = std::function<bool(const TDisponibilidade &)>;

    TfDiasHorarios(QWidget *dono, const TDisponibilidade &disponibilidade, TGravar gravar);
    // The days, hours and break of one professional, titled with `nome`: the
    // suggested duration and how suggestions start stay the company's, shown
    // but not editable.
    TfDiasHorarios(QWidget *dono, const QString &nome, const TDisponibilidade &disponibilidade, TGravar gravar);

    // The settings given, and after "Salvar" the ones read from the fields.
    TDisponibilidade Configuracao;

    // "Salvar" closes only once the input is valid and stored; otherwise the
    // dialog stays open with the user's input (and a warning when invalid).
    void done(int resultado) override;

private:
    // Reads the fields into Configuracao; false, leaving it as it was, when a
    // time or the duration does not read or the settings are not valid.
    bool LerCampos();

    const TDisponibilidade FAnterior;
    TGravar FGravar;
    QCheckBox *chkDias[8] = {};
    QLineEdit *edtAbertura;
    QLineEdit *edtFechamento;
    QCheckBox *chkPausa;
    QLineEdit *edtInicioPausa;
    QLineEdit *edtFimPausa;
    QLineEdit *edtDuracao;
    QComboBox *cboInicioSugestoes;
    QLabel *lblAviso;
};
