#pragma once

#include <QString>
#include <QStringList>

// The client's part of the booking form as typed, and what of it the page
// may send to the store: every field bounded and checked, each fault a
// Portuguese sentence, the typed text kept to show the form again.
struct TFormularioReserva {
    QString Nome;
    QString Telefone;
    bool Consente = false;
    QString Isca; // the field hidden from people: a robot fills it in
};

struct TValidacaoReserva {
    QString Nome;     // trimmed
    QString Telefone; // the mobile written the national way
    QString ErroNome;
    QString ErroTelefone;
    bool Robo = false;

    bool Valida() const { return ErroNome.isEmpty() && ErroTelefone.isEmpty() && !Robo; }
};

TValidacaoReserva ValidarReserva(const TFormularioReserva &formulario);
