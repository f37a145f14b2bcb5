#include "forms/RegistroAtendimento.h"

#include "core/AtendimentoEmAberto.h"
#include "core/CamposTexto.h"
#include "core/DataCurta.h"
#include "core/ErroAgenda.h"
#include "core/Preco.h"
#include "forms/BotaoDialogo.h"
#include "forms/CaixaDeCodigos.h"
#include "forms/CamposHelpers.h"
#include "forms/CorBGR.h"
#include "forms/ExibirMensagem.h"
#include "forms/ExportacaoCalendario.h"
#include "forms/FonteSegoe.h"
#include "forms/QrCodePix.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int Largura = 560;
constexpr int LarguraPix = 250; // the PIX code's column, right of the record

// The state is tested before the flag because a cancelled appointment is also read-only and would
// otherwise get the plain record title.
QString Titulo(const TVisita &visita, bool somenteLeitura)
{
    if (visita.Estado == Cancelado)
        return QStringLiteral("Atendimento cancelado");
    return somenteLeitura ? QStringLiteral("Registro do atendimento") : QStringLiteral("Concluir atendimento");
}

QPlainTextEdit *CriarMemo(QWidget *dono, const char *nome, const QString &texto, const QRect &posicao)
{
    auto *memo = new QPlainTextEdit(texto, dono);
    memo->setObjectName(QLatin1String(nome));
    memo->setGeometry(posicao);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the memo for the next control; Enter still breaks the line.
    memo->setTabChangesFocus(true);
    return memo;
}

QLineEdit *CriarHoraReal(QWidget *dono, const char *nome, const QString &legenda, int esquerda, bool temHora,
                         int minutos, bool somenteLeitura)
{
    QLineEdit *campo = CriarCampoTexto(dono, legenda, temHora ? FormatarHora(minutos) : QString(), esquerda, 122, 150);
    campo->setObjectName(QLatin1String(nome));
    campo->setMaxLength(5);
    campo->setReadOnly(somenteLeitura);
    return campo;
}

} // namespace

std::unique_ptr<TAgendamentoForm> TAgendamentoForm::CreateRegistro(QWidget *dono, const TVisita &visita,
                                                                   bool somenteConsulta,
                                                                   TEnderecoEmpresa enderecoEmpresa,
                                                                   TCobrancaAtendimento cobranca,
                                                                   TSeriesDaAgenda series,
                                                                   TProfissionais profissionais)
{
    std::unique_ptr<TAgendamentoForm> registro(new TAgendamentoForm(
        dono, visita, somenteConsulta, std::move(enderecoEmpresa), std::move(cobranca), std::move(series)));
    registro->FProfissionais = std::move(profissionais);
    return registro;
}

TAgendamentoForm::TAgendamentoForm(QWidget *dono, const TVisita &visita, bool somenteConsulta,
                                   TEnderecoEmpresa enderecoEmpresa, TCobrancaAtendimento cobranca,
                                   TSeriesDaAgenda series)
    : QDialog(dono), Visita(visita), FEnderecoEmpresa(std::move(enderecoEmpresa)), FCobranca(std::move(cobranca)),
      FSeries(std::move(series))
{
    setObjectName(QStringLiteral("TAgendamentoForm"));
    const bool somenteLeitura = somenteConsulta || !AtendimentoEmAberto(visita);
    const QString titulo = Titulo(visita, somenteLeitura);
    setWindowTitle(titulo);
    SemBotaoPadrao(this);
    QFont fonte = FonteSegoeUI();
    fonte.setPointSize(10);
    setFont(fonte);

    CriarCabecalho(titulo);
    if (visita.Estado == Cancelado)
        CriarMotivo();
    else
        CriarRegistro(somenteLeitura);
}

void TAgendamentoForm::CriarCabecalho(const QString &titulo)
{
    auto *lblTitulo = new QLabel(titulo, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = font();
    grande.setPointSize(17);
    grande.setBold(true);
    lblTitulo->setFont(grande);
    lblTitulo->move(20, 13);
    lblTitulo->adjustSize();

    auto *lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    // Client and service are free text; as plain text, a name that looks like markup is shown
    // literally.
    lblResumo->setTextFormat(Qt::PlainText);
    // One arg call with all five values replaces the markers in a single pass, so a client name
    // containing "%2" is not filled in by the value that follows it.
    lblResumo->setText(QStringLiteral("%1 · %2 (%3 a %4)\n%5")
                           .arg(Visita.Cliente, DataCurta(Visita.Dia), FormatarHora(Visita.Inicio),
                                FormatarHora(Visita.Fim), Visita.Servico));
    QFont negrito = font();
    negrito.setBold(true);
    lblResumo->setFont(negrito);
    lblResumo->setWordWrap(true);
    lblResumo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblResumo->setGeometry(20, 55, 520, 63);
}

void TAgendamentoForm::CriarMotivo()
{
    setFixedSize(Largura, 290);
    const QString motivo =
        Visita.MotivoCancelamento.isEmpty() ? QStringLiteral("Motivo não informado.") : Visita.MotivoCancelamento;
    QPlainTextEdit *memo = CriarMemo(this, "memMotivo", motivo, {20, 146, 520, 82});
    memo->setReadOnly(true);
    CriarRotulo(this, QStringLiteral("Motivo do cancelamento"), 20, 122)->setBuddy(memo);
    CriarBotaoExportar(243);
    CriarBotao(this, QStringLiteral("&Voltar"), QStringLiteral("VAREK_VOLTAR_ATENDIMENTO"), Largura - 120, 243, 100,
               mrCancelar)
        ->setObjectName(QStringLiteral("btnVoltar"));
    memo->setFocus();
}

void TAgendamentoForm::CriarRegistro(bool somenteLeitura)
{
    setFixedSize(Largura, 435);
    InicioReal = CriarHoraReal(this, "InicioReal", QStringLiteral("Início real (HH:MM)"), 20, Visita.TemHorarioReal,
                               Visita.InicioReal, somenteLeitura);
    FimReal = CriarHoraReal(this, "FimReal", QStringLiteral("Fim real (HH:MM)"), 185, Visita.TemHorarioReal,
                            Visita.FimReal, somenteLeitura);
    CriarRotulo(this, QStringLiteral("Horário real opcional"), 350, 147);
    CriarPagamento(somenteLeitura);

    Relato = CriarMemo(this, "Relato", Visita.Relato, {20, 249, 520, 100});
    LimitarMemo(Relato, CamposTexto::Relato.Caracteres);
    Relato->setReadOnly(somenteLeitura);
    CriarRotulo(this, QStringLiteral("O que foi feito e pendências"), 20, 228)->setBuddy(Relato);

    Aviso = new QLabel(this);
    Aviso->setObjectName(QStringLiteral("Aviso"));
    // Two lines under the record: the longest warning is wrapped, not cut.
    Aviso->setGeometry(20, 351, 520, 40);
    Aviso->setWordWrap(true);
    Aviso->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TextoMarrom(Aviso);

    // Created in their order on screen so that Tab runs left to right along the buttons.
    CriarBotaoExportar(393);
    if (!somenteLeitura) {
        QPushButton *concluir = CriarBotao(this, QStringLiteral("Concluir serviço"), QStringLiteral("VAREK_CONCLUIR"),
                                           Largura - 280, 393, 148, mrNenhum);
        concluir->setObjectName(QStringLiteral("btnConcluir"));
        connect(concluir, &QPushButton::clicked, this, &TAgendamentoForm::ConfirmarConclusao);
    }
    CriarBotao(this, QStringLiteral("&Voltar"), QStringLiteral("VAREK_VOLTAR_ATENDIMENTO"), Largura - 120, 393, 100,
               mrCancelar)
        ->setObjectName(QStringLiteral("btnVoltar"));
    AtualizarPix();
    Relato->setFocus();
}

// The amount starts from what was recorded or, when concluding, from the
// service's reference price; a record shown read-only with none stays empty.
void TAgendamentoForm::CriarPagamento(bool somenteLeitura)
{
    const TPagamento &pagamento = Visita.Pagamento;
    const std::optional<qint64> inicial = pagamento.Registrado ? std::optional<qint64>(pagamento.Valor)
                                          : somenteLeitura     ? std::nullopt
                                                               : FCobranca.PrecoReferencia;
    // A stored amount that cannot be a charge is shown as such, never as a figure.
    const QString texto = !inicial ? QString() : ValorAdmissivel(*inicial) ? TextoPreco(*inicial) : TextoValorInvalido;
    ValorCobrado = CriarCampoTexto(this, QStringLiteral("Valor cobrado (R$)"), texto, 20, 175, 150);
    ValorCobrado->setObjectName(QStringLiteral("ValorCobrado"));
    ValorCobrado->setReadOnly(somenteLeitura);

    FormaPagamento = new QComboBox(this);
    FormaPagamento->setObjectName(QStringLiteral("FormaPagamento"));
    // A method this program does not know stays as stored, shown as unknown.
    MostrarCodigo(FormaPagamento, TextoFormaPagamento, int(pagamento.Forma), TextoDaForma(pagamento.Forma));
    FormaPagamento->setGeometry(185, 196, 180, 25);
    FormaPagamento->setEnabled(!somenteLeitura);
    CriarRotulo(this, QStringLiteral("Forma de pagamento"), 185, 175)->setBuddy(FormaPagamento);

    PainelPix = new TfQrPix(this);
    PainelPix->setGeometry(Largura, 55, LarguraPix - 20, 330);
    connect(ValorCobrado, &QLineEdit::textChanged, this, &TAgendamentoForm::AtualizarPix);
    connect(FormaPagamento, &QComboBox::currentIndexChanged, this, &TAgendamentoForm::AtualizarPix);
}

bool TAgendamentoForm::LerPagamento(TPagamento &pagamento)
{
    const int forma = FormaPagamento->currentIndex();
    pagamento.Forma = forma < int(std::size(TextoFormaPagamento)) ? TFormaPagamento(forma) : Visita.Pagamento.Forma;
    pagamento.Registrado = !ValorCobrado->text().trimmed().isEmpty();
    pagamento.Valor = 0;
    if (!pagamento.Registrado)
        return true;
    switch (LerPreco(ValorCobrado->text(), pagamento.Valor)) {
    case lpValido:
        if (const QString recusa = RecusaValorCobrado(pagamento.Valor); !recusa.isEmpty()) {
            Aviso->setText(recusa);
            return false;
        }
        return true;
    case lpGrandeDemais:
        Aviso->setText(RecusaValorCobrado(PrecoMaximo));
        return false;
    case lpInvalido:
        break;
    }
    Aviso->setText(QStringLiteral("Informe o valor cobrado como 150,00, sem separador de milhar, ou deixe-o vazio."));
    return false;
}

void TAgendamentoForm::AtualizarPix()
{
    Aviso->clear();
    TPagamento pagamento;
    bool mostrar = FormaPagamento->currentIndex() == fpPix && !FCobranca.Pix.Chave.isEmpty() && LerPagamento(pagamento);
    if (mostrar) {
        TCobrancaPix cobranca = FCobranca.Pix;
        cobranca.Valor = pagamento.Valor;
        cobranca.Identificador = QStringLiteral("AT%1").arg(Visita.ID);
        try {
            PainelPix->Mostrar(BrCodePix(cobranca), cobranca.Valor);
        } catch (const ErroAgenda &erro) {
            Aviso->setText(QStringLiteral("Não foi possível montar o código PIX: ") + erro.Mensagem());
            mostrar = false;
        }
    }
    PainelPix->setVisible(mostrar);
    setFixedSize(mostrar ? Largura + LarguraPix : Largura, height());
}

void TAgendamentoForm::CriarBotaoExportar(int topo)
{
    QPushButton *exportar =
        CriarBotao(this, QStringLiteral("Exportar para calendário (.ics)"), QString(), 20, topo, 236, mrNenhum);
    exportar->setObjectName(QStringLiteral("btnExportar"));
    // The appointment as stored: what is typed here is not concluded yet.
    const TVisita guardada = Visita;
    connect(exportar, &QPushButton::clicked, this,
            [this, guardada] { ExportarAtendimento(this, guardada, FEnderecoEmpresa, FSeries, FProfissionais); });
}

void TAgendamentoForm::ConfirmarConclusao()
{
    TPagamento pagamento;
    if (!LerPagamento(pagamento))
        return;
    // A time in either field makes both required.
    const bool temHorarioReal = !InicioReal->text().trimmed().isEmpty() || !FimReal->text().trimmed().isEmpty();
    int inicio = Visita.InicioReal;
    int fim = Visita.FimReal;
    // The comparison runs only after both times were read. From 14:00 to 15:30 passes; equal
    // times, or 23:30 to 00:15, are refused and the dialog stays open with Visita unchanged.
    if (temHorarioReal && !(LerHora(InicioReal->text(), inicio) && LerHora(FimReal->text(), fim) && inicio < fim)) {
        Aviso->setText(QStringLiteral("Informe início e fim válidos no mesmo dia, ou deixe ambos vazios."));
        return;
    }
    // With both edits empty the real times stay as they were; only the flag says they are not known.
    Visita.TemHorarioReal = temHorarioReal;
    Visita.InicioReal = inicio;
    Visita.FimReal = fim;
    Visita.Relato = Relato->toPlainText().trimmed();
    Visita.Pagamento = pagamento;
    Visita.Estado = Concluido;
    done(mrOK);
}

void TAgendamentoForm::PermitirNavegacao()
{
    // The keys reach the focused control first, and the memo and the edits
    // would keep the arrows for themselves: every control passes its keys
    // through this dialog before handling them.
    installEventFilter(this);
    // The search covers the whole tree, including inner widgets such as a memo's viewport, but
    // only what exists now: controls created after this call would keep their arrow keys.
    for (QWidget *controle : findChildren<QWidget *>())
        controle->installEventFilter(this);
}

bool TAgendamentoForm::eventFilter(QObject *objeto, QEvent *evento)
{
    // The event type is tested first because only a key press may be cast to QKeyEvent. Returning
    // true stops the key before the control sees it.
    if (evento->type() == QEvent::KeyPress && NavegarRegistro(static_cast<QKeyEvent *>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

bool TAgendamentoForm::NavegarRegistro(const QKeyEvent *tecla)
{
    // Step 0 stands for both a key held with a modifier and a key that does not browse; either one
    // goes on to the focused control.
    const int passo = ComModificador(tecla->modifiers()) ? 0 : PassoDeNavegacao(tecla->key());
    if (passo == 0)
        return false;
    // Stored before closing, as the caller reads it once the dialog has ended. Visita is not
    // written, so edits not yet concluded are dropped.
    PassoConsulta = passo;
    done(mrTentarNovamente);
    return true;
}
