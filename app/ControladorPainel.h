#pragma once

#include "core/Agenda.h"

#include <QObject>

class QWidget;

// The business panel from the Administrativo menu: the book is read back to
// the panel's first month before the figures are made. The panel changes
// nothing; the older days it reaches stay in the book, appended, as the
// history leaves them.
class TControladorPainel : public QObject {
    Q_OBJECT

public:
    TControladorPainel(TAgenda &agenda, QWidget *dono);

    void Abrir();

private:
    TAgenda &FAgenda;
    QWidget *FDono;
};
