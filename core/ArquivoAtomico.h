#pragma once

#include <QByteArray>
#include <QString>

// Replaces `arquivo` with `conteudo` in one step: the text goes to a
// temporary file beside it that is renamed over the old one only when whole,
// so a failure never leaves a half-written file. Throws ErroAgenda with
// `oQue` ("o modelo de lembrete") in the sentence.
void GravarArquivoAtomico(const QString &arquivo, const QByteArray &conteudo, const QString &oQue);
