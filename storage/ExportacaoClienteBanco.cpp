#include "storage/ExportacaoClienteBanco.h"

#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/ListaEsperaBanco.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/firebird/FbConexao.h"

void ExportarDadosDoCliente(qint32 id, const QList<qint32> &incluidos,
                            const std::function<void(TDadosDoCliente &dados)> &gravar)
{
    auto conexao = NovaConexao();
    // A snapshot: the entry, its appointments and its waiting entries as
    // they stood together at one moment.
    TTransacaoEscopo transacao(*conexao);
    std::optional<TCliente> cliente = CarregarCliente(*conexao, id);
    if (!cliente)
        throw ErroAgenda(QStringLiteral("Cliente não encontrado na base."));
    TDadosDoCliente dados;
    dados.Cliente = std::move(*cliente);
    dados.Atendimentos = CarregarAtendimentos(*conexao, AtendimentosDoCliente(*conexao, dados.Cliente, incluidos));
    dados.Esperas = CarregarListaEspera(*conexao, id);
    dados.Profissionais = LerProfissionais(*conexao);
    gravar(dados);
    RegistrarTratamento(*conexao, otExportacao, DescricaoExportacao(id));
    transacao.Confirmar();
}
