#include "Principal.h"

#include "Cad_Profissionais.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "ProfissionaisBanco.h"

// The register of professionals the book checks each appointment against:
// with one, whose hours follow the company's, the book is as it always was.
void TfPrincipal::LerProfissionais()
{
    TProfissionais profissionais;
    CarregarProfissionais(profissionais);
    FAgenda.DefinirProfissionais(std::move(profissionais));
}

void TfPrincipal::AbrirProfissionais()
{
    TfProfissionais cadastro(this);
    try {
        cadastro.Preparar();
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível abrir o cadastro de profissionais.\r\n") + erro.Mensagem(),
                       mtErro, mbOK);
        return;
    }
    cadastro.exec();
    // Hours, days off and who is active may have changed.
    Ler([this] { LerProfissionais(); });
    Atualizar();
}
