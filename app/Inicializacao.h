#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TfPrincipal;

// The program's entry: one copy per session, the splash, the embedded engine
// beside the program, the database (one process at a time), the stored
// appearance and the main window. Any failure on the way is shown in one error box and ends the run.

// The whole run; the process exit code, always 0.
int ExecutarAgenda(int argc, char *argv[]);

// Everything between taking the single-instance lock and the message loop,
// for a program living in `pastaPrograma`: the main window ready to show, or
// null after the error box was shown.
std::unique_ptr<TfPrincipal> IniciarAgenda(const QStringList &argumentos, const QString &pastaPrograma);

// Checks the disk and the engine files in `pastaPrograma`, points the engine
// at them, takes the database's lock, clears what interrupted backups left
// and opens the database; or, when the folder's connection file names a
// server, opens the database there after the login. False when the user gave
// up at the login. Throws ErroAgenda.
bool PrepararFirebird(const QString &pastaPrograma);

// Brings the main window forward (restoring it when minimised); false when
// there is none yet.
bool AtivarJanelaPrincipal();

// Asked by the main window after the user chose another appearance: once the
// window has closed the program starts again.
void SolicitarReinicio();
bool ReinicioSolicitado();
