#pragma once

#include "core/Agenda.h"

#include <QObject>

class QWidget;
class TEmpresa;
class TfHistorico;

// The history of appointments, from the menu or from the day's cancellation
// notice, and an appointment's record shown read-only. The history changes
// nothing, so the window needs no refresh afterwards; it has the book read
// the older days its period reaches.
class TControladorHistorico : public QObject {
    Q_OBJECT

public:
    TControladorHistorico(TAgenda &agenda, TEmpresa &empresa, QWidget *dono);

    // Only the shown day's cancellations when `somenteCanceladosDoDia`.
    void Abrir(bool somenteCanceladosDoDia);
    // Shows an appointment's record read-only; opened from the history, the
    // browsing keys step through the history's list.
    void ConsultarRegistro(int indice, TfHistorico *historico = nullptr);

private:
    TAgenda &FAgenda;
    TEmpresa &FEmpresa;
    QWidget *FDono;
};
