#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

// Lights the field that holds the keyboard focus in the palette's
// tooltip-background colour and gives it its own colour back when the focus
// leaves. A window being activated hands the focus in to the same field a
// second time; that repeat is ignored, so the field's own colour is never
// replaced by the highlight.
class TRealceDeFoco : public QObject {
public:
    explicit TRealceDeFoco(QObject *dono);

    // Lights `campo` whenever it has the focus.
    void Realcar(QWidget *campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QWidget> FRealcado;
    QColor FCorAnterior; // the lit field's colour before it took the focus
};
