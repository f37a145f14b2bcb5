#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of each page of a PDF file as pdftotext (poppler-utils) reads it
// back, blanks runs collapsed to one; empty when the file cannot be read.
inline QStringList PaginasPdf(const QString &arquivo)
{
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!leitor.waitForFinished(30000) || leitor.exitCode() != 0)
        return {};
    QStringList paginas = QString::fromUtf8(leitor.readAllStandardOutput()).split(u'\f');
    paginas.removeLast(); // after the last page's form feed
    for (QString &pagina : paginas) {
        QStringList linhas;
        for (const QString &linha : pagina.split(u'\n'))
            if (!linha.trimmed().isEmpty())
                linhas << linha.simplified();
        pagina = linhas.join(u'\n');
    }
    return paginas;
}
