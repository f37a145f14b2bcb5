#pragma once

#include "app/Relator.h"
#include "core/Agenda.h"

#include <QObject>

class QAction;
class QMenu;
class QPoint;
class TEmpresa;

// Reminders by WhatsApp, the client's confirmation and calendar files: the
// reminders window from the Administrativo menu, and the context menu of a
// block of the grid (the reminder and the confirmation of a pending
// appointment, the calendar file of any).
class TControladorLembretes : public QObject {
    Q_OBJECT

public:
    TControladorLembretes(TAgenda &agenda, TEmpresa &empresa, TRelator relator, QObject *dono = nullptr);

    // The window lists the appointments of the professional of key
    // `profissional` only, as the grid's filter shows them, unless it is 0.
    void Abrir(qint32 profissional = 0);
    // Pops up the block's menu of the appointment at `indice`, at `posicao` on the screen.
    void MenuDoBloco(int indice, const QPoint &posicao);

signals:
    // A reminder's or a confirmation's mark changed: the grid's blocks show it.
    void Alterado();

private:
    QString MensagemLembrete(const TVisita &visita);
    // The client's answer, one click away: the four marks as a choice of one.
    void AcrescentarConfirmacao(QMenu *menu, int indice);
    // The block's "Enviar lembrete", past the register's consent as it stands then.
    void EnviarLembrete(const TVisita &visita, int indice);
    // Disables `itens` of the block's menu, the reason as their tip, when the
    // appointment's client refused reminders or the register cannot be read.
    static void BloquearSemConsentimento(const TVisita &visita, const QList<QAction *> &itens);

    TAgenda &FAgenda;
    TEmpresa &FEmpresa;
    TRelator FRelator;
};
