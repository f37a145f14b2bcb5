#pragma once

#include "core/Agenda.h"
#include "core/ConferenciaSerie.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// "Repetir atendimento": turns a new appointment into a series. Every date
// of the rule is listed and checked against the book as a single booking
// would be, again whenever the rule changes; the user skips occurrences or
// moves one to the nearest free time of its day. Stores nothing: after an
// accepted close Pedido() holds the series and the occurrences chosen.
//
// Use: construct, Preparar, exec.
class TfRepeticao : public QDialog {
    Q_OBJECT

public:
    explicit TfRepeticao(QWidget *dono);

    // `modelo` is the appointment repeated: its day is the series' first,
    // and its time and length every occurrence's. The book outlives the dialog.
    void Preparar(const TAgenda &agenda, const TDisponibilidade &d, const TVisita &modelo);

    // The series and the chosen occurrences, with their numbers among the
    // rule's dates and their times; valid after an accepted close.
    const TPedidoSerie &Pedido() const { return FPedido; }

private:
    TRegraRepeticao Regra() const;
    TPosicoesDoDia PosicoesDoDia() const;
    // Lists the rule's dates again, each checked afresh: skips and moves are lost.
    void Conferir();
    void MostrarOcorrencia(QTreeWidgetItem *linha, const TOcorrencia &ocorrencia, bool escolhida);
    void AtualizarControles();
    void ManterUmDia(QCheckBox *dia);
    void Contar();
    void Mover();
    void Agendar();

    const TAgenda *FAgenda = nullptr;
    TDisponibilidade FDisponibilidade;
    TVisita FModelo;
    TDatasSerie FDatas;
    QList<TOcorrencia> FOcorrencias; // in list order
    TPedidoSerie FPedido;
    bool FPreparando = false;

    QLabel *lblModelo;
    QButtonGroup *grpFrequencia;
    QRadioButton *rbSemanal;
    QRadioButton *rbDiaria;
    QRadioButton *rbMensal;
    QSpinBox *spnIntervalo;
    QLabel *lblUnidade;
    QLabel *lblDias;
    QCheckBox *chkDia[8]; // index 1 (Monday) .. 7 (Sunday)
    QRadioButton *rbVezes;
    QSpinBox *spnVezes;
    QRadioButton *rbAte;
    QDateEdit *dtpAte;
    QLabel *lblResumo;
    QLabel *lblAviso;
    QTreeWidget *lstOcorrencias;
    QPushButton *btnMover;
    QPushButton *btnAgendar;
    QPushButton *btnCancelar;
};
