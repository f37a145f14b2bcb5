#pragma once

#include "core/PainelNegocio.h"
#include "core/Profissional.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QChartView;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// Makes the book hold every appointment from `desde` on, fetching older days
// from the store, and gives the book's appointments; may throw when the
// store cannot be read.
using TVisitasDesde = std::function<const TVisitas &(const QDate &desde)>;

// "Painel do negócio": the figures of a chosen month and the 12 before it,
// each as a chart with its numbers in a table beside it, which "Exportar
// CSV" writes as shown. It reads the book and changes nothing; the caller
// creates it, calls Preparar, shows it modally and destroys it.
class TfPainelNegocio : public QDialog
{
    Q_OBJECT

public:
    explicit TfPainelNegocio(QWidget *dono);
    ~TfPainelNegocio() override;

    // Shows the panel of the month of `Mes`; `Visitas` is asked for the book
    // from the panel's first day on, again when another month is chosen.
    void Preparar(TVisitasDesde Visitas, const QDate &Mes);

    // With more than one active professional among `Profissionais`, the tab
    // "Por profissional": each one's revenue, appointments and busy hours.
    // Called before Preparar.
    void DefinirProfissionais(TProfissionais Profissionais);

    const TPainelNegocio &Painel() const { return FPainel; }

private:
    // One tab: a chart, its table and the table's export.
    struct TAba;

    void Montar();
    void Exportar(int aba);

    void MontarProfissionais(const QPalette &paleta);

    TVisitasDesde FVisitas;
    TProfissionais FProfissionais;
    TPainelNegocio FPainel;
    bool FPreparando = false;

    QDateEdit *dtpMes;
    QLabel *lblPeriodo;
    QLabel *lblSemValor;
    QTabWidget *tabGraficos;
    QPushButton *btnFechar;
    std::vector<std::unique_ptr<TAba>> FAbas;
};
