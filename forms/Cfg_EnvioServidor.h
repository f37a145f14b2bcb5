#pragma once

#include "core/AlvoConexao.h"
#include "storage/EnvioServidor.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class TCamposServidor;

// Sends the local database to `alvo` reporting progress; gives the tables'
// counts as they arrived; throws ErroAgenda.
using TEnvioBanco = std::function<TContagemTabelas(const TAlvoConexao &alvo, const TProgressoEnvio &progresso)>;

// "Enviar este banco para o servidor…": where to create the database on the
// server and who creates it; "Enviar" sends with a progress bar, says what
// arrived and offers to work on the server from now on.
class TfEnvioServidor : public QDialog {
    Q_OBJECT

public:
    TfEnvioServidor(QWidget *dono, TEnvioBanco enviar);

    // After an accepted close: the server the user chose to work on, with
    // its password; none when the user stays on the local database.
    std::optional<TAlvoConexao> Escolha;

    void Enviar();
    void reject() override;

private:
    TEnvioBanco FEnviar;
    TCamposServidor *FCampos;
    QLabel *lblEtapa;
    QProgressBar *barProgresso;
    QPushButton *btnEnviar;
    QPushButton *btnFechar;
    bool FEnviando = false;
};
