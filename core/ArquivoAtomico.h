#pragma once

#include <QByteArray>
#include <QString>

// Replaces `arquivo` with `conteudo` in one step: the text goes to a
// temporary file beside it that is synced and renamed over the old one only
// when whole (a temporary left by a crash is replaced by the next write),
// so a failure (a full disk, a failing sector) leaves the old file
// as it was. Throws ErroAgenda with `oQue` ("o modelo de lembrete") and the
// cause in the sentence.
void GravarArquivoAtomico(const QString &arquivo, const QByteArray &conteudo, const QString &oQue);
