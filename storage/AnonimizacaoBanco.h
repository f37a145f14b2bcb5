#pragma once

#include <QList>
#include <QtGlobal>

// Erasing a client's personal data at the client's request, keeping what the
// book's figures need.

// In one transaction: the register entry `id` takes the name
// NomeAnonimizado(id), an empty telephone and address, no municipality and
// becomes inactive (a deleted one stays deleted); every appointment of the
// client (AtendimentosDoCliente: linked by key, and the unlinked rows of
// `incluidos` the owner chose, which take the key) takes the same name, an
// empty telephone and address, and loses its service
// record and cancellation reason; the client's waiting-list entries lose
// their notes; and the record of data processing gets one line naming the
// client by key. Days, times, services, states, confirmations and amounts
// stay. The triggers raise every changed row's version and note the changed
// days, so other desks read them again. All of it or, on any failure, none.
// Throws ErroAgenda.
void AnonimizarCliente(qint32 id, const QList<qint32> &incluidos);
