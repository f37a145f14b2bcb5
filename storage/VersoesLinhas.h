#pragma once

#include "core/AgendaRegras.h"
#include "storage/TabelasVersionadas.h"

#include <QList>

#include <span>

class TConexao;
class TLinha;

// A stored row's version and authorship, as SIST_VERSAO_LINHA keeps them.
struct TVersaoLinha {
    qint32 ID = 0;
    qint32 Versao = 0;
    TAutoria Autoria;

    bool operator==(const TVersaoLinha &) const = default;
};

// A line's version and authorship columns, in the order LerVersaoLinha reads them.
inline constexpr char ColunasDaVersao[] = "VERSAO, CRIADO_POR, CRIADO_EM, ALTERADO_POR, ALTERADO_EM";
// The version and authorship of `linha`, whose ColunasDaVersao start at
// column `primeira`; the key is left to the caller.
TVersaoLinha LerVersaoLinha(const TLinha &linha, int primeira);

// The version lines of the rows of `tabela` whose keys are `chaves`
// (ascending, no repeats), ascending by key, read in `conexao`'s open
// transaction. A key without a line, a row stored before versions were kept,
// is left out: its version is 0.
//
// Joining the lines row by row costs a look-up down the lines' key for each
// row, as much as reading the row itself. The rows of a few days were mostly
// written together, so their keys gather: a run of keys close to one another
// is read as one range along that key, passing over the few lines between
// them, and only the keys that stand apart are looked up, a few dozen to a
// statement.
QList<TVersaoLinha> LerVersoes(TConexao &conexao, const TTabelaVersionada &tabela, std::span<const qint32> chaves);
