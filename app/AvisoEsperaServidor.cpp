#include "app/AvisoEsperaServidor.h"

#include "storage/EsperaServidor.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace {

QStatusBar *BarraPrincipal()
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(janela); principal && principal->isVisible())
            return principal->statusBar();
    return nullptr;
}

void Avisar(bool demorando)
{
    QStatusBar *barra = BarraPrincipal();
    if (!barra)
        return;
    const QString texto = QString::fromUtf16(TextoAguardandoServidor);
    if (demorando)
        barra->showMessage(texto);
    else if (barra->currentMessage() == texto)
        barra->clearMessage();
}

} // namespace

void InstalarEsperaServidor()
{
    EsperaServidor::Instalar(Avisar);
}
