#pragma once

#include <QObject>
#include <QString>

// A child of a window found by its object name. A missing child stops the
// run with its name: the test reached for a control the window no longer has.
template <typename T>
T *Filho(const QObject *janela, const char *nome)
{
    T *filho = janela->findChild<T *>(QLatin1String(nome));
    if (!filho)
        qFatal("%s não encontrado", nome);
    return filho;
}
