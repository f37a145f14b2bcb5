#include "forms/Cfg_ModeloLembrete.h"

#include "core/ModeloLembrete.h"
#include "forms/CorBGR.h"
#include "forms/ExibirMensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Delegates to the general constructor with the title, default text and error wording of the
// reminder template.
TfModeloLembrete::TfModeloLembrete(QWidget *dono, const QString &arquivo)
    : TfModeloLembrete(dono, arquivo,
                       {QStringLiteral("Modelo da mensagem de lembrete"), ModeloLembretePadrao(),
                        QStringLiteral("o modelo de lembrete")})
{
}

TfModeloLembrete::TfModeloLembrete(QWidget *dono, const QString &arquivo, const TModeloEditavel &modelo)
    : QDialog(dono), FArquivo(arquivo), FTipo(modelo), FModelo(LerModeloMensagem(arquivo, modelo.Padrao))
{
    setObjectName(QStringLiteral("TfModeloLembrete"));
    setWindowTitle(FTipo.Titulo);
    if (dono)
        setFont(dono->font());
    resize(520, 360);

    auto *campos = new QLabel(QStringLiteral("Campos: {cliente}, {dia}, {hora}, {servico}, {local}, {empresa} e {profissional}."), this);
    campos->setWordWrap(true);

    edtModelo = new QPlainTextEdit(FModelo, this);
    edtModelo->setObjectName(QStringLiteral("edtModelo"));
    edtModelo->setTabChangesFocus(true);

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    TextoMarrom(lblAviso);

    auto *btnPadrao = new QPushButton(QStringLiteral("&Restaurar padrão"), this);
    btnPadrao->setObjectName(QStringLiteral("btnPadrao"));
    connect(btnPadrao, &QPushButton::clicked, this,
            [this] { edtModelo->setPlainText(FTipo.Padrao); });
    auto *btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    // F12 comes beside the caption's Alt+S: setShortcut would replace the
    // mnemonic, and Alt+S would then type an "s" into the message.
    connect(new QShortcut(Qt::Key_F12, this), &QShortcut::activated, btnSalvar, &QPushButton::click);
    connect(btnSalvar, &QPushButton::clicked, this, &QDialog::accept);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {btnPadrao, btnSalvar, btnCancelar})
        b->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnPadrao);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(campos);
    layout->addWidget(edtModelo, 1);
    layout->addWidget(lblAviso);
    layout->addLayout(botoes);
    edtModelo->setFocus();
}

// QDialog's accept and reject both end up here. An accepted result must pass the checks and the
// write first; each early return keeps the dialog open with the text intact. A cancel goes
// straight to the base class and writes nothing.
void TfModeloLembrete::done(int resultado)
{
    if (resultado == QDialog::Accepted) {
        const QString modelo = edtModelo->toPlainText();
        // Trimming serves only this test: a message of nothing but spaces or line breaks is
        // refused, while any other is saved with its outer spacing.
        if (modelo.trimmed().isEmpty()) {
            lblAviso->setText(QStringLiteral("Escreva o texto da mensagem."));
            edtModelo->setFocus();
            return;
        }
        try {
            GravarModeloMensagem(FArquivo, modelo, FTipo.OQue);
        } catch (const std::exception &erro) {
            ExibirMensagem(this, QStringLiteral("Não foi possível salvar o modelo da mensagem.\n")
                                     + QString::fromUtf8(erro.what()),
                           mtErro, mbOK);
            return;
        }
        // Reached only once the write has succeeded, so FModelo never holds a text that failed to
        // save.
        FModelo = modelo;
    }
    QDialog::done(resultado);
}
