#pragma once

#include "Agenda.h"
#include "AlvoConexao.h"
#include "ControladorAtualizacao.h"
#include "Empresa.h"
#include "EstadoLigacao.h"
#include "ExecucaoBackup.h"
#include "ExportacaoCalendario.h"
#include "ListaEspera.h"
#include "PrimeiraTela.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct TCobrancaAtendimento;

class QAction;
class QComboBox;
class QHBoxLayout;
class TColunasGrade;
class QActionGroup;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class TAcompanhamentoMudancas;
class TCaixaPintura;
struct TMudancas;
class TListaDia;
class TRotuloElidido;
class TfHistorico;
class TfraCalendarioMensal;

// The main window over the appointment book (TAgenda): it lists the shown
// day in the hidden day list and paints it on the day grid beside the month
// calendar, and runs the book's operations from its actions, grid and dialogs.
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

    // Works the shown day out again and rebuilds from it the day list, the
    // count in the status bar, the cancellation notice, the grid and the
    // calendar marks.
    void Atualizar();
    // Index of the appointment of the selected row, or -1.
    int Selecionada() const;
    // Stores whatever changed in the book; reports a failure and answers false.
    bool Gravar();
    bool VisivelNoDia(const TVisita &visita) const;
    void AtualizarCancelamentos();
    void AtualizarCalendario();
    // Stores new settings and adopts them at once (grid span, shading, shown
    // concluded appointments, the backup's second folder); reports a failure,
    // keeping the settings in use, and answers false.
    bool GravarConfiguracao(const TDisponibilidade &c, const QString &pastaBackup);

    const TAgenda &Agenda() const { return FAgenda; }

    // Makes the update controller for `ambiente` (which reads the channel
    // and, when updating is allowed, checks once a moment later). The
    // constructor does it for the installed program.
    void PrepararAtualizador(const TAmbienteAtualizacao &ambiente);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    // Construction.
    void CriarAcoes();
    void CriarMenus();
    void MontarMenuAparencia(QMenu *menu);
    void CriarBarraFerramentas();
    void CriarConteudo();
    void CriarBarraStatus();
    // The parameters, and the margins that come with them and with the services.
    void LerConfiguracao();
    // The services' margins and the travel time, for the editor and the grid; throws ErroAgenda.
    void LerMargens();
    void LerProfissionais();
    // The "Profissional" filter above the grid (PrincipalProfissionais.cpp),
    // shown only when more than one professional is active, and the grid's
    // columns under it.
    void CriarFiltroProfissional(QWidget *dono, QHBoxLayout *layout);
    void ListarFiltroProfissional();
    TColunasGrade ColunasDaGradeAtual() const;
    // A click on a free minute of a professional's column fits the gap there.
    void ClicarColuna(const QPoint &ponto);

    // Rebuilds the widgets from the shown day's value as it stands.
    void ExibirDia();
    void SelecionarDataCalendario();
    // Asks the user to wait when a backup or an update still runs, and then
    // answers true: the program must not end yet.
    bool AguardarTrabalhos();

    // Updates (PrincipalAtualizacao.cpp): the menu item and the update bar.
    // From the menu item, or from the bar, which asks before downloading.
    void VerificarAtualizacoes(bool pelaBarra);
    void NovaVersaoDisponivel(const QString &versao, bool baixando);
    void VersaoEmDia(bool manual);
    void FalhaAtualizacao(bool manual, int erroDisco);
    void AtualizacaoPendente(bool manual);
    void AtualizacaoNaoInstalada(int erro);
    void HabilitarVerificacao(bool habilitar);

    // Day grid (PrincipalGrade.cpp).
    void AtualizarGrade();
    void PintarGrade(QPainter &pintor);
    void ClicarGrade(Qt::MouseButton botao, const QPoint &ponto);
    void MoverNaGrade(const QPoint &ponto);
    void AbrirSelecaoGrade();
    void Selecao();
    bool HorarioUtil(const QDate &data, int inicio, int fim) const;
    // Row of the day list under the point of the grid, or -1.
    int ItemNaGrade(const QPoint &ponto) const;

    // Registers (PrincipalCadastros.cpp): each stores its own changes; the
    // book is read again after a client's anonymisation, the margins after
    // the services' register.
    void AbrirClientes();
    void AbrirServicos();
    void AbrirProfissionais();

    // Configuration commands (PrincipalConfiguracao.cpp).
    void ConectarAcoesConfiguracao();
    void Configurar();
    void ConfigurarOperacional();
    // "Conectar a um servidor…": the choice takes effect at a restart.
    void ConectarServidor();
    // "Enviar este banco para o servidor…": a copy of the local database on
    // the server, and the choice to work there from the next start.
    void EnviarAoServidor();
    // Tells the user the program restarts on the database now chosen (the
    // server's, or the local one) and restarts it.
    void ReiniciarNoBanco(const std::optional<TAlvoConexao> &servidor);
    void AbrirDadosEmpresa();
    // The kept company's address, for the calendar files of any window.
    TEnderecoEmpresa EnderecoEmpresa();
    TCobrancaAtendimento CobrancaDe(const TVisita &visita);
    void SelecionarAparencia(QAction *item);

    // Help and the maker's pages.
    void AbrirGuiaRapido();
    void MostrarDicasAgenda();
    void AbrirVideos();
    void AbrirSuporte();
    void MostrarHistoricoVersoes();
    void MostrarSobre();

    // Backups (PrincipalBackup.cpp).
    void ConectarBackup();
    void FazerBackup();
    void AbrirPastaBackup();

    // Reminders by WhatsApp and calendar files (PrincipalLembretes.cpp).
    void CriarMenuLembretes(QMenu *menu);
    void AbrirLembretes();
    // The context menu of a block of the grid: the reminder of a pending
    // appointment and the calendar file of any.
    void MenuDoBloco(int indice, const QPoint &posicao);
    void AcrescentarConfirmacao(QMenu *menu, int indice);
    QString MensagemLembrete(const TVisita &visita);
    // The block's "Enviar lembrete", past the register's consent as it stands then.
    void EnviarLembreteDoBloco(const TVisita &visita, int indice);
    // Disables `itens` of the block's menu, the reason as their tip, when the
    // appointment's client refused reminders or the register cannot be read.
    void BloquearLembreteSemConsentimento(const TVisita &visita, const QList<QAction *> &itens);
    // `modelo` filled in with the appointment's fields and the company's
    // name; empty, with the user told, when the company data cannot be read.
    QString PreencherMensagem(const QString &modelo, const TVisita &visita);
    // Where the message template file `nome` lives.
    static QString ArquivoDeModelo(const QString &nome);

    // The record of data processing (PrincipalPrivacidade.cpp): the
    // Administrativo menu item and its window.
    void CriarMenuRegistroTratamento(QMenu *menu);
    void AbrirRegistroTratamento();

    // The waiting list (PrincipalListaEspera.cpp): the Administrativo menu
    // item, the offer of a freed time after a cancellation or a move, the question
    // after booking a waiting client, and the calendar's hint.
    void CriarMenuListaEspera(QMenu *menu);
    void AbrirListaEspera();
    // After `liberado` was cancelled or moved off its time: offers that time
    // to the waiting entries it fits, and books the one the user chooses.
    void OferecerHorarioLiberado(const TVisita &liberado);
    // After `agendada` was booked: asks whether each waiting entry it
    // answers leaves the list.
    void RetirarDaEspera(const TVisita &agendada);
    // The calendar's hint lines for `dia`.
    QStringList EsperasDoDia(const QDate &dia);

    // The business panel (PrincipalPainel.cpp): the Administrativo menu item.
    void CriarMenuPainel(QMenu *menu);
    void AbrirPainel();

    // Actions on appointments (PrincipalAcoes.cpp): connects the appointment actions to their handlers.
    void ConectarAcoesAtendimento();
    void NovaVisita();
    void EditarVisita();
    void RemarcarVisita();
    // Concludes (action data 1), cancels (data 2) or records the no-show
    // (data 3) of an appointment the user chooses.
    void AlterarEstado(const QAction *acao);
    // Each runs its dialog and, unless the user went back, the book's operation.
    // A new appointment on the shown day from `inicio` (the opening when
    // negative), ending no later than `limite`.
    void Agendar(int inicio, int limite);
    // The editor over `proposta`, a new appointment, and the booking.
    void AgendarProposta(const TVisita &proposta);
    void Editar(int indice, bool remarcar);
    void Concluir(int indice);
    void Cancelar(int indice);
    void RegistrarFalta(int indice);
    // Runs a book operation; a failed write is reported and answers false.
    bool Executar(const std::function<void()> &operacao);
    // Runs a save from the appointment editor: when another desk booked the
    // time or changed the appointment first, gives that sentence for the
    // editor's warning area (the editor stays open with what was typed) and
    // reads `dias` again behind it; otherwise as Executar, empty. `gravada`
    // says whether it was stored.
    QString GravarDoEditor(const std::function<void()> &operacao, const QList<QDate> &dias, bool &gravada);
    // Runs what makes the book read older days; a failed read is reported and answers false.
    bool Ler(const std::function<void()> &leitura);
    // Runs `operacao`; a failure is reported after `falha` and answers false,
    // a refusal because another desk changed the book first also reads it again.
    bool Relatar(const std::function<void()> &operacao, const QString &falha);
    // After a stored change: shows the book's day and selects the appointment.
    void MostrarAtendimento(int indice);
    // Index of the appointment of the shown day that the user picks for `acao`, or -1.
    int EscolherAgendamento(const QString &acao, int imagem);
    // Asks for the reason of a cancellation; false when the user went back.
    bool InformarMotivo(const QString &cliente, QString &motivo);
    // How far a change (`acao`: "Alterar", "Cancelar") of an occurrence of a
    // series with others still to come goes; false when the user gave up.
    bool PerguntarAbrangencia(int indice, const QString &acao, TAbrangencia &abrangencia);
    // Shows an appointment's record read-only; opened from the history, the
    // browsing keys step through the history's list.
    void ConsultarRegistro(int indice, TfHistorico *historico = nullptr);

    // The shown day's listing in the report preview (PrincipalImpressao.cpp).
    void Imprimir();

    // History (PrincipalHistorico.cpp): the menu item and a click on the cancellation notice.
    void ConectarHistorico();
    void ExibirHistorico(bool SomenteCanceladosDoDia);
    void AbrirHistorico();
    void MostrarCanceladosDia();

    // Several desks (PrincipalServidor.cpp): the server in the status bar and
    // what the other desks commit, brought into the book as it happens.
    void AcompanharServidor();
    void RestringirRecepcao();
    void ReceberMudancas(const TMudancas &mudancas);
    void ExibirLigacao(TEstadoLigacao estado);

    // Every appointment, the working hours, the shown day and its value.
    TAgenda FAgenda;
    // Only with the book on a server.
    std::unique_ptr<TAcompanhamentoMudancas> FAcompanhamento;
    // The company data of the listing, the reminders, the calendar files and
    // the "Dados da empresa" dialog.
    TEmpresa FEmpresa;
    // The waiting list as the calendar's hints read it: read once for a
    // refresh of the calendar rather than once per hint, and read again after
    // the next refresh or a change made here.
    std::optional<TListaEspera> FListaEspera;

    TControladorAtualizacao *FAtualizacao = nullptr;
    TExecucaoBackup FBackup;

    // Appointments whose reminder was opened in this run.

    TListaDia *Lista = nullptr;

    QAction *actNovo = nullptr;
    QAction *actEditar = nullptr;
    QAction *actRemarcar = nullptr;
    QAction *actConcluir = nullptr;
    QAction *actCancelar = nullptr;
    QAction *actFalta = nullptr;
    QAction *actHistorico = nullptr;
    QAction *actImpressao = nullptr;
    QAction *actParametrosOperacionais = nullptr;
    QAction *actConfiguracao = nullptr;

    QAction *mnuDadosEmpresa = nullptr;
    QAction *mnuClientes = nullptr;
    QAction *mnuServicos = nullptr;
    QAction *mnuLembretes = nullptr;
    QAction *mnuListaEspera = nullptr;
    QAction *mnuRegistroTratamento = nullptr;
    QAction *mnuPainelNegocio = nullptr;
    QAction *mnuBackup = nullptr;
    QAction *mnuConectarServidor = nullptr;
    QAction *mnuEnviarServidor = nullptr;
    QAction *mnuPastaBackup = nullptr;
    QMenu *mnuAparencia = nullptr;
    QActionGroup *grpAparencia = nullptr;
    QAction *mnuVerificarAtualizacoes = nullptr;
    QAction *mnuGuiaRapido = nullptr;
    QAction *mnuVideos = nullptr;
    QAction *mnuSuporte = nullptr;
    QAction *mnuHistoricoVersoes = nullptr;
    QAction *mnuSobre = nullptr;

    QToolBar *ToolBar_Menu = nullptr;
    QToolButton *btnDicasAgenda = nullptr;
    QWidget *pnlAtualizacao = nullptr;
    QPushButton *btnAtualizacao = nullptr;
    TfraCalendarioMensal *fraCalendario = nullptr;
    QLabel *lblTitulo = nullptr;
    QWidget *pnlCancelamentosDia = nullptr;
    QLabel *lblCanceladosDia = nullptr;
    QLabel *lblDataCancelamentos = nullptr;
    QLabel *lblFeriado = nullptr; // "Feriado nacional: <nome>" for the shown day
    QScrollArea *sbxGrade = nullptr;
    QComboBox *cboFiltroProfissional = nullptr;
    qint32 FFiltroProfissional = 0; // 0: every professional
    TCaixaPintura *Quadro = nullptr;
    QToolButton *btnSair = nullptr;
    QLabel *pnlStatusPrograma = nullptr;
    QLabel *pnlStatusDia = nullptr;
    QLabel *pnlStatusGrade = nullptr;
    TRotuloElidido *pnlStatusServidor = nullptr;
};
