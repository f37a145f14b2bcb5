#include "forms/Cfg_Servidor.h"

#include "core/ArquivoConexao.h"
#include "core/ErroAgenda.h"
#include "forms/BotaoSimples.h"
#include "forms/CamposServidor.h"
#include "forms/ExibirMensagem.h"
#include "forms/FonteSegoe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfConexaoServidor::TfConexaoServidor(QWidget *dono, const QString &pastaPrograma,
                                     const std::optional<TAlvoConexao> &atual, TTentativaConexao tentar)
    : QDialog(dono), FPastaPrograma(pastaPrograma), FTentar(std::move(tentar))
{
    setObjectName(QStringLiteral("TfConexaoServidor"));
    setWindowTitle(QStringLiteral("Conectar a um servidor"));
    setFont(FonteSegoeUI(13));

    auto *explicacao = new QLabel(
        QStringLiteral("Vários computadores usam a mesma agenda quando ela fica em um servidor Firebird da rede."),
        this);
    explicacao->setWordWrap(true);
    FCampos = new TCamposServidor(this, atual);

    btnTestar = BotaoSimples(this, "btnTestar", QStringLiteral("&Testar"));
    btnConectar = BotaoSimples(this, "btnConectar", QStringLiteral("C&onectar"));
    btnCancelar = BotaoSimples(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnLocal = BotaoSimples(this, "btnLocal", QStringLiteral("Usar o banco &local deste computador"));
    // Only a program already on a server has a local database to go back to.
    btnLocal->setEnabled(atual.has_value());
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnLocal);
    botoes->addStretch();
    botoes->addWidget(btnTestar);
    botoes->addWidget(btnConectar);
    botoes->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explicacao);
    layout->addWidget(FCampos);
    layout->addSpacing(8);
    layout->addLayout(botoes);
    resize(560, sizeHint().height());

    connect(btnTestar, &QPushButton::clicked, this, &TfConexaoServidor::Testar);
    connect(btnConectar, &QPushButton::clicked, this, &TfConexaoServidor::Conectar);
    connect(btnLocal, &QPushButton::clicked, this, &TfConexaoServidor::UsarBancoLocal);
    connect(btnCancelar, &QPushButton::clicked, this, &TfConexaoServidor::reject);
    FCampos->Focar();
}

// Turns the exception of FTentar into a yes or no: returning normally means accepted. Only
// ErroAgenda is caught; another exception passes through to the caller.
bool TfConexaoServidor::Aceito(const TAlvoConexao &alvo)
{
    try {
        FTentar(alvo);
        return true;
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, erro.Mensagem(), mtErro, mbOK);
        return false;
    }
}

// Without a target from the fields nothing is tried. A success is only reported: Conectar does not
// rely on it and tries again, as the fields may have changed since.
void TfConexaoServidor::Testar()
{
    const std::optional<TAlvoConexao> alvo = FCampos->AlvoDigitado();
    if (alvo && Aceito(*alvo))
        ExibirMensagem(this, QStringLiteral("O servidor aceitou a conexão com o banco %1.").arg(alvo->Descricao()),
                       mtInformacao, mbOK);
}

void TfConexaoServidor::Conectar()
{
    const std::optional<TAlvoConexao> alvo = FCampos->AlvoDigitado();
    if (!alvo || !Aceito(*alvo))
        return;
    // Reached only after the server accepted the target, so a refused one never replaces the file.
    // If writing fails, Escolha stays as it was.
    try {
        GravarArquivoConexao(FPastaPrograma, *alvo);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, erro.Mensagem(), mtErro, mbOK);
        return;
    }
    Escolha = alvo;
    done(mrOK);
}

void TfConexaoServidor::UsarBancoLocal()
{
    if (ExibirMensagem(this, QStringLiteral("Deseja voltar a usar o banco local deste computador em vez do servidor?"),
                       mtConfirmacao, mbSim | mbNao) != mrSim)
        return;
    // The file goes first: if it cannot be removed, the dialog stays open and no return to the
    // local database is announced.
    try {
        RemoverArquivoConexao(FPastaPrograma);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, erro.Mensagem(), mtErro, mbOK);
        return;
    }
    Escolha.reset();
    done(mrOK);
}

void TfConexaoServidor::reject()
{
    done(mrCancelar);
}
