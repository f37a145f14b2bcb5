#include "storage/PastaDoMotor.h"

#include "core/CausaErro.h"
#include "core/ErroAgenda.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Recusar(const QString &pasta, const QString &motivo)
{
    throw ErroAgenda(QStringLiteral("A pasta %1, onde o Firebird guarda as travas da Agenda, %2.")
                         .arg(QDir::toNativeSeparators(pasta), motivo));
}

} // namespace

QString PrepararPastaDoMotor(const QString &pastaFirebird)
{
    const uid_t usuario = ::geteuid();
    const QString pasta = QDir(QDir(pastaFirebird).absolutePath()).filePath(QStringLiteral("travas-%1").arg(usuario));
    const QByteArray caminho = QFile::encodeName(pasta);
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST)
        Recusar(pasta, QStringLiteral("não pôde ser criada: %1").arg(CausaDoErro(errno)));
    // lstat: a link put in its place would take the engine's files elsewhere.
    struct stat estado {};
    if (::lstat(caminho.constData(), &estado) != 0)
        Recusar(pasta, QStringLiteral("não pôde ser lida: %1").arg(CausaDoErro(errno)));
    if (!S_ISDIR(estado.st_mode))
        Recusar(pasta, QStringLiteral("não é uma pasta; apague-a e abra a Agenda de novo"));
    if (estado.st_uid != usuario)
        Recusar(pasta, QStringLiteral("pertence a outro usuário do computador; apague-a e abra a Agenda de novo"));
    if ((estado.st_mode & 07777) != 0700 && ::chmod(caminho.constData(), 0700) != 0)
        Recusar(pasta, QStringLiteral("não pôde ficar reservada a este usuário: %1").arg(CausaDoErro(errno)));
    return pasta;
}

void UsarPastaDoMotor(const QString &pastaFirebird)
{
    const QByteArray pasta = QFile::encodeName(PrepararPastaDoMotor(pastaFirebird));
    // The engine's sorts that outgrow memory spill into the same folder.
    if (!qputenv("FIREBIRD_LOCK", pasta) || !qputenv("FIREBIRD_TMP", pasta))
        throw ErroAgenda(QStringLiteral("Não foi possível indicar ao Firebird a pasta %1: %2.")
                             .arg(QDir::toNativeSeparators(QFile::decodeName(pasta)), CausaDoErro(errno)));
}
