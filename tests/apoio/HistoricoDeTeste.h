#pragma once

// A book for the history window, and what the history and an appointment's
// record show of it.

#include "forms/Adm_Historico.h"
#include "forms/RegistroAtendimento.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTreeView>

// A book that already holds every appointment it will ever be asked for.
inline TAbrangerHistorico AgendaInteira(TVisitas visitas)
{
    return [visitas = std::move(visitas)](const QDate &) -> const TVisitas & { return visitas; };
}

// The day the book below is listed up to.
inline const QDate DiaDoHistorico(2026, 3, 15);

// Listed on DiaDoHistorico in every state, newest first: Davi, Ana, Bruno,
// Carla (a month back); Eva comes after the day, Fábio before the month.
inline TVisitas AtendimentosDoHistorico()
{
    const QDate dia = DiaDoHistorico;
    return {
        VisitaDeTeste(QStringLiteral("Ana"), dia, H(9), H(10)),
        VisitaDeTeste(QStringLiteral("Bruno"), dia, H(10), H(11), Cancelado),
        VisitaDeTeste(QStringLiteral("Carla"), QDate(2026, 2, 13), H(9), H(10), Concluido),
        VisitaDeTeste(QStringLiteral("Davi"), dia, H(8), H(9), Cancelado),
        VisitaDeTeste(QStringLiteral("Eva"), dia.addDays(1), H(9), H(10)),
        VisitaDeTeste(QStringLiteral("Fábio"), QDate(2026, 2, 12), H(9), H(10)),
    };
}

// The clients the history lists, in its order.
inline QStringList ClientesDoHistorico(const TfHistorico *historico)
{
    const QAbstractItemModel *modelo = Filho<QTreeView>(historico, "lstAtendimentos")->model();
    QStringList clientes;
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        clientes << modelo->index(linha, 2).data().toString();
    return clientes;
}

// Whose record the record dialog shows.
inline QString ClienteDoRegistro(const TAgendamentoForm *registro)
{
    return Filho<QLabel>(registro, "lblResumo")->text().section(QStringLiteral(" · "), 0, 0);
}
