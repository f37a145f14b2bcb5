#include "storage/CursorEspera.h"

namespace {
TCursorEspera::TAcao Mostrar = nullptr;
TCursorEspera::TAcao Esconder = nullptr;
} // namespace

void TCursorEspera::Instalar(TAcao mostrar, TAcao esconder)
{
    Mostrar = mostrar;
    Esconder = esconder;
}

// The hiding action is remembered, so that an installation changing while an
// operation runs never leaves a cursor shown.
TCursorEspera::TCursorEspera(bool mostrar) : FEsconder(mostrar && Mostrar ? Esconder : nullptr)
{
    if (FEsconder)
        Mostrar();
}

TCursorEspera::~TCursorEspera()
{
    if (FEsconder)
        FEsconder();
}
