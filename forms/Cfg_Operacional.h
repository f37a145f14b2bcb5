#pragma once

#include "core/AgendaRegras.h"

#include <QDialog>
#include <QString>
#include <QUrl>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Parâmetros operacionais": the places of service, the suggested one, the
// exceptions outside the working hours, how long concluded appointments stay
// in the agenda, the travel time between visits and the folder of the additional backup copy. Works on a
// copy; the caller stores the result after an accepted close.
class TfParametrosOperacionais : public QDialog {
    Q_OBJECT

public:
    // `enderecoSuporte` is the page the help link opens.
    TfParametrosOperacionais(QWidget *dono, const QUrl &enderecoSuporte);

    // Loads the dialog from `dados` and the additional backup folder; called
    // once, before the first showing.
    void Preparar(const TDisponibilidade &dados, const QString &pastaBackup);

    // The record given to Preparar with the operational fields as the user
    // left them; the working days and hours pass through untouched. Valid
    // after an accepted close, like PastaBackupAdicional (trimmed, empty for none).
    TDisponibilidade Configuracao;
    QString PastaBackupAdicional;

    void AtualizarPreferencia();
    void AtualizarExibicao();
    void Salvar();
    void ProcurarPasta();
    void AbrirSuporte();

    // Esc and the close button give mrCancelar, like "Cancelar".
    void reject() override;

protected:
    // Enter moves on from an input field; the dialog has no default button.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QUrl FEnderecoSuporte;

    QComboBox *cboModo;
    QLabel *lblPreferido;
    QComboBox *cboPreferido;
    QCheckBox *chkPermitirForaExpediente;
    QCheckBox *chkExibirConcluidos;
    QLabel *lblDiasConcluidos;
    QLineEdit *edtDiasConcluidos;
    QLineEdit *edtDeslocamento;
    QLineEdit *edtPastaBackupAdicional;
    QToolButton *btnProcurarPasta;
    QLabel *lnkSuporte;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;
};
