#include "core/DataCurta.h"

#include "core/Localidade.h"

QString DataCurta(const QDate &dia)
{
    return LocalidadeBrasil().toString(dia, QLocale::ShortFormat);
}
