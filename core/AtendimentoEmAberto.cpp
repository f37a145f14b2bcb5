#include "core/AtendimentoEmAberto.h"

bool AtendimentoEmAberto(const TVisita &visita)
{
    return visita.Estado == Agendado && !visita.Cliente.trimmed().isEmpty();
}
