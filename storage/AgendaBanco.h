#pragma once

#include "core/AgendaRegras.h"
#include "core/Alteracoes.h"
#include "core/FaltasRecentes.h"
#include "core/RegraRepeticao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TConexao;

// Loads and stores whole lists and the single-row parameters. Each routine
// works on its own connection; saves run in one transaction and hand new keys
// to the records only after the commit, so a failed save changes neither the
// store nor the list. Failures throw ErroAgenda.
//
// A list save without TAlteracoes writes every row; with it, only the rows
// that are new or differ from what was last stored, after which the list is
// the stored state.

// Register situation codes of CAD_CLIENTES and CAD_SERVICOS.
inline constexpr int SituacaoAtivo = 1;
inline constexpr int SituacaoInativo = 2;
inline constexpr int SituacaoExcluido = 102;

struct TDadosEmpresaAgenda {
    QString NomeFantasia;
    QString Endereco;
    QString Contato;
    // The PIX key and the city the payment code names; empty until set.
    QString ChavePix;
    QString CidadePix;

    bool operator==(const TDadosEmpresaAgenda &) const = default;
};

void CarregarClientes(TClientes &clientes);
void GravarClientes(TClientes &clientes);
// The stored client `id`, with its version, read in the transaction open on
// `conexao`; none when there is no such key.
std::optional<TCliente> CarregarCliente(TConexao &conexao, qint32 id);
// With TAlteracoes, a client whose consent to reminders changed leaves a
// line in the record of data processing within the same transaction.
void GravarClientes(TClientes &clientes, TAlteracoes<TCliente> &alteracoes);
// Changes one stored client's consent to reminders, with the line of the
// record, in one transaction; refused, with nothing written, when another
// desk changed the client since it was read. `cliente` then holds the row as stored.
void GravarConsentimento(TCliente &cliente, TConsentimento novo);
void CarregarServicos(TServicos &servicos);
// The same on `conexao`, in its transaction.
TServicos LerServicos(TConexao &conexao);
void GravarServicos(TServicos &servicos);
void GravarServicos(TServicos &servicos, TAlteracoes<TServico> &alteracoes);
// The appointments of the days from `desde` on and before `ate`; a null bound
// leaves that side open.
void CarregarAtendimentos(TVisitas &visitas, const QDate &desde = {}, const QDate &ate = {});
// The same on `conexao`, in a transaction of its own.
void CarregarAtendimentos(TConexao &conexao, TVisitas &visitas, const QDate &desde, const QDate &ate = {});
void GravarAtendimentos(TVisitas &visitas);
void GravarAtendimentos(TVisitas &visitas, TAlteracoes<TVisita> &alteracoes);
// Stores the pending rows and a new series in one transaction: the series'
// rule, and the link of each new row that names an occurrence (Serie 0, its
// number in Ocorrencia). After the commit the series and its rows have their
// keys; a failure stores none of it.
void GravarSerie(TVisitas &visitas, TAlteracoes<TVisita> &alteracoes, TSerie &serie);
// Every stored series, with the rule each occurrence is read against.
// No-shows of each client on or after `desde`.
TFaltas ContarFaltas(const QDate &desde);
// The keys, ascending, of the stored appointments that are the client of
// register entry `cliente`: those linked to it by key, and those of
// `incluidos` that are among its unlinked rows (AtendimentosSoltos), as the
// owner chose them. Read in the transaction open on `conexao`.
QList<qint32> AtendimentosDoCliente(TConexao &conexao, const TCliente &cliente, const QList<qint32> &incluidos);
// The keys, ascending, of the unlinked appointments that may be `cliente`'s:
// their copied telephone has the entry's digits or their copied name is the
// entry's, folded (IdentidadeCliente). The owner decides which are.
QList<qint32> AtendimentosSoltos(TConexao &conexao, const TCliente &cliente);
// The same rows, read whole, for the owner to choose from; throws ErroAgenda.
TVisitas AtendimentosSoltosDoCliente(qint32 id);
// The stored appointments of keys `ids` (a key not found is passed over), by
// day and start, with their places in series; on `conexao`, as above.
TVisitas CarregarAtendimentos(TConexao &conexao, const QList<qint32> &ids);
QList<TSerie> CarregarSeries();
void CarregarParametros(TDisponibilidade &disponibilidade, QString &pastaBackupAdicional);
// The working hours and the rest of the book's operational parameters, on `conexao`.
TDisponibilidade LerDisponibilidade(TConexao &conexao);
void GravarParametros(const TDisponibilidade &disponibilidade, const QString &pastaBackupAdicional);
void CarregarEmpresa(TDadosEmpresaAgenda &empresa);
void GravarEmpresa(const TDadosEmpresaAgenda &empresa);
int CarregarAparencia();
void GravarAparencia(int aparencia);
