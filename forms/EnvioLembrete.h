#pragma once

#include "AgendaRegras.h"

#include <QString>

class QWidget;

// Sending one appointment's reminder, shared by the reminders window and the
// day grid's context menu.

// Opens the WhatsApp chat of the appointment's client with `mensagem` through
// the presenter. When the telephone cannot be used or no browser opens, tells
// the user why and answers false.
bool EnviarLembrete(QWidget *dono, const TVisita &visita, const QString &mensagem);

// Puts the message on the clipboard.
void CopiarLembrete(const QString &mensagem);
