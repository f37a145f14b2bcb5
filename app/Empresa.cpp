#include "app/Empresa.h"

const TDadosEmpresaAgenda &TEmpresa::Dados()
{
    if (!FDados) {
        TDadosEmpresaAgenda lidos;
        CarregarEmpresa(lidos);
        FDados = std::move(lidos);
    }
    return *FDados;
}

void TEmpresa::Gravar(const TDadosEmpresaAgenda &dados)
{
    GravarEmpresa(dados);
    FDados = dados;
}

TEnderecoEmpresa TEmpresa::Endereco()
{
    return [this] { return Dados().Endereco; };
}
