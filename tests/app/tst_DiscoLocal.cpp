#include "app/DiscoLocal.h"

#include <QtTest>

class tst_DiscoLocal : public QObject {
    Q_OBJECT

private slots:
    void DiscoLocalFixo_data();
    void DiscoLocalFixo();
    void PastaDoTesteEmDiscoLocal();
};

void tst_DiscoLocal::DiscoLocalFixo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("dispositivo");
    QTest::addColumn<bool>("removivel");
    QTest::addColumn<bool>("local");

    QTest::newRow("ext4") << "ext4" << "/dev/sda2" << false << true;
    QTest::newRow("xfs em LVM") << "xfs" << "/dev/mapper/vg-home" << false << true;
    QTest::newRow("btrfs em NVMe") << "btrfs" << "/dev/nvme0n1p3" << false << true;
    // The device names of tmpfs and overlay are not paths under /dev, yet both count as local.
    QTest::newRow("tmpfs") << "tmpfs" << "tmpfs" << false << true;
    QTest::newRow("overlay de contêiner") << "overlay" << "overlay" << false << true;
    // FUSE alone does not rule a disk out: fuseblk on a /dev device passes, unlike the fuse.* rows
    // below.
    QTest::newRow("NTFS local via FUSE") << "fuseblk" << "/dev/sdb1" << false << true;

    QTest::newRow("pendrive") << "vfat" << "/dev/sdc1" << true << false;
    // The removable flag outweighs the type: ext4 passes in the first row and fails here.
    QTest::newRow("ext4 removível") << "ext4" << "/dev/sdd" << true << false;

    QTest::newRow("nfs") << "nfs" << "servidor:/export/agenda" << false << false;
    QTest::newRow("nfs4") << "nfs4" << "servidor:/agenda" << false << false;
    QTest::newRow("cifs") << "cifs" << "//servidor/agenda" << false << false;
    QTest::newRow("smb3") << "smb3" << "//servidor/agenda" << false << false;
    QTest::newRow("smbfs") << "smbfs" << "//servidor/agenda" << false << false;
    QTest::newRow("sshfs") << "fuse.sshfs" << "ana@servidor:/home/ana" << false << false;
    QTest::newRow("rclone") << "fuse.rclone" << "nuvem:" << false << false;
    QTest::newRow("FUSE com origem remota") << "fuse.outro" << "servidor:/dados" << false << false;
    // "hostshare" has neither host separator nor slashes, so the type has to give this one away.
    QTest::newRow("9p") << "9p" << "hostshare" << false << false;
    QTest::newRow("davfs") << "davfs" << "https://servidor/dav" << false << false;
    QTest::newRow("tipo em maiúsculas") << "NFS4" << "servidor:/agenda" << false << false;
    // A disk about which nothing is known is refused.
    QTest::newRow("nada informado") << "" << "" << false << false;
}

void tst_DiscoLocal::DiscoLocalFixo()
{
    QFETCH(QString, tipo);
    QFETCH(QString, dispositivo);
    QFETCH(bool, removivel);
    QFETCH(bool, local);

    // The leading :: reaches the function under test; without it the name would mean this test
    // method.
    QCOMPARE(::DiscoLocalFixo(TFatosDisco{tipo, dispositivo, removivel}), local);
}

// The reader must accept the disk the build runs on, or no test of the
// start-up could pass.
void tst_DiscoLocal::PastaDoTesteEmDiscoLocal()
{
    const TFatosDisco fatos = LerFatosDisco(QCoreApplication::applicationDirPath());
    // An empty type would mean that the reader found nothing, so it is reported apart from a
    // refusal by the rule.
    QVERIFY(!fatos.TipoSistemaArquivos.isEmpty());
    QVERIFY2(::DiscoLocalFixo(fatos), qPrintable(fatos.TipoSistemaArquivos + QLatin1Char(' ') + fatos.Dispositivo));
}

QTEST_MAIN(tst_DiscoLocal)
#include "tst_DiscoLocal.moc"
