#pragma once

#include <QString>

// How a desk on a server follows the other desks at this moment.
enum class TEstadoLigacao {
    AoVivo,      // the live link is up: what others commit shows at once
    SemEventos,  // the server answers, its events do not reach this desk: the book is checked now and then
    SemServidor, // the server does not answer
};

// What the status bar says of a state: the short label that leads the
// server's name (it carries its own " · "), and what the state means for
// the work done at this desk.
struct TTextoLigacao {
    QString Rotulo;
    QString Explicacao;
};
TTextoLigacao TextoLigacao(TEstadoLigacao estado);
