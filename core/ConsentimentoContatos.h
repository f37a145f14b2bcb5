#pragma once

#include "core/AgendaRegras.h"

#include <QHash>
#include <QList>
#include <QString>

// The register's consent to messages, the one gate of every message to a
// client (reminders, waiting-list offers, every template). An appointment
// linked to its register entry (TVisita::IdCliente) answers by that entry,
// whatever it was renamed to since. An unlinked one is looked up by its
// copied name and telephone (ChaveContato), and may not receive messages when
// any kept entry that refused them has the same telephone's digits. A name the
// register does not hold (a one-off client) was never asked.
class TConsentimentoContatos {
public:
    TConsentimentoContatos() = default;
    explicit TConsentimentoContatos(TClientes clientes);

    // The register entry the appointment's client is, null when not registered.
    // Where a deleted entry and a kept one share a name and telephone, the kept
    // one speaks for the client; between entries alike, one that may not
    // receive messages wins.
    const TCliente *Cliente(const TVisita &visita) const;
    TConsentimento Consentimento(const TVisita &visita) const;

private:
    TClientes FClientes;
    QHash<QString, qsizetype> FPorContato; // ChaveContato -> index in FClientes
    QHash<qint32, qsizetype> FPorChave;    // register key -> index in FClientes
    QHash<QString, qsizetype> FRecusasPorTelefone; // DigitosTelefone -> a refusing entry
};

// The one check every reminder passes before its chat address is built.
bool PodeEnviarLembrete(const TConsentimentoContatos &contatos, const TVisita &visita);
// Why no message may go to a client with `consentimento`; empty when one may.
QString MotivoSemLembrete(TConsentimento consentimento);
// How many registered clients of the appointments `linhas` of `visitas` were
// never asked, each counted once.
int ClientesNaoPerguntados(const TConsentimentoContatos &contatos, const TVisitas &visitas, const QList<int> &linhas);
