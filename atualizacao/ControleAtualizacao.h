#pragma once

#include "atualizacao/ErroAtualizacao.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

// What the channel's control file announces.
struct TControleAtualizacao {
    QString FileName;     // program file inside the package
    QString Version;      // four numbers separated by dots, as written
    qint64 Size = 0;      // bytes of the new program file
    qint64 PkgSize = 0;   // bytes of the package
    quint32 Datetime = 0; // packed date-time of the new program file
    QString Informacoes;  // everything after the "Informations:" line
};

// A control file is a few lines; anything longer is not one.
constexpr qint64 TamanhoMaximoControle = 64 * 1024;

// Reads a control file's text: name=value lines in any order, LF or CR LF,
// then optionally "Informations:" and the text after it. Answers the error,
// or nothing when `controle` was filled: ueInvalidControlFile for fewer than
// five lines, ueControlFile for a text over the limit, a binary text, or a
// missing or malformed value.
std::optional<TEvUpdateError> LerControleAtualizacao(QByteArrayView texto, TControleAtualizacao &controle);

// The same for a file, reading at most one byte over the limit; a file that
// cannot be read throws ErroArquivo.
std::optional<TEvUpdateError> LerArquivoControle(const QString &caminho, TControleAtualizacao &controle);
