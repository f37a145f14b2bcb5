#include "storage/AgendaBanco.h"

#include "storage/LeituraExpediente.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/UsoConexao.h"

#include "core/AgendamentoOnline.h"
#include "core/CamposTexto.h"
#include "core/ErroAgenda.h"
#include "core/IdentidadeCliente.h"
#include "core/Margens.h"
#include "storage/DM_Base.h"
#include "storage/GravacaoLinhas.h"
#include "storage/GuardaHorario.h"
#include "storage/LeiturasGuardadas.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/VersoesLinhas.h"
#include "storage/firebird/FbConexao.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {


// Exclusion outranks the active flag: a record with both set is stored as 102 and comes back from
// LerSituacao with Ativo false and Excluido true.
int SituacaoCadastro(bool ativo, bool excluido)
{
    if (excluido)
        return SituacaoExcluido;
    return ativo ? SituacaoAtivo : SituacaoInativo;
}

template <typename TRegistro>
void LerSituacao(const TConsulta &linha, int coluna, TRegistro &registro)
{
    // Any code other than 1 and 102, such as 2 for inactive, leaves both flags false.
    const qint64 codigo = linha.Inteiro(coluna);
    registro.Ativo = codigo == SituacaoAtivo;
    registro.Excluido = codigo == SituacaoExcluido;
}

// Every row of the list.
template <typename TRegistro>
QList<qsizetype> TodasAsLinhas(const QList<TRegistro> &lista)
{
    QList<qsizetype> linhas(lista.size());
    std::iota(linhas.begin(), linhas.end(), qsizetype(0));
    return linhas;
}

// Only the rows changed since the last save; once stored, nothing is pending.
template <typename TRegistro>
void GravarAlteracoes(QList<TRegistro> &lista, TAlteracoes<TRegistro> &alteracoes, const TTabela<TRegistro> &tabela,
                      TGuardaLinha<TRegistro> guardar = nullptr, const TComplemento<TRegistro> &completar = {})
{
    // The tracker is given to GravarLinhas along with the rows it lists as pending. An exception
    // there skips Gravada below, so a failed save is not taken for a stored one.
    GravarLinhas(lista, alteracoes.Pendentes(lista), tabela, &alteracoes, guardar, completar);
    alteracoes.Gravada();
}

// Binds a text bound for `campo`'s column, refusing one the column cannot
// hold whole: the transaction it belongs to is then rolled back untouched.
void VincularTexto(TComando &comando, int parametro, const QString &valor, const TCampoTexto &campo)
{
    // An empty answer means the value fits; otherwise the answer is itself the message shown to
    // the user.
    const QString excesso = ExcessoNoCampo(valor, campo);
    if (!excesso.isEmpty())
        throw ErroAgenda(excesso);
    comando.Texto(parametro, valor);
}

// Keeps "no value" apart from zero in the column by binding NULL when `presente` is false; `valor`
// is then ignored.
void VincularInteiroOpcional(TComando &comando, int parametro, bool presente, qint32 valor)
{
    if (presente)
        comando.Inteiro(parametro, valor);
    else
        comando.Nulo(parametro);
}

// The rows of `tabela` with their versions (and authorship): a row stored
// before versions were kept reads as version 0 until its first write.
QString ComVersoes(const TTabelaVersionada &tabela)
{
    // The text ends after the join, so callers append their own WHERE and ORDER BY, naming columns
    // through T. The LEFT JOIN keeps rows that have no version line. Table name and letter are put
    // into the text because an identifier cannot be a bound parameter; both come from the
    // TabelasVersionadas constants.
    return QStringLiteral("SELECT T.*, COALESCE(V.VERSAO, 0) AS VERSAO_LINHA, V.CRIADO_POR, V.CRIADO_EM, "
                          "V.ALTERADO_POR, V.ALTERADO_EM FROM %1 T "
                          "LEFT JOIN SIST_VERSAO_LINHA V ON V.TABELA = '%2' AND V.ID = T.ID")
        .arg(QLatin1String(tabela.Nome), QChar::fromLatin1(tabela.Letra));
}

} // namespace

namespace {

// Where each field of a client's row is, in a query over ComVersoes.
struct TColunasCliente {
    // Positions are found by name because T.* leaves the column order to the table's definition.
    // Doing it once per query spares a lookup by name for every field of every row.
    explicit TColunasCliente(const TConsulta &c)
        : id(c.Indice("ID")), nome(c.Indice("NOME")), telefone(c.Indice("TELEFONE")), endereco(c.Indice("ENDERECO")),
          municipio(c.Indice("CODIGO_MUNICIPIO")), situacao(c.Indice("ID_SITUACAO_CAD")),
          versao(c.Indice("VERSAO_LINHA")), consentimento(c.Indice("CONSENTIMENTO_LEMBRETE"))
    {
    }
    int id, nome, telefone, endereco, municipio, situacao, versao, consentimento;
};

TCliente LerCliente(const TConsulta &c, const TColunasCliente &k)
{
    TCliente cliente;
    cliente.ID = qint32(c.Inteiro(k.id));
    cliente.Nome = c.Texto(k.nome);
    cliente.Telefone = c.Texto(k.telefone);
    cliente.Endereco = c.Texto(k.endereco);
    cliente.CodigoMunicipio = qint32(c.Inteiro(k.municipio));
    LerSituacao(c, k.situacao, cliente);
    cliente.Versao = qint32(c.Inteiro(k.versao));
    cliente.Consentimento = TConsentimento(c.Inteiro(k.consentimento));
    return cliente;
}

} // namespace

void CarregarClientes(TClientes &clientes)
{
    static TLeituraGuardada<TClientes> guardada(LeiturasGuardadas::TTabela::Clientes);
    clientes = guardada.Ler(0, [] {
        auto conexao = NovaConexao();
        TConsulta c =
            conexao->AbrirConsulta(ComVersoes(TabelasVersionadas::Clientes) + QStringLiteral(" ORDER BY T.ID"));
        const TColunasCliente colunas(c);
        TClientes lidos;
        while (c.Proxima())
            lidos.append(LerCliente(c, colunas));
        return lidos;
    });
}

// Reads on the connection it is handed instead of opening one, and answers nullopt when no row has
// this ID.
std::optional<TCliente> CarregarCliente(TConexao &conexao, qint32 id)
{
    TComando comando(conexao, ComVersoes(TabelasVersionadas::Clientes) + QStringLiteral(" WHERE T.ID = ?"));
    comando.Inteiro(0, id);
    TConsulta c = comando.Abrir();
    if (!c.Proxima())
        return std::nullopt;
    return LerCliente(c, TColunasCliente(c));
}

namespace {

// Keep this above TabelaClientes: constants of one source file are initialised in the order they
// are declared, and the table copies this text.
const QString ClienteNaoEncontrado = QStringLiteral("Cliente não encontrado na base.");
// Binds the columns in the order that the UPDATE and the INSERT of TabelaClientes share. The
// result is the number of parameters bound, which is also the index of the UPDATE's last one, the
// ID in its WHERE: six columns take 0 to 5 and the ID is 6.
int VincularCliente(TComando &comando, const TCliente &c)
{
    VincularTexto(comando, 0, c.Nome, CamposTexto::NomeCliente);
    VincularTexto(comando, 1, c.Telefone, CamposTexto::TelefoneCliente);
    VincularTexto(comando, 2, c.Endereco, CamposTexto::EnderecoCliente);
    // Code 0 stands for no municipality and is stored as NULL.
    VincularInteiroOpcional(comando, 3, c.CodigoMunicipio != 0, c.CodigoMunicipio);
    comando.Inteiro(4, SituacaoCadastro(c.Ativo, c.Excluido));
    comando.Inteiro(5, c.Consentimento);
    return 6;
}

// A new column has to enter both statements at the same place, with VincularCliente binding it
// there and returning one more. The two messages after the SQL tell the user of a client that is
// no longer stored and of one changed on another computer.
const TTabela<TCliente> TabelaClientes{
    QStringLiteral("UPDATE CAD_CLIENTES SET NOME=?, TELEFONE=?, ENDERECO=?, CODIGO_MUNICIPIO=?, ID_SITUACAO_CAD=?, "
                   "CONSENTIMENTO_LEMBRETE=? "
                   "WHERE ID=?"),
    QStringLiteral("INSERT INTO CAD_CLIENTES (NOME, TELEFONE, ENDERECO, CODIGO_MUNICIPIO, ID_SITUACAO_CAD, "
                   "CONSENTIMENTO_LEMBRETE) VALUES (?,?,?,?,?,?) RETURNING ID"),
    ClienteNaoEncontrado,
    QStringLiteral("Este cliente foi alterado em outro computador. Feche o cadastro e abra-o de novo para ver a "
                   "alteração."),
    VincularCliente,
    TabelasVersionadas::Clientes,
};

// A client's consent that changed goes to the record of data processing in
// the save's own transaction: the line is kept exactly when the change is. A
// new client starts as not asked, so one saved with an answer is a change too.
void RegistrarConsentimento(TConexao &conexao, const TCliente &atual, const std::optional<TCliente> *guardado)
{
    // There are two kinds of absence here. A null pointer ends the function with nothing recorded;
    // a pointer to an empty optional is a client with no stored row, whose earlier answer counts
    // as csNaoPerguntado.
    if (!guardado)
        return;
    const TConsentimento antes = *guardado ? (*guardado)->Consentimento : csNaoPerguntado;
    if (atual.Consentimento == antes)
        return;
    RegistrarTratamento(conexao, otConsentimento,
                        QStringLiteral("Cliente %1: consentimento para lembretes alterado de %2 para %3.")
                            .arg(QString::number(atual.ID), TextoDoConsentimento(antes),
                                 TextoDoConsentimento(atual.Consentimento)));
}

} // namespace

// Hands over every row, changed or not, with neither tracker nor guard. RegistrarConsentimento is
// passed only by the overload that takes the changes.
void GravarClientes(TClientes &clientes)
{
    GravarLinhas(clientes, TodasAsLinhas(clientes), TabelaClientes);
}

void GravarClientes(TClientes &clientes, TAlteracoes<TCliente> &alteracoes)
{
    GravarAlteracoes(clientes, alteracoes, TabelaClientes, RegistrarConsentimento);
}

// Saves one client's new consent through the tracked save, so the answer and its line in the
// processing record go together.
void GravarConsentimento(TCliente &cliente, TConsentimento novo)
{
    // A client that has no key yet is refused before anything is written.
    if (cliente.ID == 0)
        throw ErroAgenda(ClienteNaoEncontrado);
    // The work is done on a one-row copy. `cliente` takes over the saved row at the end, so a save
    // that throws leaves it with its old answer.
    TClientes lista{cliente};
    TAlteracoes<TCliente> alteracoes;
    alteracoes.Marcar(lista, 0);
    lista[0].Consentimento = novo;
    GravarClientes(lista, alteracoes);
    cliente = lista[0];
}

void CarregarServicos(TServicos &servicos)
{
    static TLeituraGuardada<TServicos> guardada(LeiturasGuardadas::TTabela::Servicos);
    servicos = guardada.Ler(0, [] { return LerServicos(*NovaConexao()); });
}

TServicos LerServicos(TConexao &conexao)
{
    TConsulta c = conexao.AbrirConsulta(ComVersoes(TabelasVersionadas::Servicos) + QStringLiteral(" ORDER BY T.ID"));
    const int id = c.Indice("ID"), nome = c.Indice("NOME"), preco = c.Indice("PRECO"),
              situacao = c.Indice("ID_SITUACAO_CAD"), versao = c.Indice("VERSAO_LINHA"),
              preparacao = c.Indice("PREPARACAO_ANTES"), intervalo = c.Indice("INTERVALO_DEPOIS"),
              online = c.Indice("AGENDA_ONLINE"), duracao = c.Indice("DURACAO");
    TServicos lidos;
    while (c.Proxima()) {
        TServico servico;
        servico.ID = qint32(c.Inteiro(id));
        servico.Nome = c.Texto(nome);
        servico.Preco = c.Dinheiro(preco);
        LerSituacao(c, situacao, servico);
        servico.Versao = qint32(c.Inteiro(versao));
        servico.PreparacaoAntes = LimitarMargem(c.Inteiro(preparacao));
        servico.IntervaloDepois = LimitarMargem(c.Inteiro(intervalo));
        servico.AgendaOnline = c.Logico(online);
        servico.DuracaoOnline = LimitarDuracaoOnline(c.Inteiro(duracao));
        lidos.append(std::move(servico));
    }
    return lidos;
}

namespace {

const QString ServicoNaoEncontrado = QStringLiteral("Serviço não encontrado na base.");
int VincularServico(TComando &comando, const TServico &s)
{
    VincularTexto(comando, 0, s.Nome, CamposTexto::NomeServico);
    comando.Dinheiro(1, s.Preco);
    comando.Inteiro(2, SituacaoCadastro(s.Ativo, s.Excluido));
    comando.Inteiro(3, LimitarMargem(s.PreparacaoAntes));
    comando.Inteiro(4, LimitarMargem(s.IntervaloDepois));
    comando.Logico(5, s.AgendaOnline);
    comando.Inteiro(6, LimitarDuracaoOnline(s.DuracaoOnline));
    return 7;
}

const TTabela<TServico> TabelaServicos{
    QStringLiteral("UPDATE CAD_SERVICOS SET NOME=?, PRECO=?, ID_SITUACAO_CAD=?, PREPARACAO_ANTES=?, INTERVALO_DEPOIS=?, "
                   "AGENDA_ONLINE=?, DURACAO=? WHERE ID=?"),
    QStringLiteral("INSERT INTO CAD_SERVICOS (NOME, PRECO, ID_SITUACAO_CAD, PREPARACAO_ANTES, INTERVALO_DEPOIS, "
                   "AGENDA_ONLINE, DURACAO) VALUES (?,?,?,?,?,?,?) RETURNING ID"),
    ServicoNaoEncontrado,
    QStringLiteral("Este serviço foi alterado em outro computador. Feche o cadastro e abra-o de novo para ver a "
                   "alteração."),
    VincularServico,
    TabelasVersionadas::Servicos,
};

} // namespace

void GravarServicos(TServicos &servicos)
{
    GravarLinhas(servicos, TodasAsLinhas(servicos), TabelaServicos);
}

void GravarServicos(TServicos &servicos, TAlteracoes<TServico> &alteracoes)
{
    // Services need no guard and no completion step, so both keep their empty defaults.
    GravarAlteracoes(servicos, alteracoes, TabelaServicos);
}

namespace {

// Orders appointments by key, and finds a key among them.
const auto PorChave = [](const TVisita &a, const TVisita &b) { return a.ID < b.ID; };
const auto AntesDaChave = [](const TVisita &visita, qint32 chave) { return visita.ID < chave; };

// Gives each appointment of `visitas` (ascending by key) its place in a
// series. Every link is read: they are few beside the appointments, and a
// link whose appointment was not read is passed over.
void LerVinculosDeSerie(TConexao &conexao, TVisitas &visitas)
{
    TConsulta c = conexao.AbrirConsulta(QStringLiteral(
        "SELECT L.ID_ATENDIMENTO, L.ID_SERIE, L.OCORRENCIA, S.TOTAL, "
        "ROW_NUMBER() OVER (PARTITION BY L.ID_SERIE ORDER BY L.OCORRENCIA), "
        "COUNT(*) OVER (PARTITION BY L.ID_SERIE) FROM MOD_ATENDIMENTO_SERIE L "
        "JOIN CAD_SERIE S ON S.ID = L.ID_SERIE"));
    while (c.Proxima()) {
        const qint32 id = qint32(c.Inteiro(0));
        const auto v = std::lower_bound(visitas.begin(), visitas.end(), id, AntesDaChave);
        if (v != visitas.end() && v->ID == id)
            v->Serie = {qint32(c.Inteiro(1)), qint32(c.Inteiro(2)), qint32(c.Inteiro(3)), qint32(c.Inteiro(4)),
                        qint32(c.Inteiro(5))};
    }
}

} // namespace

namespace {

// Where each field of an appointment's row is, in a query of MOD_ATENDIMENTOS.
struct TColunasAtendimento {
    explicit TColunasAtendimento(const TConsulta &c)
        : id(c.Indice("ID")), cliente(c.Indice("CLIENTE")), telefone(c.Indice("TELEFONE")),
          servico(c.Indice("SERVICO")), endereco(c.Indice("ENDERECO")), dia(c.Indice("DIA")),
          inicio(c.Indice("INICIO")), fim(c.Indice("FIM")), estado(c.Indice("ESTADO")),
          tipo(c.Indice("TIPO_ATENDIMENTO")), relato(c.Indice("RELATO")), motivo(c.Indice("MOTIVO_CANCELAMENTO")),
          inicioReal(c.Indice("INICIO_REAL")), fimReal(c.Indice("FIM_REAL")), confirmacao(c.Indice("CONFIRMACAO")),
          valor(c.Indice("VALOR_COBRADO")), forma(c.Indice("FORMA_PAGAMENTO")), idCliente(c.Indice("ID_CLIENTE")),
          idProfissional(c.Indice("ID_PROFISSIONAL"))
    {
    }
    int id, cliente, telefone, servico, endereco, dia, inicio, fim, estado, tipo, relato, motivo, inicioReal, fimReal,
        confirmacao, valor, forma, idCliente, idProfissional;
};

TVisita LerAtendimento(const TConsulta &c, const TColunasAtendimento &k)
{
    TVisita v;
    v.ID = qint32(c.Inteiro(k.id));
    v.Cliente = c.Texto(k.cliente);
    v.Telefone = c.Texto(k.telefone);
    v.Servico = c.Texto(k.servico);
    v.Endereco = c.Texto(k.endereco);
    v.Dia = c.Data(k.dia);
    v.Inicio = qint32(c.Inteiro(k.inicio));
    v.Fim = qint32(c.Inteiro(k.fim));
    v.Estado = TEstado(c.Inteiro(k.estado));
    v.TipoAtendimento = TTipoAtendimento(c.Inteiro(k.tipo));
    v.Relato = c.Texto(k.relato);
    v.MotivoCancelamento = c.Texto(k.motivo);
    v.TemHorarioReal = !c.Nulo(k.inicioReal);
    v.InicioReal = qint32(c.Inteiro(k.inicioReal));
    v.FimReal = qint32(c.Inteiro(k.fimReal));
    v.Confirmacao = TConfirmacao(c.Inteiro(k.confirmacao));
    v.Pagamento.Registrado = !c.Nulo(k.valor);
    v.Pagamento.Valor = v.Pagamento.Registrado ? c.Dinheiro(k.valor) : 0;
    v.Pagamento.Forma = TFormaPagamento(c.Inteiro(k.forma));
    v.IdCliente = c.Nulo(k.idCliente) ? 0 : qint32(c.Inteiro(k.idCliente));
    v.IdProfissional = qint32(c.Inteiro(k.idProfissional));
    return v;
}

// The appointments' rows, without their versions.
const QString SelecionarAtendimentos = QStringLiteral("SELECT T.* FROM MOD_ATENDIMENTOS T");

// Puts `visitas` in key order, gives each its version and authorship and its
// place in a series, all in `conexao`'s open transaction.
// Which of `visitas` (by key) were booked on the booking page: the few
// rows of its table, looked up among them.
void LerReservasOnline(TConexao &conexao, TVisitas &visitas)
{
    TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT ID_ATENDIMENTO FROM MOD_RESERVA_ONLINE"));
    while (c.Proxima()) {
        const qint32 id = qint32(c.Inteiro(0));
        const auto v = std::lower_bound(visitas.begin(), visitas.end(), id, AntesDaChave);
        if (v != visitas.end() && v->ID == id)
            v->PelaInternet = true;
    }
}

void CompletarAtendimentos(TConexao &conexao, TVisitas &visitas)
{
    // Rows come as stored, most often in key order already.
    if (!std::is_sorted(visitas.cbegin(), visitas.cend(), PorChave))
        std::sort(visitas.begin(), visitas.end(), PorChave);
    QList<qint32> chaves;
    chaves.reserve(visitas.size());
    for (const TVisita &v : visitas)
        chaves.append(v.ID);
    auto visita = visitas.begin();
    for (TVersaoLinha &versao : LerVersoes(conexao, TabelasVersionadas::Atendimentos, chaves)) {
        // Every line read is of one of the keys, and both go up.
        visita = std::lower_bound(visita, visitas.end(), versao.ID, AntesDaChave);
        visita->Versao = versao.Versao;
        visita->Autoria = std::move(versao.Autoria);
    }
    LerVinculosDeSerie(conexao, visitas);
    LerReservasOnline(conexao, visitas);
}

} // namespace

void CarregarAtendimentos(TVisitas &visitas, const QDate &desde, const QDate &ate)
{
    CarregarAtendimentos(*NovaConexao(), visitas, desde, ate);
}

void CarregarAtendimentos(TConexao &conexao, TVisitas &visitas, const QDate &desde, const QDate &ate)
{
    // The appointments and their links to series come from one snapshot.
    TTransacaoEscopo leitura(conexao);
    // The bounds are parameters; only which of them apply shapes the text.
    QStringList condicoes;
    if (desde.isValid())
        condicoes << QStringLiteral("T.DIA >= ?");
    if (ate.isValid())
        condicoes << QStringLiteral("T.DIA < ?");
    // No ORDER BY: to give a few days' rows in key order the engine would walk
    // the whole key index; they are put in order here instead.
    TComando comando = conexao.Preparar(
        SelecionarAtendimentos + QStringLiteral(" %1")
            .arg(condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "))));
    int parametro = 0;
    if (desde.isValid())
        comando.Data(parametro++, desde);
    if (ate.isValid())
        comando.Data(parametro++, ate);
    TConsulta c = comando.Abrir();
    const TColunasAtendimento colunas(c);
    TVisitas lidas;
    while (c.Proxima())
        lidas.append(LerAtendimento(c, colunas));
    c.Fechar();
    CompletarAtendimentos(conexao, lidas);
    visitas = std::move(lidas);
}

QList<qint32> AtendimentosSoltos(TConexao &conexao, const TCliente &cliente)
{
    // Only the two columns compared, over every unlinked row: the copies may
    // be typed any way, which no index of the engine follows.
    const QString nome = NomeDobrado(cliente.Nome);
    const QString digitos = DigitosTelefone(cliente.Telefone);
    TConsulta c = conexao.AbrirConsulta(
        QStringLiteral("SELECT ID, CLIENTE, TELEFONE FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE IS NULL ORDER BY ID"));
    QList<qint32> ids;
    while (c.Proxima())
        if ((!nome.isEmpty() && NomeDobrado(c.Texto(1)) == nome)
            || (!digitos.isEmpty() && DigitosTelefone(c.Texto(2)) == digitos))
            ids.append(qint32(c.Inteiro(0)));
    return ids;
}

TVisitas AtendimentosSoltosDoCliente(qint32 id)
{
    auto conexao = NovaConexao();
    TTransacaoEscopo leitura(*conexao);
    const std::optional<TCliente> cliente = CarregarCliente(*conexao, id);
    if (!cliente)
        throw ErroAgenda(ClienteNaoEncontrado);
    return CarregarAtendimentos(*conexao, AtendimentosSoltos(*conexao, *cliente));
}

QList<qint32> AtendimentosDoCliente(TConexao &conexao, const TCliente &cliente, const QList<qint32> &incluidos)
{
    TComando ligados(conexao, QStringLiteral("SELECT ID FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE = ? ORDER BY ID"));
    ligados.Inteiro(0, cliente.ID);
    QList<qint32> ids;
    {
        TConsulta c = ligados.Abrir();
        while (c.Proxima())
            ids.append(qint32(c.Inteiro(0)));
    }
    // An included row counts only while it is still unlinked and still shares
    // the entry's name or telephone: another desk may have linked it since.
    for (const qint32 solto : AtendimentosSoltos(conexao, cliente))
        if (incluidos.contains(solto))
            ids.append(solto);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TVisitas CarregarAtendimentos(TConexao &conexao, const QList<qint32> &ids)
{
    TComando comando(conexao, SelecionarAtendimentos + QStringLiteral(" WHERE T.ID = ?"));
    TVisitas lidas;
    lidas.reserve(ids.size());
    for (const qint32 id : ids) {
        comando.Inteiro(0, id);
        TConsulta c = comando.Abrir();
        if (c.Proxima())
            lidas.append(LerAtendimento(c, TColunasAtendimento(c)));
    }
    CompletarAtendimentos(conexao, lidas);
    std::stable_sort(lidas.begin(), lidas.end(), [](const TVisita &a, const TVisita &b) {
        return std::tie(a.Dia, a.Inicio) < std::tie(b.Dia, b.Inicio);
    });
    return lidas;
}

namespace {

const QString AtendimentoNaoEncontrado = QStringLiteral("Atendimento não encontrado na base.");
int VincularAtendimento(TComando &comando, const TVisita &v)
{
    VincularTexto(comando, 0, v.Cliente, CamposTexto::ClienteDoAtendimento);
    VincularTexto(comando, 1, v.Telefone, CamposTexto::TelefoneDoAtendimento);
    VincularTexto(comando, 2, v.Servico, CamposTexto::ServicoDoAtendimento);
    VincularTexto(comando, 3, v.Endereco, CamposTexto::EnderecoDoAtendimento);
    comando.Data(4, v.Dia);
    comando.Inteiro(5, v.Inicio);
    comando.Inteiro(6, v.Fim);
    comando.Inteiro(7, v.Estado);
    comando.Inteiro(8, v.TipoAtendimento);
    VincularTexto(comando, 9, v.Relato, CamposTexto::Relato);
    VincularTexto(comando, 10, v.MotivoCancelamento, CamposTexto::MotivoCancelamento);
    VincularInteiroOpcional(comando, 11, v.TemHorarioReal, v.InicioReal);
    VincularInteiroOpcional(comando, 12, v.TemHorarioReal, v.FimReal);
    comando.Inteiro(13, v.Confirmacao);
    if (v.Pagamento.Registrado)
        comando.Dinheiro(14, v.Pagamento.Valor);
    else
        comando.Nulo(14);
    comando.Inteiro(15, v.Pagamento.Forma);
    if (v.IdCliente > 0)
        comando.Inteiro(16, v.IdCliente);
    else
        comando.Nulo(16);
    comando.Inteiro(17, v.IdProfissional);
    return 18;
}

const TTabela<TVisita> TabelaAtendimentos{
    QStringLiteral("UPDATE MOD_ATENDIMENTOS SET CLIENTE=?, TELEFONE=?, SERVICO=?, ENDERECO=?, DIA=?, INICIO=?, FIM=?, "
                   "ESTADO=?, TIPO_ATENDIMENTO=?, RELATO=?, MOTIVO_CANCELAMENTO=?, INICIO_REAL=?, FIM_REAL=?, "
                   "CONFIRMACAO=?, VALOR_COBRADO=?, FORMA_PAGAMENTO=?, ID_CLIENTE=?, ID_PROFISSIONAL=? WHERE ID=?"),
    QStringLiteral("INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, SERVICO, ENDERECO, DIA, INICIO, FIM, ESTADO, "
                   "TIPO_ATENDIMENTO, RELATO, MOTIVO_CANCELAMENTO, INICIO_REAL, FIM_REAL, CONFIRMACAO, VALOR_COBRADO, "
                   "FORMA_PAGAMENTO, ID_CLIENTE, ID_PROFISSIONAL) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) RETURNING ID"),
    AtendimentoNaoEncontrado,
    QStringLiteral("Este atendimento foi alterado em outro computador. A agenda foi atualizada."),
    VincularAtendimento,
    TabelasVersionadas::Atendimentos,
};

} // namespace

// Hands over the whole list without a guard; the overload below adds GuardarHorario and limits
// itself to pending rows.
void GravarAtendimentos(TVisitas &visitas)
{
    GravarLinhas(visitas, TodasAsLinhas(visitas), TabelaAtendimentos);
}

void GravarAtendimentos(TVisitas &visitas, TAlteracoes<TVisita> &alteracoes)
{
    GravarAlteracoes(visitas, alteracoes, TabelaAtendimentos, GuardarHorario);
}

void GravarSerie(TVisitas &visitas, TAlteracoes<TVisita> &alteracoes, TSerie &serie)
{
    const TRegraRepeticao &regra = serie.Regra;
    if (serie.Total < 1 || serie.Total > MaximoOcorrencias || regra.Intervalo < 1 || regra.Intervalo > MaximoIntervalo
        || regra.Ocorrencias < 0 || regra.Ocorrencias > MaximoOcorrencias || !serie.Inicio.isValid()
        || (regra.Ocorrencias == 0 && !regra.Ate.isValid()))
        throw ErroAgenda(QStringLiteral("A série não pode ser gravada: a regra de repetição é inválida."));
    qint32 chave = 0;
    GravarAlteracoes(visitas, alteracoes, TabelaAtendimentos, GuardarHorario,
                     TComplemento<TVisita>([&](TConexao &conexao, TLinhasGravadas<TVisita> &gravadas) {
                         TComando inserir = conexao.Preparar(QStringLiteral(
                             "INSERT INTO CAD_SERIE (FREQUENCIA, INTERVALO, DIAS_SEMANA, OCORRENCIAS, ATE, INICIO, "
                             "HORA_INICIO, HORA_FIM, TOTAL, ID_PROFISSIONAL) VALUES (?,?,?,?,?,?,?,?,?,?) "
                             "RETURNING ID"));
                         inserir.Inteiro(0, regra.Frequencia);
                         inserir.Inteiro(1, regra.Intervalo);
                         inserir.Inteiro(2, regra.DiasSemana);
                         inserir.Inteiro(3, regra.Ocorrencias);
                         if (regra.Ocorrencias > 0)
                             inserir.Nulo(4);
                         else
                             inserir.Data(4, regra.Ate);
                         inserir.Data(5, serie.Inicio);
                         inserir.Inteiro(6, serie.HoraInicio);
                         inserir.Inteiro(7, serie.HoraFim);
                         inserir.Inteiro(8, serie.Total);
                         // The series is its first occurrence's professional's, as each occurrence is booked.
                         inserir.Inteiro(9, gravadas.empty() ? PrimeiroProfissional
                                                             : gravadas.front().second.IdProfissional);
                         inserir.Executar();
                         chave = qint32(inserir.Retorno().Inteiro("ID"));
                         TComando vincular = conexao.Preparar(QStringLiteral(
                             "INSERT INTO MOD_ATENDIMENTO_SERIE (ID_ATENDIMENTO, ID_SERIE, OCORRENCIA) VALUES (?,?,?)"));
                         // Each appointment's place among those stored, as the read of the links gives it.
                         QList<qint32> ocorrencias;
                         for (const auto &[indice, gravada] : gravadas)
                             if (gravada.Serie.Serie == 0 && gravada.Serie.Ocorrencia >= 1)
                                 ocorrencias.append(gravada.Serie.Ocorrencia);
                         std::sort(ocorrencias.begin(), ocorrencias.end());
                         for (auto &[indice, gravada] : gravadas) {
                             if (gravada.Serie.Serie != 0 || gravada.Serie.Ocorrencia < 1)
                                 continue;
                             if (gravada.Serie.Ocorrencia > serie.Total)
                                 throw ErroAgenda(QStringLiteral("A série não pode ser gravada: a regra de "
                                                                 "repetição é inválida."));
                             vincular.Inteiro(0, gravada.ID);
                             vincular.Inteiro(1, chave);
                             vincular.Inteiro(2, gravada.Serie.Ocorrencia);
                             vincular.Executar();
                             const qint32 posicao = qint32(
                                 std::lower_bound(ocorrencias.cbegin(), ocorrencias.cend(), gravada.Serie.Ocorrencia)
                                 - ocorrencias.cbegin() + 1);
                             gravada.Serie = {chave, gravada.Serie.Ocorrencia, serie.Total, posicao,
                                              qint32(ocorrencias.size())};
                         }
                     }));
    serie.ID = chave;
}

namespace {
TFaltas ContarFaltasAgora(const QDate &desde);
} // namespace

TFaltas ContarFaltas(const QDate &desde)
{
    static TLeituraGuardada<TFaltas, QDate> guardada(LeiturasGuardadas::TTabela::Atendimentos);
    return guardada.Ler(desde, [&desde] { return ContarFaltasAgora(desde); });
}

namespace {

TFaltas ContarFaltasAgora(const QDate &desde)
{
    auto conexao = NovaConexao();
    TComando comando = conexao->Preparar(QStringLiteral(
        "SELECT ID_CLIENTE, CLIENTE, TELEFONE, COUNT(*) FROM MOD_ATENDIMENTOS WHERE ESTADO = %1 AND DIA >= ? "
        "GROUP BY ID_CLIENTE, CLIENTE, TELEFONE").arg(int(NaoCompareceu)));
    comando.Data(0, desde);
    TConsulta c = comando.Abrir();
    TFaltas faltas;
    // A linked row counts for its register entry, whatever its copies say;
    // unlinked ones by their copies, as identities compare them.
    while (c.Proxima())
        faltas[c.Nulo(0) ? ChaveContato(c.Texto(1), c.Texto(2)) : ChaveFaltasCliente(qint32(c.Inteiro(0)))] +=
            int(c.Inteiro(3));
    return faltas;
}

} // namespace

QList<TSerie> CarregarSeries()
{
    auto conexao = NovaConexao();
    // The columns are read below by position, so a change to this list means renumbering the
    // reads.
    TConsulta c = conexao->AbrirConsulta(QStringLiteral(
        "SELECT ID, FREQUENCIA, INTERVALO, DIAS_SEMANA, OCORRENCIAS, ATE, INICIO, HORA_INICIO, HORA_FIM, TOTAL "
        "FROM CAD_SERIE ORDER BY ID"));
    QList<TSerie> series;
    while (c.Proxima()) {
        TSerie serie;
        serie.ID = qint32(c.Inteiro(0));
        serie.Regra.Frequencia = TFrequencia(c.Inteiro(1));
        serie.Regra.Intervalo = int(c.Inteiro(2));
        serie.Regra.DiasSemana = TDiasSemana(c.Inteiro(3));
        // An OCORRENCIAS of 0 marks a series that ends by date; for any other number GravarSerie
        // stored no date in ATE.
        serie.Regra.Ocorrencias = int(c.Inteiro(4));
        serie.Regra.Ate = c.Data(5);
        serie.Inicio = c.Data(6);
        serie.HoraInicio = qint32(c.Inteiro(7));
        serie.HoraFim = qint32(c.Inteiro(8));
        serie.Total = qint32(c.Inteiro(9));
        series.append(serie);
    }
    return series;
}

void CarregarParametros(TDisponibilidade &disponibilidade, QString &pastaBackupAdicional)
{
    pastaBackupAdicional.clear();
    static TLeituraGuardada<std::pair<TDisponibilidade, QString>> guardada(LeiturasGuardadas::TTabela::Parametros);
    std::tie(disponibilidade, pastaBackupAdicional) = guardada.Ler(0, [] {
        auto conexao = NovaConexao();
        TDisponibilidade lida = LerDisponibilidade(*conexao);
        TConsulta c =
            conexao->AbrirConsulta(QStringLiteral("SELECT BKP_PASTA_ADICIONAL FROM PARAM_OPER_SIST WHERE ID=1"));
        if (!c.Proxima())
            throw ErroAgenda(QStringLiteral("Parâmetros de sistema ausentes."));
        return std::pair(lida, c.Texto("BKP_PASTA_ADICIONAL"));
    });
}

TDisponibilidade LerDisponibilidade(TConexao &conexao)
{
    TDisponibilidade disponibilidade;
    {
        TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT * FROM PARAM_OPER_AGENDA WHERE ID=1"));
        if (!c.Proxima())
            throw ErroAgenda(QStringLiteral("Parâmetros da agenda ausentes."));
        TDisponibilidade &d = disponibilidade;
        LerExpediente(c, d);
        d.ModoAtendimento = TModoAtendimento(c.Inteiro("MODO_ATENDIMENTO"));
        d.AtendimentoPreferido = TTipoAtendimento(c.Inteiro("TIPO_PREFERIDO"));
        d.PermitirForaExpediente = c.Logico("PERMITIR_FORA_EXPEDIENTE");
        d.ExibirConcluidos = c.Logico("EXIBIR_CONCLUIDOS");
        d.DiasConcluidos = qint32(c.Inteiro("DIAS_CONCLUIDOS"));
        d.Deslocamento = LimitarMargem(c.Inteiro("DESLOCAMENTO_VISITAS"));
    }
    return disponibilidade;
}

void GravarParametros(const TDisponibilidade &disponibilidade, const QString &pastaBackupAdicional)
{
    const TDisponibilidade &d = disponibilidade;
    auto conexao = NovaConexao();
    TTransacaoEscopo transacao(*conexao);
    TComando agenda = conexao->Preparar(QStringLiteral(
        "UPDATE PARAM_OPER_AGENDA SET DIA_1=?, DIA_2=?, DIA_3=?, DIA_4=?, DIA_5=?, DIA_6=?, DIA_7=?, ABERTURA=?, "
        "FECHAMENTO=?, PAUSA=?, INICIO_PAUSA=?, FIM_PAUSA=?, DURACAO=?, HORA_CHEIA=?, MODO_ATENDIMENTO=?, "
        "TIPO_PREFERIDO=?, PERMITIR_FORA_EXPEDIENTE=?, EXIBIR_CONCLUIDOS=?, DIAS_CONCLUIDOS=?, DESLOCAMENTO_VISITAS=? "
        "WHERE ID=1"));
    for (int dia = 1; dia <= 7; ++dia)
        agenda.Logico(dia - 1, ContemDia(d.Dias, dia));
    agenda.Inteiro(7, d.Abertura);
    agenda.Inteiro(8, d.Fechamento);
    agenda.Logico(9, d.Pausa);
    agenda.Inteiro(10, d.InicioPausa);
    agenda.Inteiro(11, d.FimPausa);
    agenda.Inteiro(12, d.Duracao);
    agenda.Logico(13, d.HoraCheia);
    agenda.Inteiro(14, d.ModoAtendimento);
    agenda.Inteiro(15, d.AtendimentoPreferido);
    agenda.Logico(16, d.PermitirForaExpediente);
    agenda.Logico(17, d.ExibirConcluidos);
    agenda.Inteiro(18, d.DiasConcluidos);
    agenda.Inteiro(19, LimitarMargem(d.Deslocamento));
    if (agenda.Executar() != 1)
        throw ErroAgenda(QStringLiteral("Parâmetros da agenda ausentes."));
    AcompanharExpedienteDaEmpresa(*conexao, d);

    TComando sistema = conexao->Preparar(QStringLiteral("UPDATE PARAM_OPER_SIST SET BKP_PASTA_ADICIONAL=? WHERE ID=1"));
    VincularTexto(sistema, 0, pastaBackupAdicional, CamposTexto::PastaBackupAdicional);
    if (sistema.Executar() != 1)
        throw ErroAgenda(QStringLiteral("Parâmetros de sistema ausentes."));
    transacao.Confirmar();
}

void CarregarEmpresa(TDadosEmpresaAgenda &empresa)
{
    static TLeituraGuardada<TDadosEmpresaAgenda> guardada(LeiturasGuardadas::TTabela::Parametros);
    empresa = guardada.Ler(0, [] {
        TDadosEmpresaAgenda lida;
        auto conexao = NovaConexao();
        TConsulta c = conexao->AbrirConsulta(QStringLiteral(
            "SELECT NOME_FANTASIA, ENDERECO, CONTATO, CHAVE_PIX, CIDADE_PIX FROM CAD_EMPRESA WHERE ID=1"));
        if (!c.Proxima())
            return lida;
        lida.NomeFantasia = c.Texto("NOME_FANTASIA");
        lida.Endereco = c.Texto("ENDERECO");
        lida.Contato = c.Texto("CONTATO");
        lida.ChavePix = c.Texto("CHAVE_PIX");
        lida.CidadePix = c.Texto("CIDADE_PIX");
        return lida;
    });
}

void GravarEmpresa(const TDadosEmpresaAgenda &empresa)
{
    auto conexao = NovaConexao();
    // Creates row 1 on the first save and updates it afterwards, so no row count is checked. The
    // ID is a literal in the text, which leaves parameter 0 for the trade name.
    TComando comando = conexao->Preparar(QStringLiteral(
        "UPDATE OR INSERT INTO CAD_EMPRESA (ID, NOME_FANTASIA, ENDERECO, CONTATO, CHAVE_PIX, CIDADE_PIX) "
        "VALUES (1, ?, ?, ?, ?, ?) MATCHING (ID)"));
    // Each text is checked as it is bound, before Executar, so one value that is too long stops
    // the whole row from being written.
    VincularTexto(comando, 0, empresa.NomeFantasia, CamposTexto::NomeFantasia);
    VincularTexto(comando, 1, empresa.Endereco, CamposTexto::EnderecoEmpresa);
    VincularTexto(comando, 2, empresa.Contato, CamposTexto::ContatoEmpresa);
    VincularTexto(comando, 3, empresa.ChavePix, CamposTexto::ChavePix);
    VincularTexto(comando, 4, empresa.CidadePix, CamposTexto::CidadePix);
    comando.Executar();
}

// Appearance is read apart from the other settings, though it shares the system row with the
// backup folder. A missing row is an error here, not a default value.
int CarregarAparencia()
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(QStringLiteral("SELECT PARAM_APARENCIA FROM PARAM_OPER_SIST WHERE ID=1"));
    if (!c.Proxima())
        throw ErroAgenda(QStringLiteral("Parâmetros de sistema ausentes."));
    return int(c.Inteiro(0));
}

void GravarAparencia(int aparencia)
{
    auto conexao = NovaConexao();
    // Touches only its own column, so saving the appearance leaves the backup folder in the same
    // row unchanged. The number is stored as given, with no range check here.
    TComando comando = conexao->Preparar(QStringLiteral("UPDATE PARAM_OPER_SIST SET PARAM_APARENCIA=? WHERE ID=1"));
    comando.Inteiro(0, aparencia);
    if (comando.Executar() != 1)
        throw ErroAgenda(QStringLiteral("Parâmetros de sistema ausentes."));
}
