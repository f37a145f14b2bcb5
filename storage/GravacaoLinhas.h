#pragma once

#include "core/AgendaRegras.h"
#include "storage/UsoConexao.h"
#include "core/Alteracoes.h"
#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/ErroConcorrencia.h"
#include "storage/TabelasVersionadas.h"
#include "storage/VersoesLinhas.h"
#include "storage/firebird/FbConexao.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// How a list's rows are written to their table. Every stored row has a
// version, in SIST_VERSAO_LINHA under the table's letter, that each write
// raises: a save of the program locks the version of each row it changes and
// compares it with the one it read, so a write over a row another desk
// changed since is refused instead of overwriting that change.
template <typename TRegistro>
struct TTabela {
    // Binds the record's fields, then the key.
    QString SqlAtualizar;
    // Binds the record's fields; RETURNING ID.
    QString SqlInserir;
    // The record's key no longer exists.
    QString NaoEncontrado;
    // The record's row was changed by another desk since it was read.
    QString AlteradoEmOutroComputador;
    int (*Vincular)(TComando &comando, const TRegistro &registro);
    TTabelaVersionada Versionada;
};

// Called for each row once every row of the save is written in its
// transaction, with the row as written (its key included) and its value as
// last stored (none for a new row, null when not known); may refuse by
// throwing. Rows that move together (a series shifted by a day) are thus
// checked where they all land, not against where the others still were.
template <typename TRegistro>
using TGuardaLinha = void (*)(TConexao &conexao, const TRegistro &atual, const std::optional<TRegistro> *guardado);

// The rows as a transaction wrote them, each with its place in the list.
template <typename TRegistro>
using TLinhasGravadas = std::vector<std::pair<qsizetype, TRegistro>>;

// Writes what goes with the rows (a series and its links) in their own
// transaction, before the commit; may complete the rows as stored.
template <typename TRegistro>
using TComplemento = std::function<void(TConexao &conexao, TLinhasGravadas<TRegistro> &gravadas)>;

namespace GravacaoLinhas {

// How long a save keeps starting over while other desks hold what it needs.
constexpr int LimiteTentativasMs = 4000;

// Refuses the write of `registro` when its stored version is not the one it
// was read with, and holds that version until the transaction ends.
template <typename TRegistro>
void ConferirVersao(TComando &travar, const TTabela<TRegistro> &tabela, const TRegistro &registro)
{
    travar.Texto(0, QString(QChar::fromLatin1(tabela.Versionada.Letra)));
    travar.Inteiro(1, registro.ID);
    travar.Executar();
    if (travar.Retorno().Inteiro(0) != registro.Versao)
        throw ErroAgendaDesatualizada(tabela.AlteradoEmOutroComputador);
}

// Takes the version (and authorship, for an appointment) the write gave the row.
template <typename TRegistro>
void LerVersaoGravada(TComando &ler, const TTabela<TRegistro> &tabela, TRegistro &registro)
{
    ler.Texto(0, QString(QChar::fromLatin1(tabela.Versionada.Letra)));
    ler.Inteiro(1, registro.ID);
    TConsulta c = ler.Abrir();
    if (!c.Proxima())
        return;
    TVersaoLinha linha = LerVersaoLinha(c, 0);
    registro.Versao = linha.Versao;
    if constexpr (requires { registro.Autoria; })
        registro.Autoria = std::move(linha.Autoria);
}

// One attempt: every row of `linhas` in one transaction; gives the rows as
// stored (key, version), handed to the list by the caller only after the commit.
template <typename TRegistro>
TLinhasGravadas<TRegistro> GravarNumaTransacao(TConexao &conexao, const QList<TRegistro> &lista,
                                               const QList<qsizetype> &linhas, const TTabela<TRegistro> &tabela,
                                               const TAlteracoes<TRegistro> *alteracoes,
                                               TGuardaLinha<TRegistro> guardar,
                                               const TComplemento<TRegistro> &completar)
{
    // The program's saves (those that know what changed) may meet other
    // desks' saves; a whole-list save is a tool's bulk write.
    TTransacaoEscopo transacao(conexao, alteracoes != nullptr);
    std::optional<TComando> atualizar;
    std::optional<TComando> inserir;
    std::optional<TComando> travar;
    TComando lerVersao(conexao, QStringLiteral("SELECT %1 FROM SIST_VERSAO_LINHA WHERE TABELA = ? AND ID = ?")
                                    .arg(QLatin1String(ColunasDaVersao)));
    TLinhasGravadas<TRegistro> gravadas;
    gravadas.reserve(linhas.size());
    for (const qsizetype i : linhas) {
        const TRegistro &registro = lista.at(i);
        gravadas.emplace_back(i, registro);
        TRegistro &gravada = gravadas.back().second;
        if (registro.ID != 0) {
            if (alteracoes) {
                if (!travar)
                    travar.emplace(conexao, QStringLiteral("EXECUTE PROCEDURE SIST_TRAVAR_VERSAO(?, ?)"));
                ConferirVersao(*travar, tabela, registro);
            }
            if (!atualizar)
                atualizar.emplace(conexao, tabela.SqlAtualizar);
            const int proximo = tabela.Vincular(*atualizar, registro);
            atualizar->Inteiro(proximo, registro.ID);
            if (atualizar->Executar() != 1)
                throw ErroAgenda(tabela.NaoEncontrado);
        } else {
            if (!inserir)
                inserir.emplace(conexao, tabela.SqlInserir);
            tabela.Vincular(*inserir, registro);
            inserir->Executar();
            gravada.ID = qint32(inserir->Retorno().Inteiro("ID"));
        }
        LerVersaoGravada(lerVersao, tabela, gravada);
    }
    if (guardar)
        for (const auto &[i, gravada] : gravadas)
            guardar(conexao, gravada, alteracoes ? alteracoes->Guardado(i) : nullptr);
    if (completar)
        completar(conexao, gravadas);
    transacao.Confirmar();
    return gravadas;
}

} // namespace GravacaoLinhas

// Writes the rows `linhas` of a list in one transaction: stored records are
// updated by key, new ones inserted; keys, versions and authorship reach the
// records only after the commit, so a failure leaves both the database and
// the list exactly as they were. A save of the program (one that knows what
// changed) refuses to write over another desk's change; a whole-list save is
// a tool's bulk write and does not look. When other desks hold a row the save needs, it
// starts over, for a few seconds at most. The connection is opened even with
// nothing to write, so an unreachable store is reported by every save.
template <typename TRegistro>
void GravarLinhas(QList<TRegistro> &lista, const QList<qsizetype> &linhas, const TTabela<TRegistro> &tabela,
                  const TAlteracoes<TRegistro> *alteracoes = nullptr, TGuardaLinha<TRegistro> guardar = nullptr,
                  const TComplemento<TRegistro> &completar = {})
{
    auto conexao = NovaConexao();
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        try {
            for (auto &[i, gravada] : GravacaoLinhas::GravarNumaTransacao(*conexao, lista, linhas, tabela,
                                                                          alteracoes, guardar, completar))
                lista[i] = std::move(gravada);
            return;
        } catch (const ErroConcorrencia &) {
            if (tempo.elapsed() > GravacaoLinhas::LimiteTentativasMs)
                throw ErroAgenda(QStringLiteral("Outro computador está gravando na agenda neste momento e a "
                                                "gravação não pôde ser concluída. Tente de novo em instantes."));
        }
    }
}
