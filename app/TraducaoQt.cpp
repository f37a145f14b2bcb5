#include "TraducaoQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

void InstalarTraducaoQt(QCoreApplication &aplicacao)
{
    auto *traducao = new QTranslator(&aplicacao);
    const QString nome = QStringLiteral("qtbase_pt_BR");
    if (traducao->load(nome, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")))
        || traducao->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
    else
        delete traducao;
}
