#pragma once

#include <QString>

// Opening the database: file and library checks, the embedded-only check, the
// schema version and its migrations, and the one-time example-date script.

// Opens and migrates the database at `arquivo` with the client library at
// `biblioteca`; on success BancoAberto() is true. Throws ErroAgenda.
void AbrirBanco(const QString &arquivo, const QString &biblioteca);

// Moves the delivered example appointments to today while their marker rows exist.
void AplicarCargaInicial();

bool BancoAberto();
QString CaminhoBanco();
QString CaminhoGbak();
