#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// What the main window's controllers tell the user, in one place: each box
// is the lead-in sentence of what could not be done followed by the detail
// (the failure's own sentence), as every message of the program is worded.
// The lead-in carries its own separator (" " or a line break), as each
// message has always shown it.
class TRelator {
public:
    // `dono` owns the boxes. `releitura` reads the book again after another
    // desk changed it first; the window refreshes from it.
    explicit TRelator(QWidget *dono = nullptr, std::function<void()> releitura = {});

    QWidget *Dono() const { return FDono; }

    // Runs `operacao` and answers whether it went through. A refusal because
    // another desk changed the book first is told with its own sentence and
    // the book is read again; a rule's refusal is told alone, as a warning;
    // any other failure is told after `falha`.
    bool Executar(const std::function<void()> &operacao, const QString &falha) const;
    // Executar with the failure of saving the book: the sentence names the
    // server, since a failure there is seldom this computer's.
    bool Salvar(const std::function<void()> &operacao) const;
    // Executar with the failure of reading older days.
    bool Ler(const std::function<void()> &leitura) const;

    // One box: the lead-in and the detail.
    void Erro(const QString &falha, const QString &detalhe = {}) const;
    void Aviso(const QString &falha, const QString &detalhe = {}) const;
    void Informar(const QString &texto) const;
    // A yes-or-no question; true on yes.
    bool Confirmar(const QString &pergunta) const;

private:
    QPointer<QWidget> FDono;
    std::function<void()> FReleitura;
};
