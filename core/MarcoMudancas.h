#pragma once

#include <QDate>
#include <QHash>
#include <QList>

// One row of the store's change log: the last change of one day of the
// appointments, or of a whole register (clients, services, parameters, whose
// rows carry no day of their own), numbered by a sequence the store keeps.
struct TLinhaMudanca {
    char Tabela = 0; // 'A' appointments, 'C' clients, 'S' services, 'P' parameters
    QDate Dia{};
    qint64 Sequencia = 0;
};

// What other desks changed since the book was last brought up to date.
struct TMudancas {
    QList<QDate> Dias{}; // days of appointments, ascending
    bool Parametros = false;
    bool Clientes = false;
    bool Servicos = false;

    bool Vazia() const { return Dias.isEmpty() && !Parametros && !Clientes && !Servicos; }
    // Adds what `outras` say to these (news kept while the book could not take them).
    void Juntar(const TMudancas &outras);
};

// How far the book has followed the store's change log. A change's number is
// drawn when it is made, not when it is committed, so a transaction holding
// a smaller number can commit after a larger one has been read: the log is
// therefore read past the last number and over a recent time window, and a
// row counts as new whenever its number differs from the one last seen for
// its day or register.
class TMarcoMudancas
{
public:
    // The largest number seen; the log is read past it.
    qint64 Ultima() const { return FUltima; }
    // Takes note of the rows read before the book read the store: what they
    // say, the book already holds.
    void TomarNota(const QList<TLinhaMudanca> &linhas) { Registrar(linhas); }
    // Takes in the rows read and says which of them are news.
    TMudancas Registrar(const QList<TLinhaMudanca> &linhas);

private:
    QHash<QPair<char, qint64>, qint64> FVistas;
    qint64 FUltima = 0;
};
