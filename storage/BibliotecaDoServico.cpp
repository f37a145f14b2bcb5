#include "storage/BibliotecaDoServico.h"

#include <QCoreApplication>
#include <QFileInfo>

QString BibliotecaDoServico(const QString &pedida)
{
    if (!pedida.isEmpty())
        return pedida;
    const QString propria = QCoreApplication::applicationDirPath() + QStringLiteral("/Firebird/libfbclient.so");
    if (QFileInfo::exists(propria))
        return propria;
    for (const char *sistema : {"/usr/lib/x86_64-linux-gnu/libfbclient.so.2", "/usr/lib/aarch64-linux-gnu/libfbclient.so.2"})
        if (QFileInfo::exists(QLatin1String(sistema)))
            return QLatin1String(sistema);
    return propria;
}
