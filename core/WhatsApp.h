#pragma once

#include <QString>
#include <QUrl>

// A client's telephone read as a Brazilian number for a WhatsApp chat: the
// area code is required, and it must be a mobile or a landline. `Numero` holds
// the E.164 digits without the plus ("5511987654321"); when the telephone
// cannot be used, it is empty and `Motivo` says why.
struct TNumeroWhatsApp {
    QString Numero;
    QString Motivo;

    bool Valido() const { return !Numero.isEmpty(); }
};

TNumeroWhatsApp LerTelefoneWhatsApp(const QString &telefone);

// A Brazilian mobile telephone as a client types it on the booking page:
// `Nacional` is it written the national way ("(11) 98765-4321"), empty when
// it is not a mobile with its area code, and `Motivo` then says why.
struct TCelular {
    QString Nacional;
    QString Motivo;

    bool Valido() const { return !Nacional.isEmpty(); }
};
TCelular LerCelular(const QString &telefone);

// The chat address https://wa.me/<numero>?text=<mensagem>, the message
// percent-encoded as UTF-8 so that any character arrives as written.
QUrl EnderecoWhatsApp(const QString &numero, const QString &mensagem);
