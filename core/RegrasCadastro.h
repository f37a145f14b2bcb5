#pragma once

#include "core/AgendaRegras.h"

#include <QString>

// The rules the client and service registers keep before an entry is stored.

// Upper-cases the plain letters a to z only: accented letters stay as typed,
// so "José" and "Jose" are different names.
QString MaiusculasAZ(const QString &texto);

// Another entry than `indice` (-1: a new one), not deleted, has the same name
// and telephone as `cliente`, letters a to z compared without regard to case.
bool ClienteDuplicado(const TClientes &clientes, qsizetype indice, const TCliente &cliente);

// "Serviço avulso" is the editor's own choice and cannot be registered.
bool NomeServicoReservado(const QString &nome);

// Another entry than `indice` (-1: a new one), not deleted, has the name `nome`.
bool ServicoDuplicado(const TServicos &servicos, qsizetype indice, const QString &nome);

// The editing page holds something else than the entry it was loaded from:
// `antes` is the stored entry, or none for a new one (which starts active,
// empty and without price).
bool ClienteAlterado(const TCliente *antes, const TCliente &editado);
bool ServicoAlterado(const TServico *antes, const TServico &editado);

// Whether a register's entry is offered where a client or a service is
// chosen (the appointment editor and its client picker, a waiting entry):
// active and not deleted; or the one the key `emUso` names (when not 0),
// which stays offered where it is already chosen.
template <typename TEntrada>
bool OferecidoAoEscolher(const TEntrada &entrada, qint32 emUso = 0)
{
    return (entrada.Ativo && !entrada.Excluido) || (emUso != 0 && entrada.ID == emUso);
}
