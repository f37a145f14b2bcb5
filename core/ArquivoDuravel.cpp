#include "core/ArquivoDuravel.h"

#include "core/CausaErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `erro` is read from errno at the call, before the work of building the sentence can change it.
[[noreturn]] void Falhar(const QString &acao, const QString &arquivo, int erro)
{
    throw ErroArquivo(
        QStringLiteral("Não foi possível %1 %2: %3.").arg(acao, QDir::toNativeSeparators(arquivo), CausaDoErro(erro)),
        erro);
}

// Serves files and folders alike: fsync on Linux accepts a descriptor opened just for reading.
void SincronizarCaminho(const QString &caminho, int modo)
{
    TDescritorArquivo arquivo(caminho, modo);
    arquivo.Sincronizar();
}

} // namespace

// O_CLOEXEC keeps the descriptor out of programs started by this process. `permissoes` matters
// only when the call creates the file, and the umask still trims it.
TDescritorArquivo::TDescritorArquivo(const QString &caminho, int modo, mode_t permissoes)
    : FCaminho(caminho), FFd(::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC, permissoes))
{
    if (FFd < 0)
        Falhar(modo & (O_WRONLY | O_RDWR) ? QStringLiteral("criar") : QStringLiteral("abrir"), caminho, errno);
}

TDescritorArquivo::~TDescritorArquivo()
{
    if (FFd >= 0)
        ::close(FFd);
}

// write(2) may take less than asked: with 100 bytes and 60 accepted, the next round sends the
// remaining 40. A signal just repeats the call, and a result of zero is reported as a full disk
// rather than looping forever.
void TDescritorArquivo::Escrever(const char *dados, qint64 tamanho)
{
    while (tamanho > 0) {
        const ssize_t escritos = ::write(FFd, dados, size_t(tamanho));
        if (escritos < 0 && errno == EINTR)
            continue;
        if (escritos <= 0)
            Falhar(QStringLiteral("gravar"), FCaminho, escritos < 0 ? errno : ENOSPC);
        dados += escritos;
        tamanho -= escritos;
    }
}

qint64 TDescritorArquivo::Ler(char *dados, qint64 tamanho)
{
    for (;;) {
        const ssize_t lidos = ::read(FFd, dados, size_t(tamanho));
        if (lidos >= 0)
            return lidos;
        if (errno != EINTR)
            Falhar(QStringLiteral("ler"), FCaminho, errno);
    }
}

void TDescritorArquivo::Sincronizar()
{
    if (::fsync(FFd) != 0)
        Falhar(QStringLiteral("gravar no disco"), FCaminho, errno);
}

void TDescritorArquivo::Fechar()
{
    // The member is cleared first, so a throw below doesn't make the destructor close the same
    // number again, which by then could belong to another file.
    const int fd = std::exchange(FFd, -1);
    if (::close(fd) != 0 && errno != EINTR)
        Falhar(QStringLiteral("gravar"), FCaminho, errno);
}

QByteArray LerArquivo(const QString &origem, qint64 limite)
{
    TDescritorArquivo entrada(origem, O_RDONLY);
    QByteArray conteudo;
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    while (conteudo.size() < limite) {
        // Never asks beyond the limit: with 100000, the first read asks for 65536 bytes and, if
        // filled, the next for 34464.
        const qint64 lidos = entrada.Ler(bloco.data(), std::min<qint64>(bloco.size(), limite - conteudo.size()));
        if (lidos == 0)
            break;
        conteudo.append(bloco.constData(), lidos);
    }
    return conteudo;
}

void CriarPasta(const QString &pasta)
{
    // Creates one level only, so the parent must exist.
    if (::mkdir(QFile::encodeName(pasta).constData(), 0777) != 0 && errno != EEXIST)
        Falhar(QStringLiteral("criar a pasta"), pasta, errno);
}

void GravarArquivoDuravel(const QString &destino, const QByteArray &conteudo)
{
    TDescritorArquivo saida(destino, O_WRONLY | O_CREAT | O_TRUNC);
    saida.Escrever(conteudo.constData(), conteudo.size());
    saida.Sincronizar();
    saida.Fechar();
}

void CopiarArquivoDuravel(const QString &origem, const QString &destino)
{
    TDescritorArquivo entrada(origem, O_RDONLY);
    struct stat info;
    if (::fstat(entrada.Fd(), &info) != 0)
        Falhar(QStringLiteral("ler"), origem, errno);
    TDescritorArquivo saida(destino, O_WRONLY | O_CREAT | O_TRUNC, info.st_mode & 07777);
    // The mode given to open is trimmed by the umask and ignored when the destination already
    // exists; this sets it in both cases.
    if (::fchmod(saida.Fd(), info.st_mode & 07777) != 0)
        Falhar(QStringLiteral("criar"), destino, errno);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    while (const qint64 lidos = entrada.Ler(bloco.data(), bloco.size()))
        saida.Escrever(bloco.constData(), lidos);
    saida.Sincronizar();
    saida.Fechar();
}

void SincronizarArquivo(const QString &arquivo)
{
    SincronizarCaminho(arquivo, O_RDONLY);
}

void RenomearDuravel(const QString &novo, const QString &destino)
{
    if (::rename(QFile::encodeName(novo).constData(), QFile::encodeName(destino).constData()) != 0)
        Falhar(QStringLiteral("substituir"), destino, errno);
    SincronizarCaminho(QFileInfo(destino).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void SubstituirArquivo(const QString &novo, const QString &destino)
{
    SincronizarArquivo(novo);
    RenomearDuravel(novo, destino);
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
        // Device and inode identify the file whatever its name. The dot entries are skipped
        // because atoi would turn them into descriptor 0, and the listing's own descriptor is left
        // out.
        if (item->d_name[0] != '.' && fd != ::dirfd(pasta) && ::fstat(fd, &s) == 0 && s.st_dev == alvo.st_dev
            && s.st_ino == alvo.st_ino) {
            aberto = true;
            break;
        }
    }
    ::closedir(pasta);
    return aberto;
}
