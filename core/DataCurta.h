#pragma once

#include <QDate>
#include <QString>

// The day in the short date form of the user's regional settings (Brazilian
// Portuguese: dd/MM/yyyy), as the dialogs about appointments show it.
QString DataCurta(const QDate &dia);
