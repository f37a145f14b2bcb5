#pragma once

#include "app/Relator.h"
#include "core/Agenda.h"

#include <QObject>

// The registers of clients, services and professionals, each storing its own changes.
// The book is read again after a client's anonymisation, which changed its
// appointments in the store, and the margins after the services' register.
class TControladorCadastros : public QObject {
    Q_OBJECT

public:
    TControladorCadastros(TAgenda &agenda, TRelator relator, QObject *dono = nullptr);

    void AbrirClientes();
    void AbrirServicos();
    // The professionals' hours, days off and who is active may change.
    void AbrirProfissionais();

signals:
    // The book or its margins were read again.
    void AgendaRelida();

private:
    TAgenda &FAgenda;
    TRelator FRelator;
};
