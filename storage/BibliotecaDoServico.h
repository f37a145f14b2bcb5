#pragma once

#include <QString>

// The client library of a program that runs beside a server (the server's
// set-up tool, the booking page): the one given, else the program folder's
// beside the executable (the package's), else the system's.
QString BibliotecaDoServico(const QString &pedida = {});
