#pragma once

#include "AgendaRegras.h"
#include "ExportacaoCalendario.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// Opens one appointment for consultation, given its index in the array the
// history was prepared with.
using TConsultarAtendimento = std::function<void(int Indice)>;

// The appointments of a period, newest day first, filtered by client name,
// period and state. It reads a copy of the appointments and changes nothing;
// the caller creates it, calls Preparar, shows it modally and destroys it.
class TfHistorico : public QDialog
{
    Q_OBJECT

public:
    explicit TfHistorico(QWidget *dono);

    // Lists `Visitas` up to `Data`: the 30 days before it in every state, or
    // only that day's cancelled ones. `Consultar` may be empty. The calendar
    // file places appointments at the premises at `EnderecoEmpresa`.
    void Preparar(const TVisitas &Visitas, const QDate &Data, TConsultarAtendimento Consultar,
                  bool SomenteCanceladosDoDia, TEnderecoEmpresa EnderecoEmpresa = {});

    // Moves the selection `Passo` items, staying within the first and the
    // last, and gives the newly selected appointment's index; -1 when nothing
    // was selected.
    int MoverSelecao(int Passo);

private:
    class TModelo;

    void Filtrar();
    void SelecionarItem();
    void AbrirAtendimento();
    // "Exportar para calendário (.ics)": the listed rows, in the listing's order.
    void ExportarListados();
    // Index in FVisitas of the selected item, or -1.
    int IndiceSelecionado() const;

    TVisitas FVisitas;
    TConsultarAtendimento FConsultar;
    TEnderecoEmpresa FEnderecoEmpresa;
    bool FPreparando = false;
    // Upper-cased client names, made once, so that typing in the search is quick.
    QStringList FClientes;

    TModelo *FModelo;
    QLineEdit *edtBusca;
    QDateEdit *dtpDesde;
    QDateEdit *dtpAte;
    QComboBox *cboSituacao;
    QTreeView *lstAtendimentos;
    QLabel *lblResultado;
    QPushButton *btnExportar;
    QPushButton *btnAbrir;
    QPushButton *btnFechar;
};
