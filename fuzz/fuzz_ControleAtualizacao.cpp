// The update control-file reader on any bytes: it answers an error or a
// control whose sizes are never negative; it never reads past the text.
#include "atualizacao/ControleAtualizacao.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    TControleAtualizacao controle;
    if (!LerControleAtualizacao(QByteArrayView(dados, qsizetype(tamanho)), controle)) {
        if (controle.Size < 0 || controle.PkgSize < 0 || controle.FileName.isEmpty())
            std::abort();
    }
    return 0;
}
