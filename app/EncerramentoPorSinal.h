#pragma once

// Ends the program in an orderly way when the session asks it to stop
// (SIGTERM at logout, SIGINT, SIGHUP), at every stage of the run: the event
// loop in use (the main window's or a message box's) ends, and the engine
// shuts down cleanly on the way out.

// Holds those signals back, in this thread and in every thread started after
// it (the engine's among them), for the whole run. Call first, before any
// thread exists.
void AdiarSinaisDeEncerramento();

// From now on a held signal ends the event loop in use (the start-up's
// dialogs among them, the server's login too); a thread of its own takes the
// signals from the queue, so no thread is interrupted by one. Once per run.
void EncerrarAoReceberSinal();

// Whether one of those signals has arrived: the caller starts no new stage.
bool EncerramentoSolicitado();
