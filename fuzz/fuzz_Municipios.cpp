// The municipality catalogue reader on any text: it either refuses the text
// with its own error or gives entries in strictly ascending code order, each
// found again by the binary search.
#include "core/ErroAgenda.h"
#include "core/Municipios.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    TMunicipios municipios;
    try {
        municipios = LerMunicipios(QByteArrayView(dados, qsizetype(tamanho)));
    } catch (const ErroAgenda &) {
        return 0;
    }
    for (int i = 0; i < municipios.size(); ++i) {
        if (i > 0 && municipios[i - 1].Codigo >= municipios[i].Codigo)
            std::abort();
        if (LocalizarMunicipio(municipios, municipios[i].Codigo) != i)
            std::abort();
    }
    return 0;
}
