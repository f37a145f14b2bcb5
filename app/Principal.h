#pragma once

#include "app/Empresa.h"
#include "app/Relator.h"
#include "atualizacao/ControladorAtualizacao.h"
#include "core/Agenda.h"
#include "core/EstadoLigacao.h"
#include "storage/PrimeiraTela.h"

#include <QMainWindow>
#include <QString>
#include <utility>

class QAction;
class QComboBox;
class QHBoxLayout;
class TColunasGrade;
class QLabel;
class QPainter;
class QScrollArea;
class TBarraAtualizacao;
class TCaixaPintura;
class TControladorAtendimentos;
class TControladorBackup;
class TControladorCadastros;
class TControladorConfiguracao;
class TControladorHistorico;
class TControladorLembretes;
class TControladorLigacao;
class TControladorListaEspera;
class TControladorPainel;
class TControladorPrivacidade;
class TListaDia;
class TRotuloElidido;
class TfraCalendarioMensal;
enum class TItemRestrito;

// The main window over the appointment book (TAgenda): it lists the shown
// day in the hidden day list and paints it on the day grid beside the month
// calendar. Each feature's flow lives in its controller (app/Controlador*);
// the window keeps the widgets, builds the menus and the tool bar, connects
// their actions to the controllers and shows what the controllers signal.
// The book's state (appointments, working hours, shown day and its value) is
// read through Agenda().
class TfPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    // Reads the settings and the appointments and shows today; a failed read
    // is passed on to the start-up.
    // `primeiraTela`, when Lendo(), brings the book's first days already
    // being read; otherwise the window reads them itself.
    explicit TfPrincipal(QWidget *parent = nullptr, TPrimeiraTela primeiraTela = {});
    ~TfPrincipal() override;

    // Works the shown day out again and rebuilds the widgets from it.
    void Atualizar();
    // Index of the appointment of the selected row, or -1.
    int Selecionada() const;
    // Stores whatever changed in the book; reports a failure and answers false.
    bool Gravar();

    const TAgenda &Agenda() const { return FAgenda; }

    // Makes the update controller for `ambiente` (which reads the channel
    // and, when updating is allowed, checks once a moment later). The
    // constructor does it for the installed program.
    void PrepararAtualizador(const TAmbienteAtualizacao &ambiente);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    // Construction (Principal.cpp): the controllers, the content, the status bar.
    void CriarControladores();
    void CriarConteudo();
    void CriarBarraStatus();
    // Menus and tool bar (PrincipalMenus.cpp), each item connected to its
    // controller; the items the login may not use are disabled in one place.
    void CriarMenus();
    void CriarBarraFerramentas();
    void AplicarPermissoes(const QList<std::pair<TItemRestrito, QAction *>> &itens);

    // Rebuilds the widgets from the shown day's value as it stands.
    void ExibirDia();
    void AtualizarCancelamentos();
    void AtualizarCalendario();
    // After a stored change: shows the book's day and selects the appointment.
    void MostrarAtendimento(int indice);
    // The server and the state of its live link in the status bar.
    void ExibirLigacao(TEstadoLigacao estado);
    // Asks the user to wait when a backup or an update still runs, and then
    // answers true: the program must not end yet.
    bool AguardarTrabalhos();

    // Day grid (PrincipalGrade.cpp).
    void AtualizarGrade();
    // The "Profissional" filter above the grid, shown only when more than one
    // professional is active, and the grid's columns under it.
    void CriarFiltroProfissional(QWidget *dono, QHBoxLayout *layout);
    void ListarFiltroProfissional();
    TColunasGrade ColunasDaGradeAtual() const;
    void PintarGrade(QPainter &pintor);
    void ClicarGrade(Qt::MouseButton botao, const QPoint &ponto);
    void MoverNaGrade(const QPoint &ponto);
    // Row of the day list under the point of the grid, or -1.
    int ItemNaGrade(const QPoint &ponto) const;

    // Every appointment, the working hours, the shown day and its value.
    TAgenda FAgenda;
    // The company data of the listing, the reminders, the calendar files and
    // the "Dados da empresa" dialog.
    TEmpresa FEmpresa;
    // Tells what the book's operations could not do; a refusal because
    // another desk changed the book first reads it again.
    TRelator FRelator;

    TControladorAtendimentos *FAtendimentos = nullptr;
    TControladorListaEspera *FListaEspera = nullptr;
    TControladorLembretes *FLembretes = nullptr;
    TControladorCadastros *FCadastros = nullptr;
    TControladorConfiguracao *FConfiguracao = nullptr;
    TControladorBackup *FBackup = nullptr;
    TControladorHistorico *FHistorico = nullptr;
    TControladorPrivacidade *FPrivacidade = nullptr;
    TControladorPainel *FPainel = nullptr;
    TControladorLigacao *FLigacao = nullptr;
    TControladorAtualizacao *FAtualizacao = nullptr;

    TListaDia *Lista = nullptr;
    TBarraAtualizacao *pnlAtualizacao = nullptr;
    TfraCalendarioMensal *fraCalendario = nullptr;
    QWidget *pnlCancelamentosDia = nullptr;
    QLabel *lblCanceladosDia = nullptr;
    QLabel *lblDataCancelamentos = nullptr;
    QLabel *lblFeriado = nullptr; // "Feriado nacional: <nome>" for the shown day
    QScrollArea *sbxGrade = nullptr;
    QComboBox *cboFiltroProfissional = nullptr;
    qint32 FFiltroProfissional = 0; // 0: every professional
    TCaixaPintura *Quadro = nullptr;
    QLabel *pnlStatusDia = nullptr;
    TRotuloElidido *pnlStatusServidor = nullptr;
};
