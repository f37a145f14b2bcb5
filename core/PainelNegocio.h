#pragma once

#include "core/AgendaRegras.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// The business panel's figures: a chosen month and the 12 before it, from the
// book's appointments. Revenue is what concluded appointments were charged
// (TPagamento, in ten-thousandths); a concluded appointment with no amount
// registered adds nothing to it and is counted apart, so the owner knows
// what the revenue misses; so does one whose stored amount cannot be a
// charge (below zero or past the ceiling, see ValorAdmissivel). Codes outside the four known states count nowhere.

constexpr int MesesDoPainel = 13;

// The captions of a cancellation without a reason and an appointment without a service.
inline const QString SemMotivo = QStringLiteral("(sem motivo)");
inline const QString SemServico = QStringLiteral("(sem serviço)");

// The most frequent reasons the panel lists.
constexpr int MotivosDoPainel = 10;

struct TMesPainel {
    QDate Mes; // its first day
    qint64 Receita = 0;
    qint32 Concluidos = 0;
    qint32 SemValor = 0; // of the concluded, those without an amount
    qint32 Cancelados = 0;
    qint32 Faltas = 0;

    bool operator==(const TMesPainel &) const = default;
};

struct TServicoPainel {
    QString Servico;
    qint64 Receita = 0;
    qint32 Atendimentos = 0; // concluded, with an amount or not
    qint32 SemValor = 0;     // of those, the ones without an amount

    bool operator==(const TServicoPainel &) const = default;
};

struct TMotivoPainel {
    QString Motivo;
    qint32 Cancelamentos = 0;

    bool operator==(const TMotivoPainel &) const = default;
};

// One professional's figures over the panel's months.
struct TProfissionalPainel {
    qint32 Profissional = 0; // the key
    qint64 Receita = 0;
    qint32 Atendimentos = 0; // not cancelled: pending, concluded and no-shows
    qint32 Concluidos = 0;
    qint32 SemValor = 0; // of the concluded, those without an amount
    qint32 Minutos = 0;  // the booked time of the appointments counted, in minutes

    bool operator==(const TProfissionalPainel &) const = default;
};

struct TPainelNegocio {
    QDate Inicio;            // first day of the earliest month
    QDate Fim;               // last day of the chosen month
    QList<TMesPainel> Meses; // MesesDoPainel of them, the earliest first
    // Every service with a concluded appointment, the highest revenue first;
    // equal revenues by name.
    QList<TServicoPainel> Servicos;
    // At most MotivosDoPainel cancellation reasons by their exact text, the
    // most frequent first; equal counts by text.
    QList<TMotivoPainel> Motivos;
    // Appointments that were not cancelled (pending, concluded, no-shows), by
    // weekday (Monday first) and by the hour they start.
    std::array<qint32, 7> DiasDaSemana{};
    std::array<qint32, 24> Horas{};
    // Every professional with an appointment not cancelled, by key.
    QList<TProfissionalPainel> Profissionais;
    qint64 Receita = 0;
    qint32 SemValor = 0;
    qint32 ValorInvalido = 0; // concluded, with an amount left out of every sum

    bool operator==(const TPainelNegocio &) const = default;
};

// The first day of the earliest month of the panel of `mes` (any day of the chosen month).
QDate InicioDoPainel(const QDate &mes);

// The panel of the month of `mes` from every appointment of `visitas`; those
// outside the 13 months are passed over.
TPainelNegocio MontarPainel(const TVisitas &visitas, const QDate &mes);
