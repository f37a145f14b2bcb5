#pragma once

#include "core/AlvoConexao.h"

#include <QString>
#include <optional>

// The server choice of a program folder, in Conexao.ini beside the program:
// without the file the program works on its embedded database. The file
// never holds the password.

// The server named by the file, with no password; nothing when the file is
// absent. Throws ErroAgenda when the file cannot be read or names no server.
std::optional<TAlvoConexao> LerArquivoConexao(const QString &pastaPrograma);
// Writes `alvo` without its password. Throws ErroAgenda.
void GravarArquivoConexao(const QString &pastaPrograma, const TAlvoConexao &alvo);
// Back to the embedded database. Throws ErroAgenda.
void RemoverArquivoConexao(const QString &pastaPrograma);
