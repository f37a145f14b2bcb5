#pragma once

#include "storage/firebird/FbConexao.h"

struct TDisponibilidade;

// The working days, hours, break, default duration and whole-hour rule of
// the row `c` stands on (the parameters' columns, or a view that names them
// alike) into `d`; the rest of `d` is left as it was.
void LerExpediente(TConsulta &c, TDisponibilidade &d);
