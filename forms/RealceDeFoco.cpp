#include "forms/RealceDeFoco.h"

#include "forms/CamposHelpers.h"

#include <QEvent>
#include <QWidget>

TRealceDeFoco::TRealceDeFoco(QObject *dono) : QObject(dono) {}

void TRealceDeFoco::Realcar(QWidget *campo)
{
    campo->installEventFilter(this);
}

bool TRealceDeFoco::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && objeto != FRealcado) {
        FRealcado = static_cast<QWidget *>(objeto);
        RealcarControle(FRealcado, FCorAnterior);
    } else if (evento->type() == QEvent::FocusOut && objeto == FRealcado) {
        RestaurarCorControle(FRealcado, FCorAnterior);
        FRealcado = nullptr;
    }
    // False lets the control handle its own focus event too.
    return false;
}
