#pragma once

#include "AgendaRegras.h"

#include <QHash>
#include <QList>
#include <QString>

// The register's consent to reminders, looked up the way appointments name
// their client: an appointment keeps copies of the client's name and
// telephone, not the key, so the register is searched by both (ChaveContato).
// A name the register does not hold (a one-off client) was never asked.
class TConsentimentoContatos {
public:
    TConsentimentoContatos() = default;
    explicit TConsentimentoContatos(TClientes clientes);

    // The register entry the appointment's client is, null when not registered.
    // Where a deleted entry and a kept one share a name and telephone, the kept
    // one speaks for the client; between entries alike, one that may not
    // receive messages wins.
    const TCliente *Cliente(const QString &nome, const QString &telefone) const;
    TConsentimento Consentimento(const QString &nome, const QString &telefone) const;

private:
    TClientes FClientes;
    QHash<QString, qsizetype> FPorContato; // ChaveContato -> index in FClientes
};

// The one check every reminder passes before its chat address is built.
bool PodeEnviarLembrete(const TConsentimentoContatos &contatos, const TVisita &visita);
// Why no message may go to a client with `consentimento`; empty when one may.
QString MotivoSemLembrete(TConsentimento consentimento);
// How many registered clients of the appointments `linhas` of `visitas` were
// never asked, each counted once.
int ClientesNaoPerguntados(const TConsentimentoContatos &contatos, const TVisitas &visitas, const QList<int> &linhas);
