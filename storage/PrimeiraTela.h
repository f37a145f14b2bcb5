#pragma once

#include "core/AgendaRegras.h"

#include <QDate>

#include <future>
#include <memory>

class TConexao;

// The appointments the first screen shows, read on threads of their own
// while the main window is built: the start then waits for the longer of the
// two, not for both one after the other. The calendar's month summary and
// the later days are read side by side, each on its own connection.
//
// Two connections see two snapshots. They hold one book because nothing
// writes while the window is built, and Receber() checks it: the change log
// draws a number at every write, so a number drawn since the reads began
// makes it read the book again in one snapshot.
class TPrimeiraTela {
public:
    // Nothing read: the window reads the book itself.
    TPrimeiraTela();
    // Out of line, where the attachments' class is known: the windows that
    // hold this never see it.
    ~TPrimeiraTela();
    TPrimeiraTela(TPrimeiraTela &&) noexcept;
    TPrimeiraTela &operator=(TPrimeiraTela &&) noexcept;
    // Starts the reads of the book opened by PrepararFirebird. On a server
    // nothing is read: there the window reads the book itself, after taking
    // the mark of the change log from which it follows the other desks; so it
    // does when no thread can be started.
    static TPrimeiraTela Ler();

    bool Lendo() const { return FDoResumo.valid(); }
    // The first day read (TAgenda::InicioDaPrimeiraTela of today).
    const QDate &Desde() const { return FDesde; }
    // Waits for the reads and gives every appointment from Desde() on, in key
    // order; a failed read throws its ErroAgenda. Only while Lendo().
    TVisitas Receber();

private:
    QDate FDesde;
    qint64 FMudancaAntes = 0;
    // Attached before the reads start and detached only with this, on the
    // windows' thread: while they are open the engine keeps the database
    // open, so the window's own short connections never meet the database
    // closing (a connection made then waits a whole second for it).
    std::unique_ptr<TConexao> FConexaoDoResumo;
    std::unique_ptr<TConexao> FConexaoDoResto;
    std::future<TVisitas> FDoResumo;
    std::future<TVisitas> FDoResto;
};
