#pragma once

#include "AgendaRegras.h"
#include "Alteracoes.h"
#include "DM_Base.h"
#include "ErroAgenda.h"
#include "ErroConcorrencia.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// How a list's rows are written to their table. Every stored row carries a
// version (VERSAO_LINHA) that each write raises: an update names the version
// it was read with, so a write over a row another desk changed since finds
// nothing to update and is refused instead of overwriting that change.
template <typename TRegistro>
struct TTabela {
    QString Nome;
    // Binds the record's fields, then the key and the version read; RETURNING the columns of LerRetorno.
    QString SqlAtualizar;
    // Binds the record's fields; RETURNING the columns of LerRetorno.
    QString SqlInserir;
    // The record's key no longer exists.
    QString NaoEncontrado;
    // The record's key exists with another version.
    QString AlteradoEmOutroComputador;
    int (*Vincular)(TComando &comando, const TRegistro &registro);
    // Takes the stored key, version (and authorship) a write returned.
    void (*LerRetorno)(const TLinha &retorno, TRegistro &registro);
};

// Called before each row is written, with the row's value as last stored
// (none for a new row, null when not known); may refuse by throwing.
template <typename TRegistro>
using TGuardaLinha = void (*)(TConexao &conexao, const TRegistro &atual, const std::optional<TRegistro> *guardado);

namespace GravacaoLinhas {

// How long a save keeps starting over while other desks hold what it needs.
constexpr int LimiteTentativasMs = 4000;

// One attempt: every row of `linhas` in one transaction; gives the rows as
// stored, applied by the caller only after the commit.
template <typename TRegistro>
std::vector<std::pair<qsizetype, TRegistro>>
GravarNumaTransacao(TConexao &conexao, const QList<TRegistro> &lista, const QList<qsizetype> &linhas,
                    const TTabela<TRegistro> &tabela, const TAlteracoes<TRegistro> *alteracoes,
                    TGuardaLinha<TRegistro> guardar)
{
    TTransacaoEscopo transacao(conexao, true);
    std::optional<TComando> atualizar;
    std::optional<TComando> inserir;
    std::vector<std::pair<qsizetype, TRegistro>> gravadas;
    for (const qsizetype i : linhas) {
        const TRegistro &registro = lista.at(i);
        if (guardar)
            guardar(conexao, registro, alteracoes ? alteracoes->Guardado(i) : nullptr);
        TComando *comando = nullptr;
        if (registro.ID != 0) {
            if (!atualizar)
                atualizar.emplace(conexao, tabela.SqlAtualizar);
            const int proximo = tabela.Vincular(*atualizar, registro);
            atualizar->Inteiro(proximo, registro.ID);
            atualizar->Inteiro(proximo + 1, registro.Versao);
            if (atualizar->Executar() != 1) {
                TComando existe(conexao, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(tabela.Nome));
                existe.Inteiro(0, registro.ID);
                TConsulta contagem = existe.Abrir();
                if (contagem.Proxima() && contagem.Inteiro(0) > 0)
                    throw ErroAgendaDesatualizada(tabela.AlteradoEmOutroComputador);
                throw ErroAgenda(tabela.NaoEncontrado);
            }
            comando = &*atualizar;
        } else {
            if (!inserir)
                inserir.emplace(conexao, tabela.SqlInserir);
            tabela.Vincular(*inserir, registro);
            inserir->Executar();
            comando = &*inserir;
        }
        gravadas.emplace_back(i, registro);
        tabela.LerRetorno(comando->Retorno(), gravadas.back().second);
    }
    transacao.Confirmar();
    return gravadas;
}

} // namespace GravacaoLinhas

// Writes the rows `linhas` of a list in one transaction: stored records are
// updated by key and version, new ones inserted; keys, versions and
// authorship reach the records only after the commit, so a failure leaves
// both the database and the list exactly as they were. When other desks hold
// a row the save needs, it starts over, for a few seconds at most. The
// connection is opened even with nothing to write, so an unreachable store is
// reported by every save.
template <typename TRegistro>
void GravarLinhas(QList<TRegistro> &lista, const QList<qsizetype> &linhas, const TTabela<TRegistro> &tabela,
                  const TAlteracoes<TRegistro> *alteracoes = nullptr, TGuardaLinha<TRegistro> guardar = nullptr)
{
    auto conexao = NovaConexao();
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        try {
            for (auto &[i, gravada] : GravacaoLinhas::GravarNumaTransacao(*conexao, lista, linhas, tabela,
                                                                          alteracoes, guardar))
                lista[i] = std::move(gravada);
            return;
        } catch (const ErroConcorrencia &) {
            if (tempo.elapsed() > GravacaoLinhas::LimiteTentativasMs)
                throw ErroAgenda(QStringLiteral("Outro computador está gravando na agenda neste momento e a "
                                                "gravação não pôde ser concluída. Tente de novo em instantes."));
        }
    }
}
