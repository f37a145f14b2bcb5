#include "atualizacao/DataHoraDos.h"

quint32 DataHoraDos(const QDateTime &momento)
{
    const QDateTime local = momento.toLocalTime();
    const QDate dia = local.date();
    if (dia.year() < 1980)
        return (1u << 5 | 1u) << 16; // 01/01/1980 00:00
    if (dia.year() > 2107)
        return (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u);
    const QTime hora = local.time();
    // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 22639. Halved seconds fit five bits.
    const quint32 data = quint32(dia.year() - 1980) << 9 | quint32(dia.month()) << 5 | quint32(dia.day());
    const quint32 tempo = quint32(hora.hour()) << 11 | quint32(hora.minute()) << 5 | quint32(hora.second() / 2);
    return data << 16 | tempo;
}
