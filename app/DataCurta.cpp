/*
 * Formats dates in Brazilian Portuguese, whatever the system locale is.
 */
#include "DataCurta.h"

#include <QLocale>

QString DataCurta(const QDate &dia)
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    return ptBR.toString(dia, QLocale::ShortFormat);
}
