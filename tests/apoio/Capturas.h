#pragma once

// Pictures of windows for a person to look at: written only when the
// variable QUADRIVO_CAPTURAS names a folder, never checked by the tests.

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

inline void Capturar(const QImage &imagem, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("QUADRIVO_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

inline void Capturar(QWidget &janela, const QString &nome)
{
    if (!qEnvironmentVariableIsEmpty("QUADRIVO_CAPTURAS"))
        Capturar(janela.grab().toImage(), nome);
}
