#pragma once

#include "core/AlvoConexao.h"

#include <QString>

// Opens the database on the server that the connection file of
// `pastaPrograma` names, through the client library at `biblioteca`: with the
// password kept in the desktop's secret store when the server accepts it,
// otherwise with the one typed in the login dialog (kept or forgotten as the
// user chose there; a changed user name is remembered in the file). False
// when the user gave up at the login. Throws ErroAgenda.
bool EntrarNoServidor(TAlvoConexao alvo, const QString &pastaPrograma, const QString &biblioteca);
