#pragma once

#include "AgendaRegras.h"
#include "FbConexao.h"

#include <QDate>

#include <future>
#include <memory>

// The appointments the first screen shows, read on a thread of their own
// while the main window is built: the start then waits for the longer of the
// two, not for both one after the other.
struct TPrimeiraTela {
    // The first day read (TAgenda::InicioDaPrimeiraTela of today).
    QDate Desde;
    // Attached before the read starts and detached only with this, on the
    // windows' thread: while it is open the engine keeps the database open,
    // so the window's own short connections never meet the database closing
    // (a connection made then waits a whole second for it).
    std::unique_ptr<TConexao> Conexao;
    // Not valid when the read was left to the window.
    std::future<TVisitas> Visitas;
};

// Starts the read of the book opened by PrepararFirebird. On a server the
// window reads the book itself, after it has taken the mark of the change
// log from which it follows the other desks; so it does when no thread can
// be started.
TPrimeiraTela LerPrimeiraTela();
