#pragma once

// Ends the event loop in an orderly way when the session asks the program to
// stop (SIGTERM at logout, SIGINT, SIGHUP), so the engine shuts down cleanly.
// Call after the database is open: the engine's client library installs
// handlers of its own when it starts, and these must replace them.
void EncerrarAoReceberSinal();
