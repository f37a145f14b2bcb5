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

// The same for any message to `telefone`: `numeroInvalido` is the sentence
// of a telephone that cannot be used (%1 the reason), `semNavegador` that of
// a browser that did not open.
bool EnviarPorWhatsApp(QWidget *dono, const QString &telefone, const QString &mensagem,
                       const QString &numeroInvalido, const QString &semNavegador);

// Puts the message on the clipboard.
void CopiarLembrete(const QString &mensagem);
