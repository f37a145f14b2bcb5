#include "forms/Cfg_AgendamentoOnline.h"

#include "forms/QrCodePix.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *Numero(QWidget *dono, const char *nome, TLimiteAjuste limite, qint32 valor, const QString &sufixo)
{
    auto *campo = new QSpinBox(dono);
    campo->setObjectName(QLatin1String(nome));
    campo->setRange(limite.Minimo, limite.Maximo);
    campo->setValue(valor);
    campo->setSuffix(sufixo);
    return campo;
}

// The confirmations an online booking may be marked with.
constexpr TConfirmacao Confirmacoes[] = {cfNaoPerguntado, cfConfirmado};

} // namespace

TfAgendamentoOnline::TfAgendamentoOnline(QWidget *dono, const TAgendamentoOnline &agendamento) : QDialog(dono)
{
    const TAgendamentoOnline a = LimitarAgendamentoOnline(agendamento);
    setObjectName(QStringLiteral("TfAgendamentoOnline"));
    setWindowTitle(QStringLiteral("Agendamento online"));
    if (dono)
        setFont(dono->font());

    chkAtivo = new QCheckBox(QStringLiteral("Clientes podem &agendar pela internet"), this);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->setChecked(a.Ativo);
    spnAntecedencia = Numero(this, "spnAntecedencia", LimiteAntecedencia, a.AntecedenciaHoras, QStringLiteral(" h"));
    spnDiasAFrente = Numero(this, "spnDiasAFrente", LimiteDiasAFrente, a.DiasAFrente, QStringLiteral(" dias"));
    spnCancelamento = Numero(this, "spnCancelamento", LimiteCancelamento, a.LimiteCancelamentoHoras, QStringLiteral(" h"));
    spnPendentes = Numero(this, "spnPendentes", LimitePendentes, a.PendentesPorTelefone, QString());
    spnPorRede = Numero(this, "spnPorRede", LimiteOrigemHora, a.ReservasPorOrigemHora, QString());
    cmbConfirmacao = new QComboBox(this);
    cmbConfirmacao->setObjectName(QStringLiteral("cmbConfirmacao"));
    for (const TConfirmacao c : Confirmacoes)
        cmbConfirmacao->addItem(TextoDaConfirmacao(c), int(c));
    cmbConfirmacao->setCurrentIndex(std::max(0, cmbConfirmacao->findData(int(a.Confirmacao))));
    edtEndereco = new QLineEdit(a.EnderecoPagina, this);
    edtEndereco->setObjectName(QStringLiteral("edtEndereco"));
    edtEndereco->setMaxLength(200);
    edtEndereco->setPlaceholderText(QStringLiteral("https://agenda.exemplo.com.br/"));
    auto *btnCopiar = new QPushButton(QStringLiteral("C&opiar endereço"), this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    btnCopiar->setAutoDefault(false);
    connect(btnCopiar, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(edtEndereco->text().trimmed()); });
    imgQrCode = new QLabel(this);
    imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
    imgQrCode->setAlignment(Qt::AlignCenter);
    imgQrCode->setMinimumSize(180, 180);
    connect(edtEndereco, &QLineEdit::textChanged, this, &TfAgendamentoOnline::MostrarQrCode);

    auto *form = new QFormLayout;
    form->addRow(chkAtivo);
    form->addRow(QStringLiteral("Antecedência &mínima:"), spnAntecedencia);
    form->addRow(QStringLiteral("Agendar até &quantos dias à frente:"), spnDiasAFrente);
    form->addRow(QStringLiteral("Cliente cancela até (antes do início):"), spnCancelamento);
    form->addRow(QStringLiteral("Agendamentos &pendentes por telefone:"), spnPendentes);
    form->addRow(QStringLiteral("Agendamentos por &rede por hora:"), spnPorRede);
    form->addRow(QStringLiteral("Agendamentos da internet ficam como:"), cmbConfirmacao);
    form->addRow(QStringLiteral("&Endereço da página:"), edtEndereco);
    for (QWidget *campo : {static_cast<QWidget *>(spnAntecedencia), static_cast<QWidget *>(spnDiasAFrente),
                           static_cast<QWidget *>(spnCancelamento), static_cast<QWidget *>(spnPendentes),
                           static_cast<QWidget *>(spnPorRede), static_cast<QWidget *>(cmbConfirmacao),
                           static_cast<QWidget *>(edtEndereco)})
        if (auto *legenda = qobject_cast<QLabel *>(form->labelForField(campo)))
            legenda->setBuddy(campo);
    auto *enderecoBotao = new QHBoxLayout;
    enderecoBotao->addStretch();
    enderecoBotao->addWidget(btnCopiar);
    form->addRow(enderecoBotao);
    form->addRow(imgQrCode);

    auto *btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    connect(new QShortcut(Qt::Key_F12, this), &QShortcut::activated, btnSalvar, &QPushButton::click);
    connect(btnSalvar, &QPushButton::clicked, this, &QDialog::accept);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    MostrarQrCode();
}

TAgendamentoOnline TfAgendamentoOnline::Agendamento() const
{
    TAgendamentoOnline a;
    a.Ativo = chkAtivo->isChecked();
    a.AntecedenciaHoras = spnAntecedencia->value();
    a.DiasAFrente = spnDiasAFrente->value();
    a.LimiteCancelamentoHoras = spnCancelamento->value();
    a.PendentesPorTelefone = spnPendentes->value();
    a.ReservasPorOrigemHora = spnPorRede->value();
    a.Confirmacao = TConfirmacao(cmbConfirmacao->currentData().toInt());
    a.EnderecoPagina = edtEndereco->text().trimmed();
    return LimitarAgendamentoOnline(a);
}

void TfAgendamentoOnline::MostrarQrCode()
{
    const QString endereco = edtEndereco->text().trimmed();
    const QImage imagem = endereco.isEmpty() ? QImage() : ImagemQrCode(endereco, 4);
    if (imagem.isNull()) {
        imgQrCode->clear();
        imgQrCode->setText(endereco.isEmpty() ? QStringLiteral("Informe o endereço para ver o QR code da página.")
                                              : QString());
        return;
    }
    imgQrCode->setPixmap(QPixmap::fromImage(imagem));
}
