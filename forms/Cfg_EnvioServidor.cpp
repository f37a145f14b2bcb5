#include "forms/Cfg_EnvioServidor.h"

#include "core/ErroAgenda.h"
#include "forms/BotaoSimples.h"
#include "forms/CamposServidor.h"
#include "forms/ExibirMensagem.h"
#include "forms/FonteSegoe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// A linear search by exact name; a table absent from the count gives 0, the same as an empty one.
qint64 Linhas(const TContagemTabelas &contagem, const QString &tabela)
{
    for (const auto &[nome, linhas] : contagem)
        if (nome == tabela)
            return linhas;
    return 0;
}

} // namespace

TfEnvioServidor::TfEnvioServidor(QWidget *dono, TEnvioBanco enviar) : QDialog(dono), FEnviar(std::move(enviar))
{
    setObjectName(QStringLiteral("TfEnvioServidor"));
    setWindowTitle(QStringLiteral("Enviar este banco para o servidor"));
    setFont(FonteSegoeUI(13));

    auto *explicacao = new QLabel(
        QStringLiteral("Uma cópia do banco deste computador vira um banco novo no servidor, para que vários "
                       "computadores usem a mesma agenda. O banco deste computador não é alterado."),
        this);
    explicacao->setWordWrap(true);
    FCampos = new TCamposServidor(this, std::nullopt);
    lblEtapa = new QLabel(this);
    lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
    barProgresso = new QProgressBar(this);
    barProgresso->setObjectName(QStringLiteral("barProgresso"));
    barProgresso->setValue(0);
    // Both appear when the sending starts.
    lblEtapa->hide();
    barProgresso->hide();
    btnEnviar = BotaoSimples(this, "btnEnviar", QStringLiteral("&Enviar"));
    btnFechar = BotaoSimples(this, "btnFechar", QStringLiteral("&Fechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explicacao);
    layout->addWidget(FCampos);
    layout->addSpacing(8);
    layout->addWidget(lblEtapa);
    layout->addWidget(barProgresso);
    layout->addLayout(botoes);
    // The label and bar are hidden at this point, so the layout leaves them out of this height;
    // Enviar resizes again once they are shown.
    resize(560, sizeHint().height());

    connect(btnEnviar, &QPushButton::clicked, this, &TfEnvioServidor::Enviar);
    connect(btnFechar, &QPushButton::clicked, this, &TfEnvioServidor::reject);
    FCampos->Focar();
}

void TfEnvioServidor::Enviar()
{
    const std::optional<TAlvoConexao> alvo = FCampos->AlvoDigitado();
    if (!alvo)
        return;
    const auto enviando = [this](bool sim) {
        FEnviando = sim;
        FCampos->setEnabled(!sim);
        btnEnviar->setEnabled(!sim);
        btnFechar->setEnabled(!sim);
    };
    enviando(true);
    // Unlocks the dialog on every way out of Enviar, including exceptions the catch below does not
    // take, so a failed sending can be tried again with the fields as they were.
    const auto liberar = qScopeGuard([&] { enviando(false); });
    lblEtapa->setText(QStringLiteral("Enviando o banco para %1…").arg(alvo->Descricao()));
    barProgresso->setValue(0);
    lblEtapa->show();
    barProgresso->show();
    resize(width(), sizeHint().height());
    TContagemTabelas contagem;
    try {
        contagem = FEnviar(*alvo, [this](int feitas, int total) {
            // The maximum goes first because QProgressBar ignores a value outside its range: at
            // 150 of 200, with the initial maximum of 100, the bar would not move.
            barProgresso->setMaximum(total);
            barProgresso->setValue(feitas);
        });
    } catch (const ErroAgenda &erro) {
        lblEtapa->setText(QStringLiteral("O banco não foi enviado."));
        barProgresso->setValue(0);
        ExibirMensagem(this, erro.Mensagem(), mtErro, mbOK);
        return;
    }
    lblEtapa->setText(QStringLiteral("Banco enviado e conferido."));
    const QString chegou =
        QStringLiteral("O banco foi enviado ao servidor %1 e conferido, tabela por tabela: %2 atendimentos, %3 clientes "
                       "e %4 serviços, como neste computador.")
            .arg(alvo->Descricao())
            .arg(Linhas(contagem, QStringLiteral("MOD_ATENDIMENTOS")))
            .arg(Linhas(contagem, QStringLiteral("CAD_CLIENTES")))
            .arg(Linhas(contagem, QStringLiteral("CAD_SERVICOS")));
    // Answering no leaves the dialog open and Escolha untouched, with the fields usable again
    // after the guard runs.
    if (ExibirMensagem(this, chegou + QStringLiteral("\n\nDeseja que este computador passe a usar o banco do servidor?"),
                       mtConfirmacao, mbSim | mbNao) == mrSim) {
        // Escolha is set before closing, so it is ready when the caller sees mrOK. Calling done
        // directly matters here: FEnviando is still true, which would make reject do nothing.
        Escolha = alvo;
        done(mrOK);
    }
}

// The Fechar button, Esc and the window's close box all come through here, so this one test covers
// them.
void TfEnvioServidor::reject()
{
    // Closing mid-way would leave the utilities running with nobody to hear them.
    if (!FEnviando)
        done(mrCancelar);
}
