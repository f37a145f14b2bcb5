#pragma once

#include <QString>

// Where the embedded engine keeps its lock, monitoring and temporary files.
// Left to itself it uses the computer's /tmp/firebird, which belongs to
// whoever made it first (another user's program, or the account of a
// Firebird server installed here) and then locks every other user out. Each
// user has instead a private folder of their own inside the program's engine
// folder, so every process that opens the program's database (the program,
// gbak, the tools) shares it, and nobody else's does.

// The folder of engine folder `pastaFirebird` for this user, made (mode 0700)
// when missing; throws ErroAgenda naming it when it cannot be used.
QString PrepararPastaDoMotor(const QString &pastaFirebird);

// Points the engine of this process, and every child started from now on,
// at that folder. Must come before the client library loads: the engine
// reads the folder once.
void UsarPastaDoMotor(const QString &pastaFirebird);
