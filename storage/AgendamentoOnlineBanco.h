#pragma once

#include "core/AgendaRegras.h"
#include "core/AgendamentoOnline.h"
#include "core/Margens.h"
#include "storage/AgendaBanco.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TConexao;
struct TAlvoConexao;

// The booking page's side of the store: the owner's settings, read and
// written by the desks, and what the page itself reads and calls on a
// server as the QUADRIVO_WEB role, which reaches only the views and
// procedures made for it (EsquemaBanco). Failures throw ErroAgenda.

inline const QString PapelWeb = QStringLiteral("QUADRIVO_WEB");

// The desks: the page's settings (owner only, on a server).
TAgendamentoOnline CarregarAgendamentoOnline();
void GravarAgendamentoOnline(const TAgendamentoOnline &agendamento);

// Attaches to `alvo` with the page's role; throws ErroAgenda when the
// database is not of this program's schema.
std::unique_ptr<TConexao> ConectarPaginaWeb(const TAlvoConexao &alvo, const QString &biblioteca);

// What the page offers, as the store holds it now.
struct TOfertaOnline {
    TDisponibilidade Disponibilidade;
    TAgendamentoOnline Agendamento; // only what the page reads: on/off, window, cancellation limit
    TMargens Margens;
    TServicos Servicos; // the services offered online, each with its duration in DuracaoOnline
    TDadosEmpresaAgenda Empresa; // name, address and contact only
};
TOfertaOnline LerOfertaOnline(TConexao &conexao);
// The times the appointments of `dia` keep: day, times, state, place and
// service only (no client's data), as a rule's TVisitas.
TVisitas LerOcupacaoDoDia(TConexao &conexao, const QDate &dia);

struct TPedidoReserva {
    qint32 IdServico = 0;
    QDate Dia;
    qint32 Inicio = 0;
    QString Nome;
    QString Telefone;
    bool Consente = false;
    QString Origem; // a digest of the client's network address
    QString Chave;  // the private key to cancel it
};
struct TRespostaReserva {
    qint32 Resultado = rrDadosInvalidos; // TResultadoReserva
    qint32 IdAtendimento = 0;
};
// Books through the store's procedure, in a writing transaction, starting
// over while other writers hold its rows, for a few seconds at most.
TRespostaReserva ReservarOnline(TConexao &conexao, const TPedidoReserva &pedido);
// Cancels by the key; a TResultadoCancelamento.
qint32 CancelarOnline(TConexao &conexao, const QString &chave);

struct TReservaOnline {
    QDate Dia;
    qint32 Inicio = 0;
    qint32 Fim = 0;
    QString Servico;
    TEstado Estado = Agendado;
};
std::optional<TReservaOnline> ConsultarReservaOnline(TConexao &conexao, const QString &chave);
