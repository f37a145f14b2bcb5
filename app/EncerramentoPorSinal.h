#pragma once

// Ends the program in an orderly way when the session asks it to stop
// (SIGTERM at logout, SIGINT, SIGHUP), at every stage of the run: the event
// loop in use (the main window's or a message box's) ends, and the engine
// shuts down cleanly on the way out.

// Holds those signals back, in this thread and in every thread started after
// it (the engine's among them), until EncerrarAoReceberSinal(). Call first,
// before any thread exists: a signal during the splash then waits for the
// database to be open or refused instead of being taken by the engine.
void AdiarSinaisDeEncerramento();

// Installs the program's own handlers, replacing any the engine's client
// library installed when it started, and lets held signals through. Call
// again after anything that may have loaded the engine.
void EncerrarAoReceberSinal();

// Whether one of those signals has arrived: the caller starts no new stage.
bool EncerramentoSolicitado();
