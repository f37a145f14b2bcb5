#pragma once

#include <QString>

// The appearance this program folder last ran with, in Aparencia.ini beside
// the program. The database holds the chosen appearance, but on a server the
// database opens only after the login: the login and any message before it
// show the remembered one instead of the plain look.

// The name of the remembered style; empty when the file is absent or holds none.
QString LerAparenciaLembrada(const QString &pastaPrograma);
// Remembers the style `nome`. The file is a convenience of the next start:
// a folder that cannot take it only means that start shows the plain look.
void LembrarAparencia(const QString &pastaPrograma, const QString &nome);
