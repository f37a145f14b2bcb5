#include "core/CausaErro.h"

#include <QFile>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

struct TCausa {
    int erro;
    const char *texto;
};

// The failures a user can act on; the rest are named by their number.
constexpr TCausa Causas[] = {
    {ENOSPC, "disco cheio"},
    {EDQUOT, "cota de disco esgotada"},
    {EROFS, "disco somente para leitura"},
    {EACCES, "sem permissão de acesso"},
    {EPERM, "operação não permitida"},
    {EIO, "erro de entrada e saída no disco"},
    {ENOMEM, "memória insuficiente"},
    {EMFILE, "arquivos abertos demais"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {ENOENT, "arquivo ou pasta inexistente"},
    {ENOTDIR, "parte do caminho não é uma pasta"},
    {EISDIR, "existe uma pasta com esse nome"},
    {EFBIG, "arquivo grande demais"},
};

} // namespace

QString CausaDoErro(int erro)
{
    for (const TCausa &causa : Causas)
        if (causa.erro == erro)
            return QString::fromUtf8(causa.texto);
    return QStringLiteral("erro %1 do sistema").arg(erro);
}

int ErroNoTexto(const QString &texto)
{
    // The texts in the C locale, whatever the program's own locale is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    for (const TCausa &causa : Causas)
        if (texto.contains(QString::fromLocal8Bit(strerror_l(causa.erro, c)), Qt::CaseInsensitive))
            return causa.erro;
    return 0;
}

int ErroDaPasta(const QString &pasta)
{
    const QByteArray caminho = QFile::encodeName(pasta);
    struct statvfs disco;
    if (::statvfs(caminho.constData(), &disco) != 0)
        return 0; // a folder that is not there: the failing step names that itself
    if (disco.f_flag & ST_RDONLY)
        return EROFS;
    if (disco.f_bavail == 0)
        return ENOSPC;
    if (::access(caminho.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM))
        return errno;
    return 0;
}
