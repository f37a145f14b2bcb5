#pragma once

#include "core/AlvoConexao.h"

#include <QString>

// The booking page's settings file (an INI file):
//
//   [pagina]
//   endereco = 127.0.0.1      ; where it listens (loopback unless told)
//   porta = 8080              ; 0: a free one the system chooses, printed at start
//   [banco]
//   servidor = servidor/3050  ; the Firebird server, as the desks write it
//   banco = agenda
//   usuario = QUADRIVO_PAGINA ; a user holding the role QUADRIVO_WEB, never SYSDBA
//   arquivo_senha = /etc/quadrivo-web/senha   ; without it: $CREDENTIALS_DIRECTORY/senha (systemd)
//   biblioteca = /usr/lib/x86_64-linux-gnu/libfbclient.so.2   ; optional
//
// The password lives in a file of its own that only its owner may read; it
// is never in the settings file, on a command line or in a log.
struct TConfiguracaoWeb {
    QString EnderecoEscuta = QStringLiteral("127.0.0.1");
    int Porta = 8080;
    TAlvoConexao Alvo; // with the password read from its file
    QString Biblioteca;
};

// Reads `arquivo`; throws ErroAgenda with a sentence naming what is wrong.
TConfiguracaoWeb LerConfiguracaoWeb(const QString &arquivo);
