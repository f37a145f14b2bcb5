#pragma once

#include "core/AgendaRegras.h"
#include "core/FiltroHistorico.h"
#include "core/Profissional.h"
#include "forms/ExportacaoCalendario.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// Opens one appointment for consultation, given its index in the book's
// array (as TAbrangerHistorico gives it).
using TConsultarAtendimento = std::function<void(int Indice)>;

// Makes the book hold every appointment from `desde` on (every one when `desde` is null), fetching older
// days from the store, and gives the book's appointments; older ones are appended, so indexes stay valid.
using TAbrangerHistorico = std::function<const TVisitas &(const QDate &desde)>;

// The appointments of a period, newest day first, filtered by client name,
// period and state. It reads a copy of the appointments and changes nothing;
// the caller creates it, calls Preparar, shows it modally and destroys it.
class TfHistorico : public QDialog
{
    Q_OBJECT

public:
    explicit TfHistorico(QWidget *dono);

    // Lists the book's appointments up to `Data`: the 30 days before it in
    // every state, or only that day's cancelled ones. `Abranger` is asked for
    // the book from the first from-date on, and again whenever the from-date
    // goes back further. `Consultar` may be empty. The calendar file places
    // appointments at the premises at `EnderecoEmpresa`, and writes each
    // series of `Series` whole, as one repeating event.
    void Preparar(TAbrangerHistorico Abranger, const QDate &Data, TConsultarAtendimento Consultar,
                  bool SomenteCanceladosDoDia, TEnderecoEmpresa EnderecoEmpresa = {}, TSeriesDaAgenda Series = {});

    // With more than one active professional among `Profissionais`, a
    // "Profissional" filter (everyone's, or one active professional's) and
    // the column of who serves each appointment, in the listing and its CSV.
    // Called before Preparar.
    void DefinirProfissionais(TProfissionais Profissionais);

    // With several desks on one book, each row's hint says who booked the
    // appointment and who last changed it, and when.
    void MostrarAutoria(bool Mostrar);

    // Moves the selection `Passo` items, staying within the first and the
    // last, and gives the newly selected appointment's index; -1 when nothing
    // was selected.
    int MoverSelecao(int Passo);

private:
    class TModelo;

    void Filtrar();
    // Asks the book for the days from `desde` on unless it was asked for them
    // already, and takes its appointments when there are more of them.
    void Abranger(const QDate &desde);
    void SelecionarItem();
    void AbrirAtendimento();
    // "Exportar para calendário (.ics)": the listed rows, in the listing's
    // order, with every occurrence of their series.
    void ExportarListados();
    // "Exportar CSV": the listed rows, in the listing's order and columns.
    void ExportarCsv();
    // "atendimentos-2026-02-13-a-2026-03-15" and `extensao`, of the filter's period.
    QString NomeDoPeriodo(const QString &extensao) const;
    // Index in FVisitas of the selected item, or -1.
    int IndiceSelecionado() const;

    TVisitas FVisitas;
    TProfissionais FProfissionais;
    TAbrangerHistorico FAbranger;
    // The earliest from-date the book was asked for; null once it was asked
    // for every day, empty before it was asked at all.
    std::optional<QDate> FAbrangidoDesde;
    TConsultarAtendimento FConsultar;
    TEnderecoEmpresa FEnderecoEmpresa;
    TSeriesDaAgenda FSeries;
    bool FPreparando = false;
    // The listing order of FVisitas, made again only when the book grows.
    TOrdemHistorico FOrdem;

    TModelo *FModelo;
    QLineEdit *edtBusca;
    QDateEdit *dtpDesde;
    QDateEdit *dtpAte;
    QComboBox *cboSituacao;
    QLabel *lblProfissional;
    QComboBox *cboProfissional;
    QTreeView *lstAtendimentos;
    QLabel *lblResultado;
    QPushButton *btnExportar;
    QPushButton *btnExportarCsv;
    QPushButton *btnAbrir;
    QPushButton *btnFechar;
};
