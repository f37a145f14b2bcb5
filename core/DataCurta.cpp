/*
 * Formats a day with LocalidadeBrasil's short pattern; an invalid day gives empty text.
 */
#include "DataCurta.h"

#include "Localidade.h"

QString DataCurta(const QDate &dia)
{
    return LocalidadeBrasil().toString(dia, QLocale::ShortFormat);
}
