#pragma once

#include "ErroAgenda.h"

#include <QByteArray>
#include <QString>

// File steps that must survive a crash, a power cut or a failing disk at any
// moment: a copy that is on disk before it is used, a replacement that is
// either the old file or the new one and nothing between. Every write, the
// sync and the close are checked. Failures throw ErroArquivo.

// A failed file step: the sentence for the user and the errno behind it.
class ErroArquivo : public ErroAgenda {
public:
    ErroArquivo(QString mensagem, int erro) : ErroAgenda(std::move(mensagem)), FErro(erro) {}
    int Erro() const noexcept { return FErro; }

private:
    int FErro;
};

// Writes `conteudo` as the whole of `destino` (created or emptied) and
// flushes it to disk.
void GravarArquivoDuravel(const QString &destino, const QByteArray &conteudo);

// Copies `origem` to `destino` (replacing it), with the same permissions,
// and flushes the copy to disk.
void CopiarArquivoDuravel(const QString &origem, const QString &destino);

// Flushes `novo` to disk and puts it in place of `destino` with one rename,
// then flushes the folder so the rename itself is on disk.
void SubstituirArquivo(const QString &novo, const QString &destino);

// Whether any descriptor of this process still refers to `arquivo` (the same
// file, under whatever name it was opened).
bool ArquivoAbertoNoProcesso(const QString &arquivo);
