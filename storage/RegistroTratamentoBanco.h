#pragma once

#include "core/RegistroTratamento.h"

class TConexao;

// The record of what was done with clients' data, in the store. The time of
// a line and its user come from the store, so lines written at different
// desks of a server order alike and name who was logged in.

// Adds a line within the transaction open on `conexao`, so that the line is
// kept exactly when the work it records is. A description longer than its
// column is refused (ErroAgenda), as is every other failure.
void RegistrarTratamento(TConexao &conexao, TOperacaoTratamento operacao, const QString &descricao);
// Adds a line on its own connection and transaction.
void RegistrarTratamento(TOperacaoTratamento operacao, const QString &descricao);
// Every line, oldest first.
TRegistroTratamento CarregarRegistroTratamento();
