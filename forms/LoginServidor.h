#pragma once

#include "forms/Cfg_Servidor.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The start on a server: the password of the user the connection file
// remembers (the user may be changed), and whether to keep it in the
// desktop's secret store. "Entrar" tries the connection and shows the
// server's refusal, leaving the dialog open for another try. `motivo` says
// why the dialog appears, when it is not just the first time; `lembrar`
// ticks the keeping (a password kept before stays kept); without a store
// (`cofre` false) the keeping cannot be ticked and says why.
class TfLoginServidor : public QDialog {
    Q_OBJECT

public:
    TfLoginServidor(QWidget *dono, const TAlvoConexao &alvo, TTentativaConexao tentar, const QString &motivo = {},
                    bool lembrar = false, bool cofre = true);

    // After an accepted close: the server accepted these user and password.
    TAlvoConexao Alvo;
    bool LembrarSenha() const;

    void Entrar();

    // Esc and the close button give mrCancelar, like "Cancelar".
    void reject() override;

private:
    TTentativaConexao FTentar;

    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QCheckBox *chkLembrar;
    QPushButton *btnEntrar;
    QPushButton *btnCancelar;
};
