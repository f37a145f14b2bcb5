#pragma once

#include "core/AgendaRegras.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// Lets the user pick the appointment an action works on, among those of the
// shown day that may still be changed. The caller adds the entries in the
// order of the day, then Escolher shows the dialog.
class TSelecaoAgendamentoForm : public QDialog {
    Q_OBJECT

public:
    // `acao` ("Editar", "Remarcar", "Concluir", "Cancelar") captions the
    // dialog and the button that goes on; `imagem` is the action's image in
    // the tool bar (TImagemAcao); `dia` is the day the entries belong to.
    TSelecaoAgendamentoForm(QWidget *dono, const QString &acao, int imagem, const QDate &dia);

    // Adds the entry "HH:MM · client · service" for the appointment at `indice`.
    void Adicionar(int indice, const TVisita &visita);

    // A line under the list on what it leaves out.
    void Observar(const QString &observacao);

    // Shows the dialog with the entry of the appointment `selecionada`
    // chosen, or none when it has no entry. Gives the index of the chosen
    // appointment, or -1 when the user went back.
    int Escolher(int selecionada);

    QListWidget *Opcoes;
    QPushButton *Continuar;

private:
    // Going on needs a chosen entry.
    void AtualizarAcao();
    // A double click goes on only on the chosen entry itself.
    void ConfirmarOpcao(QListWidgetItem *item);
};
