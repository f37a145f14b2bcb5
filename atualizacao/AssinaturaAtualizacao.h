#pragma once

#include <QByteArray>
#include <QString>

// Ed25519 signatures of whole program files, read in blocks so that a large
// file never sits in memory. Keys travel as hexadecimal text.

struct TParChaves {
    QString Publica; // 64 hexadecimal digits
    QString Secreta; // 128 hexadecimal digits; never leaves the maker's machine
};

constexpr int TamanhoAssinatura = 64;

TParChaves GerarChaves();

// The detached signature of the file; throws ErroAgenda when the key is not
// a secret key or the file cannot be read.
QByteArray AssinarArquivo(const QString &arquivo, const QString &chaveSecreta);

// True only for a signature of exactly this file by the holder of the public
// key; a file that cannot be read throws ErroArquivo.
bool AssinaturaValida(const QString &arquivo, const QByteArray &assinatura, const QString &chavePublica);
