#pragma once

#include <QString>

// File steps that must survive a crash or a power cut at any moment: a copy
// that is on disk before it is used, a replacement that is either the old
// file or the new one and nothing between. Failures throw ErroAgenda.

// Copies `origem` to `destino` (replacing it), with the same permissions,
// and flushes the copy to disk.
void CopiarArquivoDuravel(const QString &origem, const QString &destino);

// Flushes `novo` to disk and puts it in place of `destino` with one rename,
// then flushes the folder so the rename itself is on disk.
void SubstituirArquivo(const QString &novo, const QString &destino);

// Whether any descriptor of this process still refers to `arquivo` (the same
// file, under whatever name it was opened).
bool ArquivoAbertoNoProcesso(const QString &arquivo);
