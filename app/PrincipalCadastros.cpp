#include "Principal.h"

#include "Cad_Clientes.h"
#include "Cad_Servicos.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"

#include <memory>

namespace {

// Prepares the register and shows it modally; a register that cannot be
// prepared is never shown.
template <typename TRegistro>
void AbrirCadastro(QWidget *dono, const QString &falha)
{
    auto cadastro = std::make_unique<TRegistro>(dono);
    try {
        cadastro->Preparar();
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(dono, falha + QStringLiteral("\r\n") + erro.Mensagem(), mtErro, mbOK);
        return;
    }
    cadastro->exec();
}

} // namespace

void TfPrincipal::AbrirClientes()
{
    AbrirCadastro<TfClientes>(this, QStringLiteral("Não foi possível abrir o cadastro de clientes."));
}

void TfPrincipal::AbrirServicos()
{
    AbrirCadastro<TfServicos>(this, QStringLiteral("Não foi possível abrir o cadastro de serviços."));
}
