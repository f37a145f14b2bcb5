#pragma once

// The book's operations driven the same way by the book's tests, over
// the store and without it.

#include "core/Agenda.h"
#include "tests/apoio/VisitasDeTeste.h"

// Runs `operacao` on Ana (index 0), writing `texto` into the field the
// operation changes; gives the index it worked on.
inline int OperarEmAna(TAgenda &agenda, const QString &operacao, const QString &texto)
{
    TVisita ana = agenda.Visitas()[0];
    if (operacao == u"criar") {
        TVisita nova = agenda.Proposta(H(10), H(17));
        nova.Cliente = texto;
        return agenda.Criar(nova);
    }
    if (operacao == u"editar") {
        ana.Servico = texto;
        ana.Fim = H(10, 30);
        agenda.Editar(0, ana);
    } else if (operacao == u"remarcar") {
        ana.Servico = texto;
        ana.Dia = ana.Dia.addDays(3); // Friday to Monday
        agenda.Remarcar(0, ana);
    } else if (operacao == u"concluir") {
        ana.Relato = texto;
        ana.TemHorarioReal = true;
        ana.InicioReal = H(9, 5);
        ana.FimReal = H(9, 55);
        agenda.Concluir(0, ana);
    } else if (operacao == u"faltou") {
        agenda.RegistrarFalta(0);
    } else if (operacao == u"confirmar") {
        agenda.DefinirConfirmacao(0, cfConfirmado);
    } else {
        agenda.Cancelar(0, texto);
    }
    return 0;
}
