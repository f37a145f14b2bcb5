// The time-of-day reader on any text: it accepts only HH:MM within the day,
// and what it gives back formats to the same time.
#include "core/AgendaRegras.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    int minutos = -1;
    if (LerHora(texto, minutos)) {
        if (minutos < 0 || minutos > 1439)
            std::abort();
        int relido = -1;
        if (!LerHora(FormatarHora(minutos), relido) || relido != minutos)
            std::abort();
    }
    return 0;
}
