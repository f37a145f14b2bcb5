#pragma once

#include "core/AgendaRegras.h"
#include "core/BrCodePix.h"
#include "forms/ExportacaoCalendario.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TfQrPix;

// What concluding charges from: the service's reference price, which the
// amount starts from (none for a service not in the register), and the
// company's PIX data; with a key there, a PIX payment shows its code.
struct TCobrancaAtendimento {
    std::optional<qint64> PrecoReferencia;
    TCobrancaPix Pix; // the amount and the identifier are the record's own
};

// The service record of one appointment: concludes a pending one with what
// was done and, optionally, the real start and end; shows a finished one
// read-only (a cancelled one with its reason). Concluding also records what
// was charged and how, with the PIX code for that amount when PIX is chosen.
class TAgendamentoForm : public QDialog {
    Q_OBJECT

public:
    // The record of `visita`, read-only when `somenteConsulta` is set, when
    // the appointment is no longer pending or when it has no client. Its
    // calendar file places an appointment at the premises at `enderecoEmpresa`
    // and an occurrence as that occurrence of its series in `series`; with
    // more than one active professional among `profissionais` it names who serves it.
    static std::unique_ptr<TAgendamentoForm> CreateRegistro(QWidget *dono, const TVisita &visita, bool somenteConsulta,
                                                            TEnderecoEmpresa enderecoEmpresa = {},
                                                            TCobrancaAtendimento cobranca = {},
                                                            TSeriesDaAgenda series = {},
                                                            TProfissionais profissionais = {});

    // Lets Page Up, Page Down, Up and Down close the dialog with
    // mrTentarNovamente and the step to the record to show next in
    // PassoConsulta (-5, +5, -1, +1), whichever control has the focus.
    void PermitirNavegacao();

    // The working copy; after an accepted close it holds the concluded appointment.
    TVisita Visita;
    // Step asked for by a browsing key; 0 when none was pressed.
    int PassoConsulta = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TAgendamentoForm(QWidget *dono, const TVisita &visita, bool somenteConsulta, TEnderecoEmpresa enderecoEmpresa,
                     TCobrancaAtendimento cobranca, TSeriesDaAgenda series);

    void CriarCabecalho(const QString &titulo);
    void CriarMotivo();
    void CriarRegistro(bool somenteLeitura);
    void CriarPagamento(bool somenteLeitura);
    // "Exportar para calendário (.ics)" at the left of the buttons' row.
    void CriarBotaoExportar(int topo);

    void ConfirmarConclusao();
    // Reads the amount field into `pagamento`; false, with the reason in the
    // warning line, when it holds no valid amount.
    bool LerPagamento(TPagamento &pagamento);
    // Shows the PIX code of the amount typed when PIX is chosen and the
    // company has a key, and sizes the dialog to it.
    void AtualizarPix();
    bool NavegarRegistro(const QKeyEvent *tecla);

    TEnderecoEmpresa FEnderecoEmpresa;
    TCobrancaAtendimento FCobranca;
    TSeriesDaAgenda FSeries;
    TProfissionais FProfissionais;

    QPlainTextEdit *Relato = nullptr;
    QLineEdit *InicioReal = nullptr;
    QLineEdit *FimReal = nullptr;
    QLineEdit *ValorCobrado = nullptr;
    QComboBox *FormaPagamento = nullptr;
    TfQrPix *PainelPix = nullptr;
    QLabel *Aviso = nullptr;
};
