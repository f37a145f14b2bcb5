#include "Principal.h"

#include "ProfissionaisBanco.h"

// The register of professionals the book checks each appointment against:
// with one, whose hours follow the company's, the book is as it always was.
void TfPrincipal::LerProfissionais()
{
    TProfissionais profissionais;
    CarregarProfissionais(profissionais);
    FAgenda.DefinirProfissionais(std::move(profissionais));
}
