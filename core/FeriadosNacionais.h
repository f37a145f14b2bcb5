#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The national holidays of Brazil: the fixed dates, Good Friday from Easter,
// and the days the federal calendar leaves optional (Carnival and Corpus
// Christi), which are marked as such.
struct TFeriado {
    QDate Dia;
    QString Nome;
    bool PontoFacultativo = false;

    bool operator==(const TFeriado &) const = default;
};

// Easter Sunday of a Gregorian year (the anonymous Gregorian computus).
QDate DomingoDePascoa(int ano);

// Every national holiday and optional day of `ano`, in date order.
QList<TFeriado> FeriadosNacionais(int ano);

// The holiday on `dia`, if any: true and `feriado` filled.
bool FeriadoNacional(const QDate &dia, TFeriado &feriado);

// The sentence shown for a holiday ("Feriado nacional: Natal") or an optional
// day ("Ponto facultativo: Carnaval"); empty when `dia` is neither.
QString AvisoFeriado(const QDate &dia);
