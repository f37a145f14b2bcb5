#pragma once

#include "Alteracoes.h"
#include "DM_Base.h"
#include "ErroAgenda.h"
#include "ErroConcorrencia.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// How a list's rows are written to their table.
template <typename TRegistro>
struct TTabela {
    // Binds the record's fields, then the key.
    QString SqlAtualizar;
    // Binds the record's fields; RETURNING ID.
    QString SqlInserir;
    // The record's key no longer exists.
    QString NaoEncontrado;
    int (*Vincular)(TComando &comando, const TRegistro &registro);
};

// Called before each row is written, with the row's value as last stored
// (none for a new row, null when not known); may refuse by throwing.
template <typename TRegistro>
using TGuardaLinha = void (*)(TConexao &conexao, const TRegistro &atual, const std::optional<TRegistro> *guardado);

namespace GravacaoLinhas {

// How long a save keeps starting over while other desks hold what it needs.
constexpr int LimiteTentativasMs = 4000;

// One attempt: every row of `linhas` in one transaction; gives the new keys,
// handed to the records by the caller only after the commit.
template <typename TRegistro>
std::vector<std::pair<qsizetype, qint32>>
GravarNumaTransacao(TConexao &conexao, const QList<TRegistro> &lista, const QList<qsizetype> &linhas,
                    const TTabela<TRegistro> &tabela, const TAlteracoes<TRegistro> *alteracoes,
                    TGuardaLinha<TRegistro> guardar)
{
    // The program's saves (those that know what changed) may meet other
    // desks' saves; a whole-list save is a tool's bulk write.
    TTransacaoEscopo transacao(conexao, alteracoes != nullptr);
    std::optional<TComando> atualizar;
    std::optional<TComando> inserir;
    std::vector<std::pair<qsizetype, qint32>> novasChaves;
    for (const qsizetype i : linhas) {
        const TRegistro &registro = lista.at(i);
        if (guardar)
            guardar(conexao, registro, alteracoes ? alteracoes->Guardado(i) : nullptr);
        if (registro.ID != 0) {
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
            novasChaves.emplace_back(i, qint32(inserir->Retorno().Inteiro("ID")));
        }
    }
    transacao.Confirmar();
    return novasChaves;
}

} // namespace GravacaoLinhas

// Writes the rows `linhas` of a list in one transaction: stored records are
// updated by key, new ones inserted; the new keys reach the records only
// after the commit, so a failure leaves both the database and the list
// exactly as they were. When other desks hold a row the save needs, it
// starts over, for a few seconds at most. The connection is opened even with
// nothing to write, so an unreachable store is reported by every save.
template <typename TRegistro>
void GravarLinhas(QList<TRegistro> &lista, const QList<qsizetype> &linhas, const TTabela<TRegistro> &tabela,
                  const TAlteracoes<TRegistro> *alteracoes = nullptr, TGuardaLinha<TRegistro> guardar = nullptr)
{
    auto conexao = NovaConexao();
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        try {
            for (const auto &[i, chave] : GravacaoLinhas::GravarNumaTransacao(*conexao, lista, linhas, tabela,
                                                                              alteracoes, guardar))
                lista[i].ID = chave;
            return;
        } catch (const ErroConcorrencia &) {
            if (tempo.elapsed() > GravacaoLinhas::LimiteTentativasMs)
                throw ErroAgenda(QStringLiteral("Outro computador está gravando na agenda neste momento e a "
                                                "gravação não pôde ser concluída. Tente de novo em instantes."));
        }
    }
}
