#pragma once

#include <QString>

// The database the storage figures measure on. Each figure starts on the
// delivered database as it was after its first opening, never on what an
// earlier figure left in it, and says how many rows it measured.
namespace BancoDeMedicao {

// Keeps the open database as it is now, the start of every figure.
void GuardarInicio();
// Puts it back; no attachment may be open.
void VoltarAoInicio();
// The rows of `tabela` in the open database.
qint64 Linhas(const QString &tabela);

} // namespace BancoDeMedicao
