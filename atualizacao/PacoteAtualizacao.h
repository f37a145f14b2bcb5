#pragma once

#include <QByteArray>
#include <QString>

// The update package: a gzip-compressed tar archive holding exactly two
// plain files, the program file `nome` and its detached signature
// `nome` + ".sig".

QString NomeAssinatura(const QString &nome);

// Writes the package; throws ErroAgenda when it cannot.
void EscreverPacote(const QString &pacote, const QString &programa, const QString &nome, const QByteArray &assinatura);

// Unpacks the package into `pasta` (which must exist and be empty); the
// program comes out executable. Any
// entry other than the two expected plain files (another name, a folder part,
// a link, a device, a repeated name), a program of more than `tamanhoMaximo`
// bytes or a damaged archive makes it answer false; a file it cannot open or
// write throws ErroArquivo with the errno. Either way nothing it wrote is
// left behind.
bool DesempacotarPacote(const QString &pacote, const QString &pasta, const QString &nome, qint64 tamanhoMaximo);
