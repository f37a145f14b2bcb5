// Placeholders for the main window's actions on appointments, so that the
// grid can call them already. They do nothing; the real handlers replace
// this whole file.

#include "Principal.h"

void TfPrincipal::ConectarAcoesAtendimento()
{
}

void TfPrincipal::Editar(int, bool, int, int, bool)
{
}

bool TfPrincipal::PodeAlterar(int) const
{
    return false;
}

void TfPrincipal::ConsultarRegistro(int)
{
}
