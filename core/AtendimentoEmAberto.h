#pragma once

#include "core/AgendaRegras.h"

// An appointment still to be attended to, for a named client: the only kind
// whose record can be filled in (concluded) or changed. A concluded, cancelled
// or missed one is history, and a block with no client (time held back) has
// no one to attend; each shows read-only.
bool AtendimentoEmAberto(const TVisita &visita);
