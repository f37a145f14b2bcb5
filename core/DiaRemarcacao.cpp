#include "core/DiaRemarcacao.h"

#include <algorithm>

QDate DiaDaRemarcacao(const TDisponibilidade &d, const QDate &dia, const QDate &hoje)
{
    const QDate proximo = ProximoDiaUtil(d, std::max(dia, hoje.addDays(-1)));
    return proximo.isValid() ? proximo : dia;
}
