#include "core/RegrasCadastro.h"

namespace {

template <typename TRegistro>
TRegistro Novo()
{
    TRegistro registro;
    registro.Ativo = true;
    return registro;
}

} // namespace

QString MaiusculasAZ(const QString &texto)
{
    QString resultado = texto;
    for (QChar &c : resultado)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return resultado;
}

bool ClienteDuplicado(const TClientes &clientes, qsizetype indice, const TCliente &cliente)
{
    const QString nome = MaiusculasAZ(cliente.Nome);
    const QString telefone = MaiusculasAZ(cliente.Telefone);
    for (qsizetype i = 0; i < clientes.size(); ++i) {
        const TCliente &outro = clientes[i];
        // Skipping `indice` keeps an entry from clashing with itself; -1 matches no position, so a
        // new entry is compared with the whole list.
        if (i != indice && !outro.Excluido && MaiusculasAZ(outro.Nome) == nome
            && MaiusculasAZ(outro.Telefone) == telefone)
            return true;
    }
    return false;
}

bool NomeServicoReservado(const QString &nome)
{
    return MaiusculasAZ(nome) == MaiusculasAZ(ServicoAvulso);
}

bool ServicoDuplicado(const TServicos &servicos, qsizetype indice, const QString &nome)
{
    const QString chave = MaiusculasAZ(nome);
    for (qsizetype i = 0; i < servicos.size(); ++i)
        if (i != indice && !servicos[i].Excluido && MaiusculasAZ(servicos[i].Nome) == chave)
            return true;
    return false;
}

bool ClienteAlterado(const TCliente *antes, const TCliente &editado)
{
    // The conditional yields a temporary, and binding it to the reference keeps it alive until the
    // function returns.
    const TCliente &c = antes ? *antes : Novo<TCliente>();
    return editado.Nome != c.Nome || editado.Telefone != c.Telefone || editado.Endereco != c.Endereco
        || editado.Ativo != c.Ativo || editado.CodigoMunicipio != c.CodigoMunicipio
        || editado.Consentimento != c.Consentimento;
}

bool ServicoAlterado(const TServico *antes, const TServico &editado)
{
    const TServico &s = antes ? *antes : Novo<TServico>();
    return editado.Nome != s.Nome || editado.Ativo != s.Ativo || editado.Preco != s.Preco
        || editado.PreparacaoAntes != s.PreparacaoAntes || editado.IntervaloDepois != s.IntervaloDepois
        || editado.AgendaOnline != s.AgendaOnline || editado.DuracaoOnline != s.DuracaoOnline;
}
