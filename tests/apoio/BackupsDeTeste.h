#pragma once

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTest>

// The backups below `pasta`, those being written too.
inline QStringList BackupsEm(const QString &pasta)
{
    QStringList achados;
    QDirIterator it(pasta, {QStringLiteral("*.fbk"), QStringLiteral("*.tmp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        achados << it.next();
    return achados;
}

// Occupies a folder's place with a plain file, so nothing can be made there.
inline void OcuparPasta(const QString &caminho)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
}
