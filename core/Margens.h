#pragma once

#include "core/AgendaRegras.h"

#include <QHash>
#include <QString>

// The time an appointment keeps around its own: the preparation before and
// the interval after of its service, and the travel between two consecutive
// appointments of which at least one is at the client's address. The
// conflict rule and the free-slot list both ask FaixaOcupada, so what one
// refuses the other never offers. With every margin at 0 both are exactly the
// plain overlap of the appointments' own times.

// Margins are whole minutes from 0 to MargemMaxima; any other value (a
// damaged file, a hand-edited row) is taken as the nearest of the two.
constexpr qint32 MargemMaxima = 240;
qint32 LimitarMargem(qint64 minutos);
// A margin as typed in a field: blank is 0; otherwise plain digits, 0 to MargemMaxima.
bool LerMargem(const QString &texto, qint32 &minutos);

struct TMargemServico {
    qint32 Antes = 0;
    qint32 Depois = 0;

    bool operator==(const TMargemServico &) const = default;
};

struct TMargens {
    // By service name, as appointments name their service; only services
    // with some margin are here, so a book without margins looks nothing up.
    QHash<QString, TMargemServico> PorServico;
    qint32 Deslocamento = 0;

    bool Nulas() const { return PorServico.isEmpty() && Deslocamento == 0; }
    bool operator==(const TMargens &) const = default;
};

// The registered services' margins (deleted ones too: their appointments
// stay) and the travel time of the operational parameters, bounded.
TMargens MargensDe(const TServicos &servicos, const TDisponibilidade &d);
TMargemServico MargemDoServico(const TMargens &m, const QString &servico);
// The travel time between appointments at these places: none when both are
// at the premises, the whole of it otherwise (an unknown place may be away).
qint32 DeslocamentoEntre(const TMargens &m, TTipoAtendimento um, TTipoAtendimento outro);

// Minutes since midnight, wide enough for a damaged time plus its margins.
struct TFaixa {
    qint64 Inicio = 0;
    qint64 Fim = 0;
};

// The range that `outra` denies to the own time of an appointment of
// `servico` at `tipo`: its own time widened by its preparation, the
// appointment's interval after and the travel between them before it, and
// by its interval after, the appointment's preparation and the travel after
// it. The appointment conflicts with `outra` exactly when its own time
// overlaps this range.
TFaixa FaixaOcupada(const TVisita &outra, const TMargens &m, const QString &servico, TTipoAtendimento tipo);

// The extended time of one appointment as the day grid shows it: its
// preparation before and interval after, and for a visit the travel on both
// sides.
TFaixa FaixaEstendida(const TVisita &visita, const TMargens &m);

// BuscarConflito with the margins: the first appointment, other than the one
// at `ignorar`, of the proposal's professional, taking time on the proposal's
// day (the travel of a visit is its professional's own), whose FaixaOcupada the
// proposal's time overlaps; -1 when none.
int BuscarConflito(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta, int ignorar,
                   const TMargens &m);
// The same, passing over every appointment at `ignorar` (ascending).
int BuscarConflito(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta,
                   std::span<const int> ignorar, const TMargens &m);
// Why `proposta` conflicts with `outra`: MensagemConflito when their own
// times overlap, otherwise the sentence naming the margins that do not fit
// between them.
QString MensagemConflito(const TVisita &proposta, const TVisita &outra, const TMargens &m);
