#include "app/ControladorCadastros.h"

#include "app/ControladorConfiguracao.h"
#include "core/ErroAgenda.h"
#include "forms/Cad_Clientes.h"
#include "forms/Cad_Profissionais.h"
#include "forms/Cad_Servicos.h"

#include <memory>

namespace {

// Prepares the register and shows it modally, handing it back once closed;
// a register that cannot be prepared is never shown, and gives none.
template <typename TRegistro>
std::unique_ptr<TRegistro> AbrirCadastro(const TRelator &relator, const QString &falha)
{
    auto cadastro = std::make_unique<TRegistro>(relator.Dono());
    try {
        cadastro->Preparar();
    } catch (const ErroAgenda &erro) {
        relator.Erro(falha + QStringLiteral("\r\n"), erro.Mensagem());
        return nullptr;
    }
    cadastro->exec();
    return cadastro;
}

} // namespace

TControladorCadastros::TControladorCadastros(TAgenda &agenda, TRelator relator, QObject *dono)
    : QObject(dono), FAgenda(agenda), FRelator(std::move(relator))
{
}

void TControladorCadastros::AbrirClientes()
{
    const auto cadastro =
        AbrirCadastro<TfClientes>(FRelator, QStringLiteral("Não foi possível abrir o cadastro de clientes."));
    // An anonymised client's appointments changed in the store: the book
    // starts over from it, as after another desk's change.
    if (cadastro && cadastro->Anonimizou()) {
        FRelator.Ler([this] { FAgenda.Carregar(); });
        emit AgendaRelida();
    }
}

void TControladorCadastros::AbrirServicos()
{
    if (!AbrirCadastro<TfServicos>(FRelator, QStringLiteral("Não foi possível abrir o cadastro de serviços.")))
        return;
    // The register may have changed a service's margins.
    try {
        LerMargens(FAgenda);
    } catch (const ErroAgenda &erro) {
        FRelator.Aviso(QStringLiteral("Não foi possível reler os serviços, e as margens alteradas valem a partir da "
                                      "próxima abertura da Agenda.\r\n"),
                       erro.Mensagem());
        return;
    }
    emit AgendaRelida();
}

void TControladorCadastros::AbrirProfissionais()
{
    if (!AbrirCadastro<TfProfissionais>(FRelator,
                                        QStringLiteral("Não foi possível abrir o cadastro de profissionais.")))
        return;
    FRelator.Ler([this] { LerProfissionais(FAgenda); });
    emit AgendaRelida();
}
