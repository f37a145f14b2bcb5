#include "ArquivoDuravel.h"

#include "CausaErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Falhar(const QString &acao, const QString &arquivo, int erro)
{
    throw ErroArquivo(
        QStringLiteral("Não foi possível %1 %2: %3.").arg(acao, QDir::toNativeSeparators(arquivo), CausaDoErro(erro)),
        erro);
}

// An open descriptor, closed on the way out; Fechar() checks the close, which
// on some file systems is where a delayed write error shows.
class TDescritor {
public:
    TDescritor(const QString &caminho, int modo, mode_t permissoes = 0666)
        : FCaminho(caminho), FFd(::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC, permissoes))
    {
        if (FFd < 0)
            Falhar(modo & (O_WRONLY | O_RDWR) ? QStringLiteral("criar") : QStringLiteral("abrir"), caminho, errno);
    }
    ~TDescritor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescritor(const TDescritor &) = delete;
    TDescritor &operator=(const TDescritor &) = delete;

    int Fd() const { return FFd; }

    void Escrever(const char *dados, qint64 tamanho)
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

    void Sincronizar()
    {
        if (::fsync(FFd) != 0)
            Falhar(QStringLiteral("gravar no disco"), FCaminho, errno);
    }

    void Fechar()
    {
        const int fd = std::exchange(FFd, -1);
        if (::close(fd) != 0 && errno != EINTR)
            Falhar(QStringLiteral("gravar"), FCaminho, errno);
    }

private:
    QString FCaminho;
    int FFd;
};

void SincronizarCaminho(const QString &caminho, int modo)
{
    TDescritor arquivo(caminho, modo);
    arquivo.Sincronizar();
}

} // namespace

void GravarArquivoDuravel(const QString &destino, const QByteArray &conteudo)
{
    TDescritor saida(destino, O_WRONLY | O_CREAT | O_TRUNC);
    saida.Escrever(conteudo.constData(), conteudo.size());
    saida.Sincronizar();
    saida.Fechar();
}

void CopiarArquivoDuravel(const QString &origem, const QString &destino)
{
    TDescritor entrada(origem, O_RDONLY);
    struct stat info;
    if (::fstat(entrada.Fd(), &info) != 0)
        Falhar(QStringLiteral("ler"), origem, errno);
    TDescritor saida(destino, O_WRONLY | O_CREAT | O_TRUNC, info.st_mode & 07777);
    if (::fchmod(saida.Fd(), info.st_mode & 07777) != 0)
        Falhar(QStringLiteral("criar"), destino, errno);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    while (true) {
        const ssize_t lidos = ::read(entrada.Fd(), bloco.data(), size_t(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0)
            Falhar(QStringLiteral("ler"), origem, errno);
        if (lidos == 0)
            break;
        saida.Escrever(bloco.constData(), lidos);
    }
    saida.Sincronizar();
    saida.Fechar();
}

void SubstituirArquivo(const QString &novo, const QString &destino)
{
    SincronizarCaminho(novo, O_RDONLY);
    if (::rename(QFile::encodeName(novo).constData(), QFile::encodeName(destino).constData()) != 0)
        Falhar(QStringLiteral("substituir"), destino, errno);
    SincronizarCaminho(QFileInfo(destino).absolutePath(), O_RDONLY | O_DIRECTORY);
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
        if (item->d_name[0] != '.' && fd != ::dirfd(pasta) && ::fstat(fd, &s) == 0 && s.st_dev == alvo.st_dev
            && s.st_ino == alvo.st_ino) {
            aberto = true;
            break;
        }
    }
    ::closedir(pasta);
    return aberto;
}
