#pragma once

#include <QByteArray>
#include <QString>

// Random keys and the forms' tokens against requests forged from another
// site: each browser gets a random session cookie, and every form carries
// the HMAC of that cookie under a secret the program draws at start; a
// post whose token does not match its cookie is refused. Nothing is kept
// per session on this side.

// 32 bytes of the system's random source, base64url without padding (43 characters).
QString ChaveAleatoria();

class TTokenFormulario {
public:
    TTokenFormulario();
    explicit TTokenFormulario(QByteArray segredo) : FSegredo(std::move(segredo)) {}
    QString Para(const QString &sessao) const;
    bool Confere(const QString &sessao, const QString &token) const;

private:
    QByteArray FSegredo;
};
