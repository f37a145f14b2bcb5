#include "app/TraducaoQt.h"

#include "core/Localidade.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt 6 moved the file icon provider's texts (the "Folder" of the pickers'
// type column, "Drive", "%1 File") into a context of their own, which the
// Portuguese catalogue of Qt 6.4 does not have yet; the same texts stand
// translated under the file dialog's context, where Qt 5 kept them.
class TTraducaoProvedorIcones : public QTranslator {
public:
    TTraducaoProvedorIcones(const QTranslator &base, QObject *dono) : QTranslator(dono), FBase(base) {}

    QString translate(const char *contexto, const char *origem, const char *, int n) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        return FBase.translate("QFileDialog", origem, nullptr, n);
    }

    bool isEmpty() const override { return false; }

private:
    const QTranslator &FBase;
};

} // namespace

void InstalarTraducaoQt(QCoreApplication &aplicacao)
{
    QLocale::setDefault(LocalidadeBrasil());
    auto *traducao = new QTranslator(&aplicacao);
    const QString nome = QStringLiteral("qtbase_pt_BR");
    if (!traducao->load(nome, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")))
        && !traducao->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return;
    }
    QCoreApplication::installTranslator(traducao);
    QCoreApplication::installTranslator(new TTraducaoProvedorIcones(*traducao, &aplicacao));
}
