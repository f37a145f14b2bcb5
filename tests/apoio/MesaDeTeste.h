#pragma once

#include "core/Agenda.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <memory>

// A desk: the book as the main window keeps it, over the open database,
// showing `dia`.
inline std::unique_ptr<TAgenda> MesaDeTeste(const QDate &dia)
{
    auto agenda = std::make_unique<TAgenda>(
        [](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); },
        [](const QDate &desde, const QDate &ate) {
            TVisitas visitas;
            CarregarAtendimentos(visitas, desde, ate);
            return visitas;
        });
    agenda->DefinirDisponibilidade(ExpedienteDeTeste());
    agenda->MostrarDia(dia);
    agenda->Carregar();
    agenda->Atualizar();
    return agenda;
}

// The index of `cliente`'s appointment in `agenda`, or -1.
inline int IndiceDe(const TAgenda &agenda, const QString &cliente)
{
    for (int i = 0; i < agenda.Visitas().size(); ++i)
        if (agenda.Visitas()[i].Cliente == cliente)
            return i;
    return -1;
}
