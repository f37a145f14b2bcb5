#pragma once

#include "core/ErroAgenda.h"

// The engine refused a write because another transaction held or changed the
// same row first (a lock wait that ended in a conflict or timed out). Nothing
// was written: the whole save can be tried again from the start.
class ErroConcorrencia : public ErroAgenda {
public:
    using ErroAgenda::ErroAgenda;
};
