#include "app/TravaArquivo.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TTravaArquivo::TTravaArquivo(QString caminho) : FCaminho(std::move(caminho)) {}

TTravaArquivo::~TTravaArquivo()
{
    Liberar();
}

TEstadoTrava TTravaArquivo::Assumir()
{
    if (Assumida())
        return etAssumida;
    const QByteArray nome = QFile::encodeName(FCaminho);
    for (;;) {
        // Close-on-exec: a child such as the backup utility must not keep the
        // lock alive after this process ends. Writable by the group, as the
        // database is, so that a user sharing it finds the lock taken rather
        // than forbidden.
        const int descritor = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
        if (descritor < 0) {
            FErro = errno;
            return etFalhou;
        }
        if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
            FErro = errno;
            ::close(descritor);
            return FErro == EWOULDBLOCK ? etEmUso : etFalhou;
        }
        // The holder removes the file before unlocking: a lock taken on a
        // file that no longer has this name guards nothing, so try again.
        struct stat aberto, nomeado;
        if (::fstat(descritor, &aberto) == 0 && ::stat(nome.constData(), &nomeado) == 0 &&
            aberto.st_dev == nomeado.st_dev && aberto.st_ino == nomeado.st_ino) {
            FDescritor = descritor;
            return etAssumida;
        }
        ::close(descritor);
    }
}

void TTravaArquivo::Liberar()
{
    if (!Assumida())
        return;
    ::unlink(QFile::encodeName(FCaminho).constData());
    ::close(FDescritor);
    FDescritor = -1;
}
