#include "storage/AnonimizacaoBanco.h"

#include "storage/UsoConexao.h"
#include "core/DadosDoCliente.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/ErroConcorrencia.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/firebird/FbConexao.h"

namespace {

void Anonimizar(TConexao &conexao, qint32 id, const QList<qint32> &incluidos)
{
    const QString nome = NomeAnonimizado(id);
    // The entry's row is locked by its own update, so no desk changes the
    // name or telephone the appointments are found by until the commit.
    TComando cliente(conexao, QStringLiteral(
        "UPDATE CAD_CLIENTES SET NOME = ?, TELEFONE = '', ENDERECO = '', CODIGO_MUNICIPIO = NULL, "
        "ID_SITUACAO_CAD = IIF(ID_SITUACAO_CAD = %1, %1, %2) WHERE ID = ? RETURNING OLD.NOME, OLD.TELEFONE")
                                    .arg(SituacaoExcluido)
                                    .arg(SituacaoInativo));
    cliente.Texto(0, nome);
    cliente.Inteiro(1, id);
    cliente.Executar();
    // NOME is never null: a null return is a key with no row.
    if (cliente.Retorno().Nulo(0))
        throw ErroAgenda(QStringLiteral("Cliente não encontrado na base."));
    TCliente antigo;
    antigo.ID = id;
    antigo.Nome = cliente.Retorno().Texto(0);
    antigo.Telefone = cliente.Retorno().Texto(1);

    // An included row takes the key too: it is this client's from now on.
    const QList<qint32> atendimentos = AtendimentosDoCliente(conexao, antigo, incluidos);
    TComando atendimento(conexao, QStringLiteral(
        "UPDATE MOD_ATENDIMENTOS SET CLIENTE = ?, TELEFONE = '', ENDERECO = '', RELATO = '', "
        "MOTIVO_CANCELAMENTO = '', ID_CLIENTE = ? WHERE ID = ?"));
    for (const qint32 chave : atendimentos) {
        atendimento.Texto(0, nome);
        atendimento.Inteiro(1, id);
        atendimento.Inteiro(2, chave);
        atendimento.Executar();
    }

    TComando esperas(conexao, QStringLiteral("UPDATE MOD_LISTA_ESPERA SET OBSERVACAO = '' WHERE ID_CLIENTE = ?"));
    esperas.Inteiro(0, id);
    const unsigned entradas = esperas.Executar();

    RegistrarTratamento(conexao, otAnonimizacao, DescricaoAnonimizacao(id, atendimentos.size(), entradas));
}

} // namespace

void AnonimizarCliente(qint32 id, const QList<qint32> &incluidos)
{
    auto conexao = NovaConexao();
    try {
        // Reads what other desks committed and waits a little for rows they hold.
        TTransacaoEscopo transacao(*conexao, true);
        Anonimizar(*conexao, id, incluidos);
        transacao.Confirmar();
    } catch (const ErroConcorrencia &) {
        throw ErroAgenda(QStringLiteral("Outro computador está alterando um atendimento deste cliente neste momento. "
                                        "Nada foi anonimizado; tente de novo em instantes."));
    }
}
