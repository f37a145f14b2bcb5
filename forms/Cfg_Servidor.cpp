#include "Cfg_Servidor.h"

#include "Aparencia.h"
#include "ArquivoConexao.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "FonteSegoe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *Campo(QWidget *dono, const char *nome, const QString &texto)
{
    auto *campo = new QLineEdit(texto, dono);
    campo->setObjectName(QLatin1String(nome));
    return campo;
}

QPushButton *Botao(QWidget *dono, const char *nome, const QString &legenda)
{
    auto *botao = new QPushButton(legenda, dono);
    botao->setObjectName(QLatin1String(nome));
    botao->setCursor(Qt::PointingHandCursor);
    botao->setAutoDefault(false);
    ManterEstiloSimples(botao);
    return botao;
}

} // namespace

TfConexaoServidor::TfConexaoServidor(QWidget *dono, const QString &pastaPrograma,
                                     const std::optional<TAlvoConexao> &atual, TTentativaConexao tentar)
    : QDialog(dono), FPastaPrograma(pastaPrograma),
      FCriptografia(atual ? atual->Criptografia : TCriptografiaCanal::Ativada), FTentar(std::move(tentar))
{
    setObjectName(QStringLiteral("TfConexaoServidor"));
    setWindowTitle(QStringLiteral("Conectar a um servidor"));
    setFont(FonteSegoeUI(13));

    auto *explicacao = new QLabel(
        QStringLiteral("Vários computadores usam a mesma agenda quando ela fica em um servidor Firebird da rede."),
        this);
    explicacao->setWordWrap(true);
    edtEndereco = Campo(this, "edtEndereco", atual ? TextoEndereco(atual->Endereco) : QString());
    edtEndereco->setPlaceholderText(QStringLiteral("servidor, servidor/3050 ou inet://servidor:3050"));
    edtBanco = Campo(this, "edtBanco", atual ? atual->Banco : QString());
    edtBanco->setPlaceholderText(QStringLiteral("apelido ou caminho do banco no servidor"));
    edtUsuario = Campo(this, "edtUsuario", atual ? atual->Usuario : QString());
    edtSenha = Campo(this, "edtSenha", QString());
    edtSenha->setEchoMode(QLineEdit::Password);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("&Endereço do servidor"), edtEndereco);
    campos->addRow(QStringLiteral("&Banco"), edtBanco);
    campos->addRow(QStringLiteral("&Usuário"), edtUsuario);
    campos->addRow(QStringLiteral("&Senha"), edtSenha);

    btnTestar = Botao(this, "btnTestar", QStringLiteral("&Testar"));
    btnConectar = Botao(this, "btnConectar", QStringLiteral("C&onectar"));
    btnCancelar = Botao(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnLocal = Botao(this, "btnLocal", QStringLiteral("Usar o banco &local deste computador"));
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
    layout->addLayout(campos);
    layout->addSpacing(8);
    layout->addLayout(botoes);
    resize(560, sizeHint().height());

    connect(btnTestar, &QPushButton::clicked, this, &TfConexaoServidor::Testar);
    connect(btnConectar, &QPushButton::clicked, this, &TfConexaoServidor::Conectar);
    connect(btnLocal, &QPushButton::clicked, this, &TfConexaoServidor::UsarBancoLocal);
    connect(btnCancelar, &QPushButton::clicked, this, &TfConexaoServidor::reject);
    (edtEndereco->text().isEmpty() ? edtEndereco : edtSenha)->setFocus();
}

std::optional<TAlvoConexao> TfConexaoServidor::AlvoDigitado()
{
    const auto faltando = [this](QLineEdit *campo, const QString &texto) {
        ExibirMensagem(this, texto, mtAviso, mbOK);
        campo->setFocus();
        return std::nullopt;
    };
    TAlvoConexao alvo;
    try {
        alvo.Endereco = LerEnderecoServidor(edtEndereco->text());
    } catch (const ErroAgenda &erro) {
        return faltando(edtEndereco, erro.Mensagem());
    }
    alvo.Banco = edtBanco->text().trimmed();
    if (alvo.Banco.isEmpty())
        return faltando(edtBanco, QStringLiteral("Informe o apelido ou o caminho do banco no servidor."));
    alvo.Usuario = edtUsuario->text().trimmed();
    if (alvo.Usuario.isEmpty())
        return faltando(edtUsuario, QStringLiteral("Informe o usuário do servidor."));
    alvo.Senha = edtSenha->text();
    alvo.Criptografia = FCriptografia;
    return alvo;
}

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

void TfConexaoServidor::Testar()
{
    const std::optional<TAlvoConexao> alvo = AlvoDigitado();
    if (alvo && Aceito(*alvo))
        ExibirMensagem(this, QStringLiteral("O servidor aceitou a conexão com o banco %1.").arg(alvo->Descricao()),
                       mtInformacao, mbOK);
}

void TfConexaoServidor::Conectar()
{
    const std::optional<TAlvoConexao> alvo = AlvoDigitado();
    if (!alvo || !Aceito(*alvo))
        return;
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
