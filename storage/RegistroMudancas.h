#pragma once

#include "core/MarcoMudancas.h"

class TConexao;

// The rows of the change log numbered past `depoisDe`, and those changed in
// the last seconds whatever their number (a change numbered earlier may have
// been committed later). Throws ErroAgenda.
QList<TLinhaMudanca> LerMudancas(qint64 depoisDe);

// The last number the change log has given out, committed or not: every
// write of an appointment or a register draws a new one. On `conexao`.
qint64 UltimaMudancaNumerada(TConexao &conexao);
