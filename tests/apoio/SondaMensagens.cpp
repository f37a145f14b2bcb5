// A probe that a test loads into the real program through Qt's
// QT_QPA_GENERIC_PLUGINS variable. It appends to the file
// QUADRIVO_SONDA_RELATO one line "caixa <text>" for every message box it
// finds (line breaks written as "\n") and answers it with its default
// button, and one line "janela" once the main window shows; then, when
// QUADRIVO_SONDA_ACAO names one of the main window's actions, it triggers it.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtGui/qgenericplugin.h>

namespace {

void Relatar(const QString &linha)
{
    QFile relato(qEnvironmentVariable("QUADRIVO_SONDA_RELATO"));
    if (relato.open(QIODevice::Append | QIODevice::Text))
        relato.write((linha + u'\n').toUtf8());
}

void Observar(bool &janelaVista)
{
    for (QWidget *topo : QApplication::topLevelWidgets()) {
        if (auto *caixa = qobject_cast<QMessageBox *>(topo); caixa && caixa->isVisible()) {
            Relatar(QStringLiteral("caixa ") + QString(caixa->text()).replace(u'\n', QStringLiteral("\\n")));
            if (QPushButton *padrao = caixa->defaultButton())
                padrao->click();
            else
                caixa->reject();
        } else if (!janelaVista && topo->objectName() == QStringLiteral("TfPrincipal") && topo->isVisible()) {
            janelaVista = true;
            Relatar(QStringLiteral("janela"));
            const QString acao = qEnvironmentVariable("QUADRIVO_SONDA_ACAO");
            if (auto *item = acao.isEmpty() ? nullptr : topo->findChild<QAction *>(acao))
                QTimer::singleShot(0, item, &QAction::trigger);
        }
    }
}

} // namespace

class TSondaMensagens : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SondaMensagens.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *relogio = new QTimer;
        auto janelaVista = std::make_shared<bool>(false);
        QObject::connect(relogio, &QTimer::timeout, relogio, [janelaVista] { Observar(*janelaVista); });
        relogio->start(50);
        return relogio;
    }
};

#include "SondaMensagens.moc"
