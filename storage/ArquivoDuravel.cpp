/*
 * Copies and replaces files through POSIX calls so that the data reaches the disk before anything
 * depends on it. A caller first writes a complete file, by the copy here or otherwise, then swaps
 * it in by rename. Failed steps throw with the path and the system's message; the open-file query
 * answers false instead.
 */
#include "ArquivoDuravel.h"

#include "ErroAgenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Falhar(const QString &acao, const QString &arquivo, int erro)
{
    throw ErroAgenda(QStringLiteral("Não foi possível %1 %2: %3")
                         .arg(acao, QDir::toNativeSeparators(arquivo), QString::fromLocal8Bit(std::strerror(erro))));
}

void Sincronizar(const QString &caminho, int modo)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC);
    if (fd < 0)
        Falhar(QStringLiteral("abrir"), caminho, errno);
    const int resultado = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int erro = errno;
    ::close(fd);
    if (resultado != 0)
        Falhar(QStringLiteral("gravar no disco"), caminho, erro);
}

} // namespace

void CopiarArquivoDuravel(const QString &origem, const QString &destino)
{
    QFile entrada(origem);
    QFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErroAgenda(QStringLiteral("Não foi possível ler %1: %2").arg(QDir::toNativeSeparators(origem), entrada.errorString()));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroAgenda(QStringLiteral("Não foi possível criar %1: %2").arg(QDir::toNativeSeparators(destino), saida.errorString()));
    QByteArray bloco;
    while (!(bloco = entrada.read(1 << 20)).isEmpty())
        if (saida.write(bloco) != bloco.size())
            throw ErroAgenda(QStringLiteral("Não foi possível gravar %1: %2").arg(QDir::toNativeSeparators(destino), saida.errorString()));
    // An empty block means either end of file or a read error; without this check a truncated copy
    // would pass as complete.
    if (entrada.error() != QFileDevice::NoError)
        throw ErroAgenda(QStringLiteral("Não foi possível ler %1: %2").arg(QDir::toNativeSeparators(origem), entrada.errorString()));
    saida.setPermissions(entrada.permissions());
    // flush empties Qt's own buffer into the kernel; fsync sees only what is already there, so it
    // must come second.
    if (!saida.flush() || ::fsync(saida.handle()) != 0)
        Falhar(QStringLiteral("gravar no disco"), destino, errno);
}

void SubstituirArquivo(const QString &novo, const QString &destino)
{
    // Contents go first: a rename persisted before them could leave the final name on incomplete
    // data after a power cut.
    Sincronizar(novo, O_RDONLY);
    if (::rename(QFile::encodeName(novo).constData(), QFile::encodeName(destino).constData()) != 0)
        Falhar(QStringLiteral("substituir"), destino, errno);
    Sincronizar(QFileInfo(destino).absolutePath(), O_RDONLY | O_DIRECTORY);
}

bool ArquivoAbertoNoProcesso(const QString &arquivo)
{
    struct stat alvo;
    if (::stat(QFile::encodeName(arquivo).constData(), &alvo) != 0)
        return false;
    DIR *pasta = ::opendir("/proc/self/fd");
    if (!pasta)
        return false;
    bool aberto = false;
    while (const dirent *item = ::readdir(pasta)) {
        struct stat s;
        const int fd = std::atoi(item->d_name);
        // Skips "." and "..", which atoi would turn into 0, standard input, and the descriptor
        // opendir itself holds. Device and inode together identify a file, so links and renames
        // still match.
        if (item->d_name[0] != '.' && fd != ::dirfd(pasta) && ::fstat(fd, &s) == 0 && s.st_dev == alvo.st_dev
            && s.st_ino == alvo.st_ino) {
            aberto = true;
            break;
        }
    }
    ::closedir(pasta);
    return aberto;
}
