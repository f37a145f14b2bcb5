#pragma once

#include "core/DadosDoCliente.h"

#include <functional>

// A client's data as the book keeps it, for the client to take away.

// Reads what the book keeps about client `id` (see TDadosDoCliente: its
// appointments are those AtendimentosDoCliente gives with `incluidos`, the
// unlinked rows the owner chose) with the register of professionals, in one
// snapshot, hands it to `gravar`, which writes the files, and then adds the
// line "Cliente <id>: dados exportados." to the record of data processing in
// the same transaction: the line is kept exactly when `gravar` returned.
// Throws ErroAgenda when the client is not found, reading or the line
// fails, and passes on whatever `gravar` throws.
void ExportarDadosDoCliente(qint32 id, const QList<qint32> &incluidos,
                            const std::function<void(TDadosDoCliente &dados)> &gravar);
