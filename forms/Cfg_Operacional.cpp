#include "forms/Cfg_Operacional.h"

#include "core/CamposTexto.h"
#include "core/Margens.h"
#include "forms/Aparencia.h"
#include "forms/Apresentador.h"
#include "forms/CamposHelpers.h"
#include "forms/ExibirMensagem.h"
#include "forms/FonteSegoe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int Esquerda = 20;
constexpr int Largura = 444;
constexpr int AlturaRodape = 48;
// The travel time's section pushes the backup folder's section down this far.
constexpr int Deslocamento = 80;

// The "&" in a caption works as a shortcut only through the buddy: Alt with that letter moves the
// focus to `foco`. A QLabel without a buddy would show the ampersand as text, so captions that
// pass no `foco` have none.
QLabel *Rotulo(QWidget *dono, const QString &texto, const QRect &posicao, QWidget *foco = nullptr)
{
    auto *rotulo = new QLabel(texto, dono);
    rotulo->setGeometry(posicao);
    if (foco)
        rotulo->setBuddy(foco);
    return rotulo;
}

void Separador(QWidget *dono, int topo)
{
    auto *linha = new QFrame(dono);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    linha->setGeometry(Esquerda, topo, Largura, 2);
}

// The position of an item is its meaning: Preparar and Salvar convert between the index and the
// stored number directly, so `itens` must come in the order of the enumeration.
QComboBox *Lista(QWidget *dono, const char *nome, const QStringList &itens, int topo)
{
    auto *lista = new QComboBox(dono);
    lista->setObjectName(QLatin1String(nome));
    lista->addItems(itens);
    lista->setGeometry(Esquerda, topo, Largura, 25);
    return lista;
}

// The footer buttons keep the plain look and the hand cursor under every appearance.
QPushButton *BotaoRodape(QWidget *dono, const char *nome, const QString &legenda, QStyle::StandardPixmap glifo,
                         const QRect &posicao)
{
    auto *botao = new QPushButton(dono->style()->standardIcon(glifo), legenda, dono);
    botao->setObjectName(QLatin1String(nome));
    botao->setGeometry(posicao);
    botao->setCursor(Qt::PointingHandCursor);
    ManterEstiloSimples(botao);
    return botao;
}

} // namespace

TfParametrosOperacionais::TfParametrosOperacionais(QWidget *dono, const QUrl &enderecoSuporte)
    : QDialog(dono), FEnderecoSuporte(enderecoSuporte)
{
    setObjectName(QStringLiteral("TfParametrosOperacionais"));
    setWindowTitle(QStringLiteral("Parâmetros operacionais"));
    setFont(FonteSegoeUI(13));
    setFixedSize(484, 532 + Deslocamento);

    // Created top to bottom, so the tab order is the order on screen.
    QStringList modos, tipos;
    for (const QString &texto : TextoModoAtendimento)
        modos << texto;
    for (const QString &texto : TextoTipoAtendimento)
        tipos << texto;
    cboModo = Lista(this, "cboModo", modos, 37);
    Rotulo(this, QStringLiteral("&Tipos de atendimento"), {Esquerda, 14, Largura, 20}, cboModo);
    cboPreferido = Lista(this, "cboPreferido", tipos, 94);
    lblPreferido =
        Rotulo(this, QStringLiteral("&Tipo sugerido no novo agendamento"), {Esquerda, 71, Largura, 20}, cboPreferido);
    lblPreferido->setObjectName(QStringLiteral("lblPreferido"));

    chkPermitirForaExpediente =
        new QCheckBox(QStringLiteral("&Permitir agendamentos fora dos dias e horários configurados"), this);
    chkPermitirForaExpediente->setObjectName(QStringLiteral("chkPermitirForaExpediente"));
    chkPermitirForaExpediente->setGeometry(Esquerda, 139, Largura, 22);
    auto *explicacao =
        Rotulo(this, QStringLiteral("Quando permitido, o sistema pede confirmação antes de salvar a exceção."),
               {Esquerda + 20, 163, Largura - 20, 36});
    explicacao->setWordWrap(true);
    explicacao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Separador(this, 209);

    chkExibirConcluidos = new QCheckBox(QStringLiteral("&Exibir atendimentos concluídos na agenda"), this);
    chkExibirConcluidos->setObjectName(QStringLiteral("chkExibirConcluidos"));
    chkExibirConcluidos->setGeometry(Esquerda, 221, Largura, 22);
    edtDiasConcluidos = new QLineEdit(this);
    edtDiasConcluidos->setObjectName(QStringLiteral("edtDiasConcluidos"));
    edtDiasConcluidos->setGeometry(258, 250, 72, 25);
    edtDiasConcluidos->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDiasConcluidos));
    // Level with the check box: indented, the caption would run under the
    // edit where the font falls back to a wider family.
    lblDiasConcluidos = Rotulo(this, QStringLiteral("Quantidade de &dias (incluindo hoje)"), {Esquerda, 252, 236, 20},
                               edtDiasConcluidos);
    lblDiasConcluidos->setObjectName(QStringLiteral("lblDiasConcluidos"));
    Separador(this, 284);

    edtDeslocamento = new QLineEdit(this);
    edtDeslocamento->setObjectName(QStringLiteral("edtDeslocamento"));
    edtDeslocamento->setGeometry(258, 296, 72, 25);
    edtDeslocamento->setMaxLength(3);
    Rotulo(this, QStringLiteral("Deslocamento entre &visitas (min)"), {Esquerda, 298, 236, 20}, edtDeslocamento);
    // Two lines of room: in a wider fallback font the sentence wraps instead of losing its end.
    QLabel *notaDeslocamento = Rotulo(
        this, QStringLiteral("Vale entre atendimentos seguidos quando um deles é visita externa."),
        {Esquerda, 326, Largura, 36});
    notaDeslocamento->setObjectName(QStringLiteral("lblNotaDeslocamento"));
    notaDeslocamento->setWordWrap(true);
    notaDeslocamento->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Separador(this, 284 + Deslocamento);

    edtPastaBackupAdicional = new QLineEdit(this);
    edtPastaBackupAdicional->setObjectName(QStringLiteral("edtPastaBackupAdicional"));
    edtPastaBackupAdicional->setGeometry(Esquerda, 321 + Deslocamento, 329, 25);
    Rotulo(this, QStringLiteral("Pasta do &backup adicional (opcional, mas recomendado)"), {Esquerda, 298 + Deslocamento, Largura, 20},
           edtPastaBackupAdicional);
    btnProcurarPasta = new QToolButton(this);
    btnProcurarPasta->setObjectName(QStringLiteral("btnProcurarPasta"));
    btnProcurarPasta->setText(QStringLiteral("Procurar..."));
    btnProcurarPasta->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnProcurarPasta->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnProcurarPasta->setAutoRaise(true);
    btnProcurarPasta->setCursor(Qt::PointingHandCursor);
    btnProcurarPasta->setGeometry(358, 321 + Deslocamento, 106, 25);

    auto *recomendacao = Rotulo(this, QStringLiteral("Recomendamos guardar uma cópia fora do computador."),
                                {Esquerda, 356 + Deslocamento, Largura, 22});
    QFont negrito = font();
    negrito.setBold(true);
    recomendacao->setFont(negrito);
    auto *risco = Rotulo(this,
                         QStringLiteral("Se o computador sofrer uma pane, você pode perder os dados da agenda. Use um "
                                        "pendrive, um SSD externo ou uma pasta sincronizada na nuvem para guardar a "
                                        "segunda cópia."),
                         {Esquerda, 380 + Deslocamento, Largura, 60});
    risco->setWordWrap(true);
    risco->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lnkSuporte = new QLabel(this);
    lnkSuporte->setObjectName(QStringLiteral("lnkSuporte"));
    lnkSuporte->setTextFormat(Qt::RichText);
    lnkSuporte->setText(QStringLiteral("<a href=\"suporte\">Precisa de ajuda? Acesse o Suporte Varek</a>"));
    lnkSuporte->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lnkSuporte->move(Esquerda, 447 + Deslocamento);
    lnkSuporte->adjustSize();

    // The footer: a band of its own across the bottom of the window.
    auto *rodape = new QFrame(this);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    rodape->setFrameShape(QFrame::NoFrame);
    rodape->setGeometry(0, height() - AlturaRodape, width(), AlturaRodape);
    btnSalvar =
        BotaoRodape(rodape, "btnSalvar", QStringLiteral("&Salvar"), QStyle::SP_DialogSaveButton, {252, 9, 104, 30});
    btnVoltar =
        BotaoRodape(rodape, "btnVoltar", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton, {364, 9, 100, 30});

    connect(cboModo, &QComboBox::currentIndexChanged, this, &TfParametrosOperacionais::AtualizarPreferencia);
    connect(chkExibirConcluidos, &QCheckBox::toggled, this, &TfParametrosOperacionais::AtualizarExibicao);
    connect(btnProcurarPasta, &QToolButton::clicked, this, &TfParametrosOperacionais::ProcurarPasta);
    connect(lnkSuporte, &QLabel::linkActivated, this, &TfParametrosOperacionais::AbrirSuporte);
    connect(btnSalvar, &QPushButton::clicked, this, &TfParametrosOperacionais::Salvar);
    connect(btnVoltar, &QPushButton::clicked, this, &TfParametrosOperacionais::reject);
    cboModo->setFocus();
}

// The order matters: AtualizarPreferencia runs last because it may replace the suggested type just
// loaded. A record with maSoVisita and the establishment as its suggestion, for example, ends up
// showing the external visit.
void TfParametrosOperacionais::Preparar(const TDisponibilidade &dados, const QString &pastaBackup)
{
    Configuracao = dados;
    // The folder travels apart from the record, on the way in here and on the way out in
    // PastaBackupAdicional.
    edtPastaBackupAdicional->setText(pastaBackup);
    // A stored number outside the lists leaves the list without a selection.
    const QSignalBlocker semAviso(cboModo);
    // Signals of the mode list are held back here, or AtualizarPreferencia would run before the
    // suggested type is loaded. An index of -1 in either list makes Salvar return with the dialog
    // still open.
    cboModo->setCurrentIndex(dados.ModoAtendimento < cboModo->count() ? int(dados.ModoAtendimento) : -1);
    cboPreferido->setCurrentIndex(dados.AtendimentoPreferido < cboPreferido->count() ? int(dados.AtendimentoPreferido)
                                                                                     : -1);
    chkPermitirForaExpediente->setChecked(dados.PermitirForaExpediente);
    chkExibirConcluidos->setChecked(dados.ExibirConcluidos);
    edtDiasConcluidos->setText(QString::number(dados.DiasConcluidos));
    edtDeslocamento->setText(QString::number(LimitarMargem(dados.Deslocamento)));
    // Called explicitly because toggled is emitted only when the check box changes state, and the
    // mode list is silenced: a value equal to the initial one would leave the dependent fields in
    // the wrong state.
    AtualizarExibicao();
    AtualizarPreferencia();
}

// Disabling the field keeps its number, so clearing the box and ticking it again brings back what
// was typed.
void TfParametrosOperacionais::AtualizarExibicao()
{
    const bool exibir = chkExibirConcluidos->isChecked();
    edtDiasConcluidos->setEnabled(exibir);
    lblDiasConcluidos->setEnabled(exibir);
}

// With a single place of service the suggestion can only be that place, so the list is set to it
// and locked. It opens for choice only under maAmbos. With no mode selected (-1) it is locked and
// its selection left alone.
void TfParametrosOperacionais::AtualizarPreferencia()
{
    const int modo = cboModo->currentIndex();
    const bool ambos = modo == maAmbos;
    cboPreferido->setEnabled(ambos);
    lblPreferido->setEnabled(ambos);
    if (modo == maSoEstabelecimento)
        cboPreferido->setCurrentIndex(taEstabelecimento);
    else if (modo == maSoVisita)
        cboPreferido->setCurrentIndex(taVisitaExterna);
}

// The first field refused gets a warning and the focus, and the return keeps the dialog open with
// the typed texts in place.
void TfParametrosOperacionais::Salvar()
{
    if (cboModo->currentIndex() < 0 || cboPreferido->currentIndex() < 0)
        return;
    // With the box clear the number is not read, so an empty or zero value in the disabled field
    // does not block saving.
    if (chkExibirConcluidos->isChecked()) {
        bool numero = false;
        // toInt reports failure for an empty text and for a number beyond the int range. "0"
        // converts, so it needs the second test; both cases end in the same warning.
        const int dias = edtDiasConcluidos->text().trimmed().toInt(&numero);
        if (!numero || dias <= 0) {
            ExibirMensagem(this, QStringLiteral("Informe uma quantidade de dias maior que zero."), mtAviso, mbOK);
            edtDiasConcluidos->setFocus();
            return;
        }
        Configuracao.DiasConcluidos = dias;
    }
    // Held in a local until the folder has passed its check too; Configuracao receives it only
    // with the remaining fields below.
    qint32 deslocamento = 0;
    if (!LerMargem(edtDeslocamento->text(), deslocamento)) {
        ExibirMensagem(this,
                       QStringLiteral("Informe o deslocamento entre visitas em minutos, de 0 a %1.").arg(MargemMaxima),
                       mtAviso, mbOK);
        edtDeslocamento->setFocus();
        return;
    }
    // A path longer than the column would fail to store with the engine's
    // own text or, cut short, name another folder.
    const int maximo = CamposTexto::PastaBackupAdicional.Caracteres;
    // Trimmed before counting, so spaces around the path neither use up the limit nor reach
    // PastaBackupAdicional.
    const QString pasta = edtPastaBackupAdicional->text().trimmed();
    if (ContarCaracteres(pasta) > maximo) {
        ExibirMensagem(this, QStringLiteral("Use até %1 caracteres na pasta do backup adicional.").arg(maximo), mtAviso,
                       mbOK);
        edtPastaBackupAdicional->setFocus();
        return;
    }
    Configuracao.ExibirConcluidos = chkExibirConcluidos->isChecked();
    // The test at the top of the method ruled out -1, so both casts start from a selected item.
    Configuracao.ModoAtendimento = TModoAtendimento(cboModo->currentIndex());
    Configuracao.AtendimentoPreferido = TTipoAtendimento(cboPreferido->currentIndex());
    Configuracao.PermitirForaExpediente = chkPermitirForaExpediente->isChecked();
    Configuracao.Deslocamento = deslocamento;
    PastaBackupAdicional = pasta;
    done(mrOK);
}

// Opens the chooser at the folder already typed if it exists, otherwise passes an empty start. An
// empty answer leaves the field as it was. The choice only fills the edit; the length check waits
// for Salvar.
void TfParametrosOperacionais::ProcurarPasta()
{
    const QString atual = edtPastaBackupAdicional->text().trimmed();
    const QString inicio = !atual.isEmpty() && QFileInfo(atual).isDir() ? atual : QString();
    const QString escolhida =
        Apresentador().EscolherPasta(this, QStringLiteral("Escolha a pasta do backup adicional"), inicio);
    if (!escolhida.isEmpty())
        edtPastaBackupAdicional->setText(QDir::toNativeSeparators(escolhida));
}

// If the system cannot open the address, the message shows it so that the user can type it into a
// browser.
void TfParametrosOperacionais::AbrirSuporte()
{
    if (!QDesktopServices::openUrl(FEnderecoSuporte))
        ExibirMensagem(this,
                       QStringLiteral("Não foi possível abrir o navegador. Acesse:\r\n") + FEnderecoSuporte.toString(),
                       mtAviso, mbOK);
}

// QDialog's own version would close with QDialog::Rejected; going through done gives the caller
// the code it compares with.
void TfParametrosOperacionais::reject()
{
    done(mrCancelar);
}

void TfParametrosOperacionais::keyPressEvent(QKeyEvent *evento)
{
    // An input field leaves Enter to the dialog, whose own handling would
    // press the first button that takes a default (Salvar) and close.
    if (EnterSemModificador(evento->key(), evento->modifiers())) {
        // Moves on as Tab would. With the focus on a widget that is not an input field the key is
        // still accepted below, so it never reaches the handling in QDialog.
        if (CampoDeDigitacao(focusWidget()))
            focusNextChild();
        evento->accept();
        return;
    }
    // The other keys keep their usual effect, among them Esc, which QDialog turns into a call to
    // reject.
    QDialog::keyPressEvent(evento);
}
