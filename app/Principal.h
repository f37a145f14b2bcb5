#pragma once

#include "AgendaRegras.h"
#include "GradeDia.h"

#include <QDate>
#include <QMainWindow>
#include <QSet>
#include <QString>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class TCaixaPintura;
class TListaDia;
class TfraCalendarioMensal;

// The main window: owns every appointment of every day in memory, the
// working hours and the day being shown, which it lists in the hidden day
// list and paints on the day grid beside the month calendar.
class TfPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    // Reads the settings and the appointments and shows today; a failed read
    // is passed on to the start-up.
    explicit TfPrincipal(QWidget *parent = nullptr);

    // Rebuilds the day list, the count in the status bar, the cancellation
    // notice, the grid and the calendar marks for the shown day.
    void Atualizar();
    // Index of the appointment of the selected row, or -1.
    int Selecionada() const;
    // Writes the whole appointment array; reports a failure and answers false.
    bool Gravar();
    bool VisivelNoDia(const TVisita &visita) const;
    void AtualizarCancelamentos();
    void AtualizarCalendario();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    // The speed measurement fills the appointment array directly.
    friend class TMedicaoAtualizarDia;

    // Construction.
    void CriarAcoes();
    void CriarMenus();
    void MontarMenuAparencia(QMenu *menu);
    void CriarBarraFerramentas();
    void CriarConteudo();
    void CriarBarraStatus();
    void LerConfiguracao();

    void SelecionarDataCalendario();
    bool ConsultarFechamento();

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
    QString MensagemLembrete(const TVisita &visita);

    // Actions on appointments (PrincipalAcoes.cpp): connects the appointment actions to their handlers.
    void ConectarAcoesAtendimento();
    void NovaVisita();
    void EditarVisita();
    void RemarcarVisita();
    // Concludes (action data 1) or cancels (data 2) an appointment the user chooses.
    void AlterarEstado(const QAction *acao);
    // Runs the editor (or the service record) for a new (-1) or existing appointment and stores the result.
    void Editar(int indice, bool registrar, int inicioSugerido, int limite, bool remarcar);
    // Pending, with a client and already stored: concluded and cancelled ones never change again.
    bool PodeAlterar(int indice) const;
    // Index of the appointment of the shown day that the user picks for `acao`, or -1.
    int EscolherAgendamento(const QString &acao, int imagem);
    // Asks for the reason of a cancellation; false when the user went back.
    bool InformarMotivo(const QString &cliente, QString &motivo);
    // Shows an appointment's record read-only.
    void ConsultarRegistro(int indice);

    // The day shown, every appointment, the working hours.
    QDate FDataAgenda;
    TVisitas Visitas;
    TDisponibilidade Disponibilidade;
    QString PastaBackupAdicional;
    TGradeDia FGrade;

    // True while an update check or download runs; closing waits for it.
    bool FConsultaAtualizacao = false;
    // True while a backup runs; the window stays open until it ends.
    bool FBackupEmAndamento = false;

    // Appointments whose reminder was opened in this run.
    QSet<qint32> FLembretesEnviados;

    TListaDia *Lista = nullptr;

    QAction *actNovo = nullptr;
    QAction *actEditar = nullptr;
    QAction *actRemarcar = nullptr;
    QAction *actConcluir = nullptr;
    QAction *actCancelar = nullptr;
    QAction *actHistorico = nullptr;
    QAction *actImpressao = nullptr;
    QAction *actParametrosOperacionais = nullptr;
    QAction *actConfiguracao = nullptr;

    QAction *mnuDadosEmpresa = nullptr;
    QAction *mnuClientes = nullptr;
    QAction *mnuServicos = nullptr;
    QAction *mnuLembretes = nullptr;
    QAction *mnuBackup = nullptr;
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
    QScrollArea *Grade = nullptr;
    TCaixaPintura *Quadro = nullptr;
    QToolButton *btnSair = nullptr;
    QLabel *pnlStatusPrograma = nullptr;
    QLabel *pnlStatusDia = nullptr;
    QLabel *pnlStatusGrade = nullptr;
};
