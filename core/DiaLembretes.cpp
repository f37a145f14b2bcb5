#include "core/DiaLembretes.h"

QDate DiaDosLembretes(const TDisponibilidade &d, const QDate &hoje)
{
    const QDate proximo = ProximoDiaUtil(d, hoje);
    return proximo.isValid() ? proximo : hoje.addDays(1);
}
