#pragma once

// How a desk on a server follows the other desks at this moment.
enum class TEstadoLigacao {
    AoVivo,      // the live link is up: what others commit shows at once
    SemEventos,  // the server answers, its events do not reach this desk: the book is checked now and then
    SemServidor, // the server does not answer
};
