#pragma once

#include <QString>

// Whether the client was asked to confirm an appointment, and the answer.
// Sending a reminder sets "lembrete enviado"; the user sets the rest. As the
// appointment's state, a stored code outside these is carried unchanged and
// shown as unknown.
enum TConfirmacao : qint16 { cfNaoPerguntado = 0, cfLembreteEnviado = 1, cfConfirmado = 2, cfRecusado = 3 };

extern const QString TextoConfirmacao[4]; // indexed by a known TConfirmacao

bool ConfirmacaoConhecida(TConfirmacao confirmacao);
QString TextoDaConfirmacao(TConfirmacao confirmacao);
// "Confirmação: recusada": the mark as a phrase of its own, for where it
// stands beside the appointment's state and must not read as one (the day's
// listing).
QString FraseDaConfirmacao(TConfirmacao confirmacao);
