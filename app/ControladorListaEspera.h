#pragma once

#include "app/Relator.h"
#include "core/Agenda.h"
#include "core/ListaEspera.h"

#include <QObject>
#include <QStringList>
#include <optional>

class TEmpresa;

// The waiting list: its window from the Administrativo menu, the offer of
// the time a cancellation or a move frees, the question after booking a
// waiting client, and the month calendar's hints.
class TControladorListaEspera : public QObject {
    Q_OBJECT

public:
    TControladorListaEspera(TAgenda &agenda, TEmpresa &empresa, TRelator relator, QObject *dono = nullptr);

    void Abrir();
    // After `liberado` was cancelled or moved off its time: offers that time
    // to the waiting entries it fits, and asks to book the one the user chooses.
    void OferecerHorarioLiberado(const TVisita &liberado);
    // After `agendada` was booked: asks whether each waiting entry it
    // answers leaves the list.
    void RetirarDaEspera(const TVisita &agendada);
    // The calendar's hint lines for `dia`.
    QStringList EsperasDoDia(const QDate &dia);
    // The list the hints read is read again at their next use.
    void Esquecer();

signals:
    // The user chose to book `proposta` from an offer.
    void AgendamentoPedido(const TVisita &proposta);

private:
    TAgenda &FAgenda;
    TEmpresa &FEmpresa;
    TRelator FRelator;
    // The list as the calendar's hints read it: read once for a refresh of
    // the calendar rather than once per hint, and read again after the next
    // refresh or a change made here.
    std::optional<TListaEspera> FLista;
};
