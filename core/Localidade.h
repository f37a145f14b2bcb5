#pragma once

#include <QLocale>

// The user's regional settings: dates, weekday and month names and
// upper-casing for searches all follow Brazilian Portuguese.
inline const QLocale &LocalidadeBrasil()
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    return ptBR;
}
