#pragma once

#include <QLocale>
#include <QString>

// The user's regional settings: dates, weekday and month names and
// upper-casing for searches all follow Brazilian Portuguese.
inline const QLocale &LocalidadeBrasil()
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    return ptBR;
}

// Upper-casing by the Brazilian rules makes "josé" meet "JOSÉ" while keeping
// "jose" apart from "José": searches ignore case, not accents.
inline QString Maiusculas(const QString &texto)
{
    return LocalidadeBrasil().toUpper(texto);
}
