#pragma once

#include "core/AgendaRegras.h"

#include <QString>

// Who a client is, wherever a path needs "this client" (consent, export,
// anonymisation, no-show counts, the migration that links old rows): an
// appointment names its client by the register's key when it has one
// (TVisita::IdCliente), and keeps copies of the name and telephone as the
// records of the past keep them. Rows without the key, and the copies, are
// compared by ChaveContato: the name trimmed, without case or accents, and
// the telephone's digits only.

// The name as identities compare it: trimmed, case-folded, without accents.
QString NomeDobrado(const QString &nome);
// Only the digits of a telephone, as typed in any format.
QString DigitosTelefone(const QString &telefone);
// The folded name and the telephone's digits, as one key.
QString ChaveContato(const QString &nome, const QString &telefone);

// The key of the one entry of `clientes` whose name and telephone match
// `nome` and `telefone` by ChaveContato; 0 when no entry or more than one does.
qint32 ClienteDoContato(const TClientes &clientes, const QString &nome, const QString &telefone);
