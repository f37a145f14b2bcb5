#include "Principal.h"

#include "Cad_Clientes.h"
#include "Cad_Servicos.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"

#include <memory>

namespace {

// Prepares the register and shows it modally, handing it back once closed;
// a register that cannot be prepared is never shown, and gives none.
template <typename TRegistro>
std::unique_ptr<TRegistro> AbrirCadastro(QWidget *dono, const QString &falha)
{
    auto cadastro = std::make_unique<TRegistro>(dono);
    try {
        cadastro->Preparar();
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(dono, falha + QStringLiteral("\r\n") + erro.Mensagem(), mtErro, mbOK);
        return nullptr;
    }
    cadastro->exec();
    return cadastro;
}

} // namespace

void TfPrincipal::AbrirClientes()
{
    const auto cadastro =
        AbrirCadastro<TfClientes>(this, QStringLiteral("Não foi possível abrir o cadastro de clientes."));
    // An anonymised client's appointments changed in the store: the book
    // starts over from it, as after another desk's change.
    if (cadastro && cadastro->Anonimizou()) {
        Ler([this] { FAgenda.Carregar(); });
        Atualizar();
    }
}

void TfPrincipal::AbrirServicos()
{
    if (!AbrirCadastro<TfServicos>(this, QStringLiteral("Não foi possível abrir o cadastro de serviços.")))
        return;
    // The register may have changed a service's margins.
    try {
        LerMargens();
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this,
                       QStringLiteral("Não foi possível reler os serviços, e as margens alteradas valem a partir da "
                                      "próxima abertura da Agenda.\r\n")
                           + erro.Mensagem(),
                       mtAviso, mbOK);
        return;
    }
    Atualizar();
}
