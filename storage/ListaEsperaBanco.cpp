#include "storage/ListaEsperaBanco.h"

#include "storage/UsoConexao.h"
#include "core/CamposTexto.h"
#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"

#include <optional>

namespace {

const QString EntradaNaoEncontrada =
    QStringLiteral("Esta entrada da lista de espera foi excluída em outro computador.");

TPeriodoEspera LerPeriodo(qint64 codigo)
{
    return codigo == peManha || codigo == peTarde ? TPeriodoEspera(codigo) : peQualquer;
}

// A null QDate is stored as SQL NULL, so an entry with no first or last day keeps that end open.
void VincularData(TComando &comando, int parametro, const QDate &dia)
{
    if (dia.isNull())
        comando.Nulo(parametro);
    else
        comando.Data(parametro, dia);
}

} // namespace

namespace {

// The entries `filtro` (a condition over E, or empty) selects, in order of entry.
TListaEspera LerEntradas(TConexao &conexao, const QString &filtro, const std::optional<qint32> &parametro)
{
    TComando comando(conexao, QStringLiteral(
        "SELECT E.ID, E.ID_CLIENTE, C.NOME, C.TELEFONE, E.ID_SERVICO, S.NOME, E.DURACAO, E.DIAS_SEMANA, E.PERIODO, "
        "E.DE, E.ATE, E.OBSERVACAO, E.CRIADA, E.ID_PROFISSIONAL FROM MOD_LISTA_ESPERA E "
        "LEFT JOIN CAD_CLIENTES C ON C.ID = E.ID_CLIENTE LEFT JOIN CAD_SERVICOS S ON S.ID = E.ID_SERVICO "
        "%1 ORDER BY E.CRIADA, E.ID").arg(filtro));
    if (parametro)
        comando.Inteiro(0, *parametro);
    TConsulta c = comando.Abrir();
    TListaEspera lista;
    while (c.Proxima()) {
        TEntradaEspera e;
        e.ID = qint32(c.Inteiro(0));
        e.IDCliente = qint32(c.Inteiro(1));
        e.Cliente = c.Texto(2);
        e.Telefone = c.Texto(3);
        e.IDServico = qint32(c.Inteiro(4));
        e.Servico = c.Texto(5);
        e.Duracao = qint32(c.Inteiro(6));
        e.Dias = TDiasSemana(c.Inteiro(7) & TodosOsDias);
        e.Periodo = LerPeriodo(c.Inteiro(8));
        e.De = c.Data(9);
        e.Ate = c.Data(10);
        e.Observacao = c.Texto(11);
        e.Criada = c.DataHora(12);
        e.IdProfissional = qint32(c.Inteiro(13));
        lista.append(std::move(e));
    }
    return lista;
}

} // namespace

TListaEspera CarregarListaEspera()
{
    auto conexao = NovaConexao();
    return LerEntradas(*conexao, QString(), std::nullopt);
}

TListaEspera CarregarListaEspera(TConexao &conexao, qint32 idCliente)
{
    return LerEntradas(conexao, QStringLiteral("WHERE E.ID_CLIENTE = ?"), idCliente);
}

void GravarEntradaEspera(TEntradaEspera &entrada)
{
    if (const QString excesso = ExcessoNoCampo(entrada.Observacao, CamposTexto::ObservacaoEspera);
        !excesso.isEmpty())
        throw ErroAgenda(excesso);
    auto conexao = NovaConexao();
    const bool nova = entrada.ID == 0;
    TComando comando = conexao->Preparar(
        nova ? QStringLiteral("INSERT INTO MOD_LISTA_ESPERA (ID_CLIENTE, ID_SERVICO, DURACAO, DIAS_SEMANA, PERIODO, "
                              "DE, ATE, OBSERVACAO, ID_PROFISSIONAL) VALUES (?,?,?,?,?,?,?,?,?) RETURNING ID, CRIADA")
             : QStringLiteral("UPDATE MOD_LISTA_ESPERA SET ID_CLIENTE=?, ID_SERVICO=?, DURACAO=?, DIAS_SEMANA=?, "
                              "PERIODO=?, DE=?, ATE=?, OBSERVACAO=?, ID_PROFISSIONAL=? WHERE ID=?"));
    comando.Inteiro(0, entrada.IDCliente);
    comando.Inteiro(1, entrada.IDServico);
    comando.Inteiro(2, entrada.Duracao);
    comando.Inteiro(3, entrada.Dias);
    comando.Inteiro(4, entrada.Periodo);
    VincularData(comando, 5, entrada.De);
    VincularData(comando, 6, entrada.Ate);
    comando.Texto(7, entrada.Observacao);
    comando.Inteiro(8, entrada.IdProfissional);
    if (!nova)
        comando.Inteiro(9, entrada.ID);
    if (comando.Executar() != 1 && !nova)
        throw ErroAgenda(EntradaNaoEncontrada);
    if (nova) {
        entrada.ID = qint32(comando.Retorno().Inteiro("ID"));
        entrada.Criada = comando.Retorno().DataHora(comando.Retorno().Indice("CRIADA"));
    }
}

// The row count is not looked at, so deleting an entry that is already gone succeeds quietly,
// unlike a save of one.
void ExcluirEntradaEspera(qint32 id)
{
    auto conexao = NovaConexao();
    TComando comando = conexao->Preparar(QStringLiteral("DELETE FROM MOD_LISTA_ESPERA WHERE ID=?"));
    comando.Inteiro(0, id);
    comando.Executar();
}
