#include "core/DadosEmpresa.h"

#include "core/BrCodePix.h"
#include "core/CamposTexto.h"
#include "core/ErroAgenda.h"

namespace {

bool Cabe(const QString &texto, const TCampoTexto &campo)
{
    return ContarCaracteres(texto) <= campo.Caracteres;
}

} // namespace

QString RecusaDadosEmpresa(const TDadosEmpresaDigitados &dados)
{
    namespace Campos = CamposTexto;
    if (!Cabe(dados.NomeFantasia, Campos::NomeFantasia) || !Cabe(dados.Endereco, Campos::EnderecoEmpresa)
        || !Cabe(dados.Contato, Campos::ContatoEmpresa) || !Cabe(dados.CidadePix, Campos::CidadePix))
        return QStringLiteral("Use até %1 caracteres no nome, %2 no endereço, %3 no contato e %4 na cidade.")
            .arg(Campos::NomeFantasia.Caracteres)
            .arg(Campos::EnderecoEmpresa.Caracteres)
            .arg(Campos::ContatoEmpresa.Caracteres)
            .arg(Campos::CidadePix.Caracteres);
    if (dados.ChavePix.isEmpty())
        return {};
    try {
        BrCodePix({.Chave = dados.ChavePix, .Recebedor = dados.NomeFantasia, .Cidade = dados.CidadePix});
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}
