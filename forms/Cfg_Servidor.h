#pragma once

#include "core/AlvoConexao.h"

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;
class TCamposServidor;

// Tries an attachment to a server; throws ErroAgenda with the refusal.
using TTentativaConexao = std::function<void(const TAlvoConexao &)>;

// "Conectar a um servidor…": the server's address, the database and the user
// with the password. "Testar" and "Conectar" try the connection and show the
// server's refusal; a connection that worked is kept in the program folder's
// connection file (without the password). "Usar o banco local deste
// computador" removes that file after confirmation.
class TfConexaoServidor : public QDialog {
    Q_OBJECT

public:
    // `atual` fills the fields (the server in use, when there is one).
    TfConexaoServidor(QWidget *dono, const QString &pastaPrograma, const std::optional<TAlvoConexao> &atual,
                      TTentativaConexao tentar);

    // After an accepted close: the server chosen, with its password, or none
    // when the user went back to the local database.
    std::optional<TAlvoConexao> Escolha;

    void Testar();
    void Conectar();
    void UsarBancoLocal();

    // Esc and the close button give mrCancelar, like "Cancelar".
    void reject() override;

private:
    // Whether the server accepted `alvo`; its refusal is shown when not.
    bool Aceito(const TAlvoConexao &alvo);

    QString FPastaPrograma;
    TTentativaConexao FTentar;

    TCamposServidor *FCampos;
    QPushButton *btnTestar;
    QPushButton *btnConectar;
    QPushButton *btnLocal;
    QPushButton *btnCancelar;
};
