#pragma once

#include <QDateTime>

// The packed date-time stamp of the control file: the date in the high 16
// bits (years since 1980, month, day) and the time in the low 16 bits (hour,
// minute, seconds / 2), in local time. Dates outside 1980..2107 clamp to the
// nearest end.
quint32 DataHoraDos(const QDateTime &momento);
