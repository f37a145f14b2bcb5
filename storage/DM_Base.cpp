#include "DM_Base.h"

#include "ErroAgenda.h"
#include "FbBiblioteca.h"

#include <memory>

namespace {
std::unique_ptr<TfDM_Base> &Instancia()
{
    static std::unique_ptr<TfDM_Base> instancia;
    return instancia;
}
} // namespace

void TfDM_Base::ConfigurarFirebird(const QString &Arquivo, const QString &Biblioteca)
{
    FBiblioteca = Biblioteca;
    FBanco = Arquivo;
}

std::unique_ptr<TConexao> TfDM_Base::AbrirConexao() const
{
    return AbrirConexao(FBanco);
}

std::unique_ptr<TConexao> TfDM_Base::AbrirConexao(const QString &Arquivo, bool GravacaoForcada) const
{
    return std::make_unique<TConexao>(FbBiblioteca::Carregar(FBiblioteca), Arquivo, FUsuario, FConjuntoCaracteres,
                                      GravacaoForcada);
}

TfDM_Base &DM_Base()
{
    if (!Instancia())
        Instancia() = std::make_unique<TfDM_Base>();
    return *Instancia();
}

bool DM_BaseCriado()
{
    return Instancia() != nullptr;
}

std::unique_ptr<TConexao> NovaConexao()
{
    if (!DM_BaseCriado())
        throw ErroAgenda(QStringLiteral("Nenhuma base da Agenda foi aberta."));
    return DM_Base().AbrirConexao();
}
