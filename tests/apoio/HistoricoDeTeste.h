#pragma once

// A book for the history window that already holds every appointment it
// will ever be asked for.

#include "Adm_Historico.h"

inline TAbrangerHistorico AgendaInteira(TVisitas visitas)
{
    return [visitas = std::move(visitas)](const QDate &) -> const TVisitas & { return visitas; };
}
