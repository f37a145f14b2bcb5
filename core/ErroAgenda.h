#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one failure type of the program: carries a sentence meant for the user,
// either our own Portuguese text or the engine's message passed through.
class ErroAgenda : public std::exception {
public:
    explicit ErroAgenda(QString mensagem)
        : FMensagem(std::move(mensagem)), FUtf8(FMensagem.toUtf8()) {}

    const QString &Mensagem() const noexcept { return FMensagem; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMensagem;
    QByteArray FUtf8;
};

// The store holds a newer state than memory: another desk booked the slot or
// changed the row since it was read. Nothing was written; the book is to be
// read again so that the user sees what the other desk did.
class ErroAgendaDesatualizada : public ErroAgenda {
public:
    using ErroAgenda::ErroAgenda;
};

// A rule of the book refused the change before anything was written: its
// sentence says which and what to do, a warning to the user rather than a
// failure of the store.
class ErroRegraAgenda : public ErroAgenda {
public:
    using ErroAgenda::ErroAgenda;
};
