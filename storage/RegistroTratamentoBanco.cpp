#include "storage/RegistroTratamentoBanco.h"

#include "storage/UsoConexao.h"
#include "core/CamposTexto.h"
#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"

void RegistrarTratamento(TConexao &conexao, TOperacaoTratamento operacao, const QString &descricao)
{
    if (const QString excesso = ExcessoNoCampo(descricao, CamposTexto::DescricaoTratamento); !excesso.isEmpty())
        throw ErroAgenda(excesso);
    TComando comando = conexao.Preparar(
        QStringLiteral("INSERT INTO SIST_REGISTRO_TRATAMENTO (OPERACAO, DESCRICAO) VALUES (?, ?)"));
    comando.Inteiro(0, operacao);
    comando.Texto(1, descricao);
    comando.Executar();
}

void RegistrarTratamento(TOperacaoTratamento operacao, const QString &descricao)
{
    auto conexao = NovaConexao();
    // Only Confirmar keeps the line; when the insert throws, it is never reached.
    TTransacaoEscopo transacao(*conexao);
    RegistrarTratamento(*conexao, operacao, descricao);
    transacao.Confirmar();
}

TRegistroTratamento CarregarRegistroTratamento()
{
    auto conexao = NovaConexao();
    // ID settles the order of lines with the same MOMENTO, and TRIM drops the padding around the
    // user's name.
    TConsulta c = conexao->AbrirConsulta(QStringLiteral(
        "SELECT ID, MOMENTO, OPERACAO, DESCRICAO, TRIM(USUARIO) FROM SIST_REGISTRO_TRATAMENTO ORDER BY MOMENTO, ID"));
    TRegistroTratamento linhas;
    while (c.Proxima()) {
        TLinhaTratamento l;
        l.ID = qint32(c.Inteiro(0));
        l.Momento = c.DataHora(1);
        l.Operacao = TOperacaoTratamento(c.Inteiro(2));
        l.Descricao = c.Texto(3);
        l.Usuario = c.Texto(4);
        linhas.append(std::move(l));
    }
    return linhas;
}
