// The settings file Enderecos.ini as any bytes: reading it never fails, and
// every address it gives is a web address with a host.
#include "core/LeituraEnderecos.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("Enderecos.ini")));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    arquivo.write(reinterpret_cast<const char *>(dados), qint64(tamanho));
    arquivo.close();

    const TEnderecos enderecos = LerEnderecos(pasta.path());
    for (const QUrl &url : {enderecos.Tutoriais, enderecos.Suporte})
        if ((url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
            std::abort();
    return 0;
}
