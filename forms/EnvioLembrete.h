#pragma once

#include "core/AgendaRegras.h"
#include "core/ConsentimentoContatos.h"

#include <QString>

class QWidget;

// Sending one appointment's reminder, shared by the reminders window and the
// day grid's context menu.

// The client register's consent to reminders as stored now, into
// `contatos`; the sentence telling why the register could not be read (then
// nothing may be sent), or empty.
QString LerConsentimentos(TConsentimentoContatos &contatos);

// Opens the WhatsApp chat of the appointment's client with `mensagem` through
// the presenter. When the client may not receive messages by `contatos`
// (checked before anything else), the telephone cannot be used or no browser
// opens, tells the user why and answers false.
bool EnviarLembrete(QWidget *dono, const TVisita &visita, const TConsentimentoContatos &contatos,
                    const QString &mensagem);

// The same for any other message to the client of `visita` (a waiting-list
// offer): `oque` names it in the sentences ("a oferta").
bool EnviarMensagem(QWidget *dono, const TVisita &visita, const TConsentimentoContatos &contatos,
                    const QString &mensagem, const QString &oque);

// Puts the message on the clipboard.
void CopiarLembrete(const QString &mensagem);
