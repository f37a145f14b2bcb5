#include "app/DiscoLocal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Kernel file systems that reach another machine.
bool SistemaDeRede(const QString &tipo)
{
    static const QStringList tipos = {
        QStringLiteral("nfs"),  QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("9p"),  QStringLiteral("davfs"), QStringLiteral("ceph"),
        QStringLiteral("afs"),  QStringLiteral("ncpfs"), QStringLiteral("coda"),
    };
    return tipos.contains(tipo);
}

// FUSE mounts over the network: the known ones by name, and any other whose
// source is written as a remote address ("host:/path" or "//host/share").
bool FuseDeRede(const QString &tipo, const QString &dispositivo)
{
    static const QStringList subtipos = {
        QStringLiteral("sshfs"),  QStringLiteral("rclone"),   QStringLiteral("s3fs"),
        QStringLiteral("gcsfuse"), QStringLiteral("curlftpfs"), QStringLiteral("davfs"),
        QStringLiteral("glusterfs"), QStringLiteral("gvfsd-fuse"),
    };
    if (tipo != QStringLiteral("fuse") && !tipo.startsWith(QStringLiteral("fuse.")))
        return false;
    if (subtipos.contains(tipo.mid(5)))
        return true;
    return dispositivo.startsWith(QStringLiteral("//")) ||
           (!dispositivo.startsWith(QLatin1Char('/')) && dispositivo.contains(QLatin1Char(':')));
}

// /sys/class/block/<partition> links into the folder of its whole disk,
// which carries the "removable" flag; a whole disk carries it itself.
bool BlocoRemovivel(const QString &dispositivo)
{
    if (!dispositivo.startsWith(QStringLiteral("/dev/")))
        return false;
    const QString nome = QFileInfo(QFileInfo(dispositivo).canonicalFilePath()).fileName();
    if (nome.isEmpty())
        return false;
    const QString bloco = QFileInfo(QStringLiteral("/sys/class/block/") + nome).canonicalFilePath();
    if (bloco.isEmpty())
        return false;
    for (const QString &pasta : {bloco, QFileInfo(bloco).absolutePath()}) {
        QFile removivel(pasta + QStringLiteral("/removable"));
        if (removivel.open(QIODevice::ReadOnly))
            return removivel.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

bool DiscoLocalFixo(const TFatosDisco &fatos)
{
    const QString tipo = fatos.TipoSistemaArquivos.toLower();
    if (tipo.isEmpty() || fatos.Removivel)
        return false;
    return !SistemaDeRede(tipo) && !FuseDeRede(tipo, fatos.Dispositivo);
}

TFatosDisco LerFatosDisco(const QString &pasta)
{
    const QStorageInfo volume(pasta);
    TFatosDisco fatos;
    if (!volume.isValid())
        return fatos;
    fatos.TipoSistemaArquivos = QString::fromUtf8(volume.fileSystemType());
    fatos.Dispositivo = QString::fromUtf8(volume.device());
    fatos.Removivel = BlocoRemovivel(fatos.Dispositivo);
    return fatos;
}
