// A probe that a test loads into the real program through Qt's
// QT_QPA_GENERIC_PLUGINS variable. Once the main window shows, it appends
// one line to the file QUADRIVO_SONDA_RELATO: the checked appearance item,
// the window colour of the style in use and the process id. Then it chooses
// the item QUADRIVO_SONDA_ESCOLHA from the real appearance menu, or, when
// that item is already the checked one, closes the main window.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QtGui/qgenericplugin.h>

namespace {

QList<QAction *> ItensAparencia(const QWidget *janela)
{
    for (QMenu *menu : janela->findChildren<QMenu *>())
        if (menu->title() == QStringLiteral("Layout (Aparência)"))
            return menu->actions();
    return {};
}

// True once the main window was found and handled.
bool Observar()
{
    QMainWindow *janela = nullptr;
    for (QWidget *topo : QApplication::topLevelWidgets())
        if (topo->objectName() == QStringLiteral("TfPrincipal") && topo->isVisible())
            janela = qobject_cast<QMainWindow *>(topo);
    if (!janela)
        return false;

    const QString escolha = qEnvironmentVariable("QUADRIVO_SONDA_ESCOLHA");
    QString marcado;
    QAction *escolhido = nullptr;
    for (QAction *item : ItensAparencia(janela)) {
        if (item->isChecked())
            marcado = item->text();
        if (item->text() == escolha)
            escolhido = item;
    }
    QFile relato(qEnvironmentVariable("QUADRIVO_SONDA_RELATO"));
    if (relato.open(QIODevice::Append | QIODevice::Text)) {
        relato.write(QStringLiteral("%1;%2;%3\n")
                         .arg(marcado, QApplication::palette().color(QPalette::Window).name())
                         .arg(QCoreApplication::applicationPid())
                         .toUtf8());
        relato.close();
    }
    if (escolhido && marcado != escolha)
        escolhido->trigger();
    else
        janela->close();
    return true;
}

} // namespace

class TSondaAparencia : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SondaAparencia.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *relogio = new QTimer;
        QObject::connect(relogio, &QTimer::timeout, relogio, [relogio] {
            if (Observar())
                relogio->stop();
        });
        relogio->start(100);
        return relogio;
    }
};

#include "SondaAparencia.moc"
