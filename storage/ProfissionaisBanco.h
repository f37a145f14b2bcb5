#pragma once

#include "core/Alteracoes.h"
#include "core/Profissional.h"

class TConexao;

// The register of professionals as stored: each with the services it
// performs, its working days, hours and break, and its days off. Failures
// throw ErroAgenda.

// Every professional, deleted ones too (their appointments stay), in
// register order.
void CarregarProfissionais(TProfissionais &profissionais);
// The same on `conexao`, in its transaction.
TProfissionais LerProfissionais(TConexao &conexao);
// Stores the rows `alteracoes` names, each with its services and days off,
// in one transaction, and hands the new ones their keys after the commit.
void GravarProfissionais(TProfissionais &profissionais, TAlteracoes<TProfissional> &alteracoes);

// The operational parameters with the hours and days off of the
// professional of key `id`, as stored, on `conexao`; the company's own for
// a key the register does not hold.
TDisponibilidade DisponibilidadeDoProfissional(TConexao &conexao, qint32 id);

// A book of one professional has one set of hours: a change of the
// company's "Dias e horários" is that professional's too, in the same
// transaction on `conexao`. With several, each keeps their own.
void AcompanharExpedienteDaEmpresa(TConexao &conexao, const TDisponibilidade &empresa);
