#pragma once

#include "core/Agenda.h"
#include "core/ConferenciaSerie.h"
#include "core/FaltasRecentes.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The appointment editor: creates, edits or reschedules one appointment.
// It works on copies and never writes anything: after exec() gives Accepted,
// `Visita` holds the checked appointment for the caller to store, or, when a
// new one was repeated ("Repetir…"), PedidoSerie() the series to store instead. It only
// asks the book to read the days it goes to, so that their free times and
// conflicts are worked out against every stored appointment.
//
// Use: construct, Preparar, SugerirClientes, SugerirServicos, exec.
class TfAgendamento : public QDialog {
    Q_OBJECT

public:
    explicit TfAgendamento(QWidget *dono);

    // Fills the dialog. `AIndice` < 0 means a new appointment (AVisita then
    // holds the day, a proposed start and end and the proposed place);
    // otherwise it is the index of `AVisita` in the book, edited, or
    // rescheduled when `Remarcar` is set. The book outlives the dialog.
    void Preparar(TAgenda &AAgenda, int AIndice, const TVisita &AVisita, bool Remarcar);

    // Replace the client and service lists; only active, not deleted records
    // are offered. A client's no-shows of the last 12 months follow the name.
    void SugerirClientes(const TClientes &Clientes, const TFaltas &Faltas = {});
    void SugerirServicos(const TServicos &Servicos);
    // The client register could not be read (`motivo` says why, such as a
    // server that does not answer): the warning area says so, rather than
    // asking for a client to be registered.
    void ClientesIlegiveis(const QString &motivo);

    // The appointment being edited. After an accepted close only Cliente,
    // Telefone, Servico, Endereco, TipoAtendimento, IdProfissional, Dia, Inicio and Fim may
    // differ from the prepared record, with IdCliente, the chosen entry's key
    // (in reschedule mode only Dia, Inicio and Fim).
    TVisita Visita;

    // The series a new appointment became through "Repetir…", its
    // occurrences in place of `Visita`; empty for a single booking. Valid
    // after an accepted close.
    const std::optional<TPedidoSerie> &PedidoSerie() const { return FPedidoSerie; }
    // The user agreed to save `Visita` outside the working hours as an exception.
    bool Excecao() const { return FExcecao; }
    // The change reaches other occurrences of a series too: a time outside
    // the hours is accepted without the question, which the caller asks once
    // for every row the change puts outside them. Call after Preparar.
    void DeixarExcecaoParaASerie() { FExcecaoDaSerie = true; }

    // What the owner does when the user saves, before the editor closes:
    // stores `Visita` (or PedidoSerie()). It gives empty when done, and the
    // editor closes; otherwise why another desk's work refused it (the time
    // taken, the appointment changed there), which the warning area shows
    // while the editor stays open with what was typed. Without one, saving
    // just closes the editor.
    using TGravacao = std::function<QString()>;
    void DefinirGravacao(TGravacao gravar) { FGravar = std::move(gravar); }
    void accept() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriarControles();
    QLabel *Rotulo(const QString &legenda, int esquerda, int topo, QWidget *campo);

    void EscolherCliente();
    void LocalizarCliente();
    void EscolherServico();
    void ListarTiposAtendimento();
    TTipoAtendimento TipoAtendimentoEscolhido() const;
    // The service of the appointment: the one chosen, or kept when rescheduling.
    QString ServicoEscolhido() const;
    void ListarParaAsMargens();
    // "Profissional", shown only when more than one is active: those who
    // perform the chosen service and, for a new appointment, "Qualquer
    // profissional" (key 0); the choice is kept while it stays listed.
    void ListarProfissionais();
    qint32 ProfissionalEscolhido() const;
    void EscolherProfissional();
    // Who serves the appointment: the one chosen, or for "Qualquer
    // profissional" the one of those free at the typed time with the fewest
    // appointments that day (the first listed when nobody is free, whose
    // rule then says why).
    qint32 ProfissionalDaVisita() const;
    void AtualizarTipoAtendimento();
    QDate DiaProposto() const;
    void ListarSugestoes();
    // "Feriado nacional: <nome>" in the warning label when the day is one.
    void AvisarFeriado();
    void UsarSugestao();

    void Salvar();
    void Repetir();
    // The fields checked into Visita; false, with the warning shown, when one fails.
    bool CamposConferidos();
    // What the warning area says when no client can be chosen.
    QString SemCliente() const;
    QString ConferirCampos();
    void ConfirmarHorario();
    // The register entry is the appointment's own client.
    bool ProprioCliente(const TCliente &cliente) const;
    void Voltar();

    bool Atalho(const QKeyEvent *tecla);
    bool AvancarCampo();

    TAgenda *FAgenda = nullptr;
    TClientes FContatos; // the clients behind the client list entries, in list order
    TServicos FServicos; // the register, for who performs which service
    TFaltas FFaltas;
    TDisponibilidade FDisponibilidade;
    int FIndice = -1;
    TGravacao FGravar;
    QString FClientesIlegiveis; // why the client register was not read; empty when it was
    bool FCarregando = false; // Preparar is filling the controls
    bool FRemarcar = false;
    std::optional<TPedidoSerie> FPedidoSerie;
    // The booking rule's answer for the fields as last checked.
    TConferenciaHorario FConferencia;
    bool FExcecao = false;
    bool FExcecaoDaSerie = false;

    QLabel *lblTitulo;
    QLabel *lblProfissional;
    QComboBox *cboProfissional;
    QComboBox *cboCliente;
    QPushButton *btnLocalizarCliente;
    QLineEdit *edtTelefone;
    QComboBox *cboServico;
    QLabel *lblServicoAvulso;
    QLineEdit *edtServico;
    QLabel *lblTipoAtendimento;
    QComboBox *cboTipoAtendimento;
    QLabel *lblEndereco;
    QLineEdit *edtEndereco;
    QDateEdit *dtpDia;
    QLineEdit *edtInicio;
    QLineEdit *edtFim;
    QLineEdit *edtDuracao;
    QLabel *lblSugestoes;
    QListWidget *lstHorarios;
    QLabel *lblEstadoHorarios;
    QLabel *lblAviso;
    QPushButton *btnRepetir;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;
};
