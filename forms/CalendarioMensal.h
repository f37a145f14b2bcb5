#pragma once

#include "core/Calendario.h"
#include "core/GradeMes.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QStringList>

#include <functional>

class QDateEdit;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPainter;
class QToolButton;

// Month calendar at the left of the main window: a day bar, a month bar and
// a six-week grid with per-day counts, today and the selected day. It knows
// no appointments: its owner hands it the selected day and the dates to count
// (Atualizar) and hears of the user's choice through OnSelecionar.
class TfraCalendarioMensal : public QFrame
{
    Q_OBJECT

public:
    explicit TfraCalendarioMensal(QWidget *parent = nullptr);

    // Selects `data`, counts `datas` over its month and repaints; the shown
    // month changes only here.
    void Atualizar(const QDate &dia, const QList<QDate> &datas);
    // One line per waiting-list entry a day's free time fits, in order of
    // entry; the owner works them out, as the frame knows no appointments.
    using TEsperasDoDia = std::function<QStringList(const QDate &dia)>;
    void DefinirEsperas(TEsperasDoDia esperas) { FEsperas = std::move(esperas); }
    // The tooltip of the grid at `ponto`: the holiday of the day under it,
    // then the waiting-list entries that fit it.
    QString DicaEm(const QPoint &ponto) const;

    QDate DataSelecionada() const { return FData; }
    const TResumoMes &Resumo() const { return FResumo; }
    const TGradeMes &Geometria() const { return FGeometria; }

signals:
    // The user picked a day, already in DataSelecionada. The handler is
    // expected to call Atualizar; without one the frame does it, with no counts.
    void OnSelecionar();

private:
    class TGrade;

    void SelecionarData(const QDate &dia);
    void AlterarData(const QDate &dia);
    void NavegarDia(int passo);
    void Navegar(int meses);
    void Redimensionar();

    // The grid's events and painting.
    void grdMesDrawCell(QPainter &pintor, int linha, int coluna, const QRect &celula);
    void grdMesMouseDown(const QMouseEvent *evento);
    bool grdMesKeyDown(const QKeyEvent *tecla);

    QDate FData;
    TEsperasDoDia FEsperas;
    bool FAtualizando = false;
    TResumoMes FResumo{};
    TGradeMes FGeometria;

    QToolButton *btnDiaAnterior = nullptr;
    QDateEdit *dtpDia = nullptr;
    QToolButton *btnDiaProximo = nullptr;
    QToolButton *btnHoje = nullptr;
    QToolButton *btnAnterior = nullptr;
    QLabel *lblMes = nullptr;
    QToolButton *btnProximo = nullptr;
    TGrade *grdMes = nullptr;
};
