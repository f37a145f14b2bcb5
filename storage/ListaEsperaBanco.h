#pragma once

#include "core/ListaEspera.h"

class TConexao;

// The waiting list in the store, one entry at a time: each routine works on
// its own connection and throws ErroAgenda when it fails, leaving the entry
// as it was.

// Every entry, in order of entry, with its client's name and telephone and
// its service's name as the registers hold them now. Values a damaged file
// may hold are read within bounds: an unknown period as any period, weekday
// bits outside Monday..Sunday dropped.
TListaEspera CarregarListaEspera();
// The entries of the client `idCliente` alone, read in the transaction open on `conexao`.
TListaEspera CarregarListaEspera(TConexao &conexao, qint32 idCliente);
// Inserts the entry when its key is 0, taking its key and entry time from
// the store; otherwise rewrites its row. A note longer than its column is
// refused whole.
void GravarEntradaEspera(TEntradaEspera &entrada);
void ExcluirEntradaEspera(qint32 id);
