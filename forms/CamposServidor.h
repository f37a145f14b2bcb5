#pragma once

#include "core/AlvoConexao.h"

#include <QWidget>
#include <optional>

class QLineEdit;

// The fields that name a database on a server and who attaches to it: the
// server's address, the database, the user and the password.
class TCamposServidor : public QWidget {
public:
    // `atual` fills the fields (not the password).
    TCamposServidor(QWidget *dono, const std::optional<TAlvoConexao> &atual);

    // The fields as a server to attach to, or none after telling the user
    // what is missing.
    std::optional<TAlvoConexao> AlvoDigitado();
    // The first field to fill: the address, or the password when the rest came filled.
    void Focar();

private:
    TCriptografiaCanal FCriptografia;
    QLineEdit *edtEndereco;
    QLineEdit *edtBanco;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
};
