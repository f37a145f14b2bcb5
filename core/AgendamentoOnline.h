#pragma once

#include "core/AgendaRegras.h"
#include "core/Confirmacao.h"
#include "core/SugestoesHorario.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The owner's settings of the booking page, and the window of time in which
// a client may book there: no sooner than the notice, no later than the days
// ahead. The page lists only starts inside the window and the store's booking
// procedure refuses any other, with the same bounds.

struct TAgendamentoOnline {
    bool Ativo = false;
    qint32 AntecedenciaHoras = 2;          // minimum notice before a start
    qint32 DiasAFrente = 30;               // the last day offered, counted from today
    qint32 LimiteCancelamentoHoras = 24;   // the client cancels up to this many hours before the start
    qint32 PendentesPorTelefone = 2;       // pending online bookings of one telephone
    qint32 ReservasPorOrigemHora = 10;     // bookings from one network address in an hour
    TConfirmacao Confirmacao = cfNaoPerguntado; // what an online booking is marked with
    QString EnderecoPagina;                // the page's address, to share

    bool operator==(const TAgendamentoOnline &) const = default;
};

// The bounds each number is kept within, wherever it is set.
struct TLimiteAjuste {
    qint32 Minimo;
    qint32 Maximo;
};
inline constexpr TLimiteAjuste LimiteAntecedencia{0, 720};
inline constexpr TLimiteAjuste LimiteDiasAFrente{1, 365};
inline constexpr TLimiteAjuste LimiteCancelamento{0, 720};
inline constexpr TLimiteAjuste LimitePendentes{1, 20};
inline constexpr TLimiteAjuste LimiteOrigemHora{1, 1000};

// A service's duration on the page: 0 (the book's default) to 1439 minutes.
qint32 LimitarDuracaoOnline(qint64 minutos);
// The duration as typed in the services register: blank is 0 (the book's
// default); otherwise plain digits, 1 to 1439.
bool LerDuracaoOnline(const QString &texto, qint32 &minutos);

// The settings with every number brought into its bounds.
TAgendamentoOnline LimitarAgendamentoOnline(TAgendamentoOnline a);

// Whether a start at `inicio` minutes of `dia` lies in the window seen at `agora`.
bool DentroDaJanelaOnline(const TAgendamentoOnline &a, const QDateTime &agora, const QDate &dia, qint32 inicio);
// The last day the page offers, seen at `agora`.
QDate UltimoDiaOnline(const TAgendamentoOnline &a, const QDateTime &agora);

struct TMargens;
// The starts the page offers on `dia` for `servico` (of `duracao` minutes)
// at the premises: the editor's free list with the margins
// (ListarSugestoesHorario), inside the window seen at `agora`; `doDia` is
// the day's appointments. The page books in the first professional's column.
THorariosLivres IniciosOnline(const TVisitas &doDia, const TDisponibilidade &d, const TMargens &m,
                              const TAgendamentoOnline &a, const QString &servico, qint32 duracao, const QDate &dia,
                              const QDateTime &agora);

// The store's answer to a booking from the page, as its procedure gives it.
enum TResultadoReserva : qint16 {
    rrReservada = 0,
    rrOcupado = 1,            // takes time an appointment of the day keeps, with the margins
    rrForaDoExpediente = 2,   // a day off, outside the hours or across the break
    rrCedoDemais = 3,         // sooner than the minimum notice
    rrLongeDemais = 4,        // later than the days ahead
    rrServicoIndisponivel = 5, // no such service offered online
    rrDesativado = 6,         // the owner turned the page off
    rrLimiteTelefone = 7,     // too many pending bookings of this telephone
    rrLimiteOrigem = 8,       // too many bookings from this address in the last hour
    rrDadosInvalidos = 9,     // a name, telephone or key the procedure does not take
};
// The page's sentence for a refusal; empty for rrReservada.
QString TextoResultadoReserva(qint32 resultado);

enum TResultadoCancelamento : qint16 {
    rcCancelada = 0,
    rcNaoEncontrada = 1,
    rcForaDoPrazo = 2,
    rcJaCancelada = 3,
    rcEncerrada = 4, // concluded or a no-show: nothing to cancel
};
QString TextoResultadoCancelamento(qint32 resultado);
