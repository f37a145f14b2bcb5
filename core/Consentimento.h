#pragma once

#include <QString>

// Whether a client agreed to receive reminders by message. Every client
// starts as not asked, and may be sent reminders as before; nothing is ever
// sent to one who refused. A stored code outside these is carried unchanged,
// shown as unknown and counts as a refusal: a damaged value never lets a
// message through.
enum TConsentimento : qint16 { csNaoPerguntado = 0, csAceita = 1, csRecusa = 2 };

extern const QString TextoConsentimento[3]; // indexed by a known TConsentimento

bool ConsentimentoConhecido(TConsentimento consentimento);
QString TextoDoConsentimento(TConsentimento consentimento);
bool PodeReceberMensagens(TConsentimento consentimento);
