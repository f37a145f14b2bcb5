#include "forms/CamposServidor.h"

#include "core/ErroAgenda.h"
#include "forms/ExibirMensagem.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

QLineEdit *Campo(QWidget *dono, const char *nome, const QString &texto, int tamanho)
{
    auto *campo = new QLineEdit(dono);
    campo->setMaxLength(tamanho);
    campo->setText(texto);
    campo->setObjectName(QLatin1String(nome));
    return campo;
}

// A password is the user's own business; this is only a bound for the field.
constexpr int TamanhoMaximoSenha = 255;

} // namespace

TCamposServidor::TCamposServidor(QWidget *dono, const std::optional<TAlvoConexao> &atual)
    : QWidget(dono), FCriptografia(atual ? atual->Criptografia : TCriptografiaCanal::Ativada)
{
    edtEndereco =
        Campo(this, "edtEndereco", atual ? TextoEndereco(atual->Endereco) : QString(), TamanhoMaximoEndereco);
    edtEndereco->setPlaceholderText(QStringLiteral("servidor, servidor/3050 ou inet://servidor:3050"));
    edtBanco = Campo(this, "edtBanco", atual ? atual->Banco : QString(), TamanhoMaximoBanco);
    edtBanco->setPlaceholderText(QStringLiteral("apelido ou caminho do banco no servidor"));
    edtUsuario = Campo(this, "edtUsuario", atual ? atual->Usuario : QString(), TamanhoMaximoUsuario);
    edtSenha = Campo(this, "edtSenha", QString(), TamanhoMaximoSenha);
    edtSenha->setEchoMode(QLineEdit::Password);

    auto *campos = new QFormLayout(this);
    campos->setContentsMargins(0, 0, 0, 0);
    campos->addRow(QStringLiteral("&Endereço do servidor"), edtEndereco);
    campos->addRow(QStringLiteral("&Banco"), edtBanco);
    campos->addRow(QStringLiteral("&Usuário"), edtUsuario);
    campos->addRow(QStringLiteral("&Senha"), edtSenha);
}

void TCamposServidor::Focar()
{
    (edtEndereco->text().isEmpty() ? edtEndereco : edtSenha)->setFocus();
}

std::optional<TAlvoConexao> TCamposServidor::AlvoDigitado()
{
    // Returns nullopt so that each check below can warn, focus its field and leave in a single
    // return.
    const auto faltando = [this](QLineEdit *campo, const QString &texto) {
        ExibirMensagem(window(), texto, mtAviso, mbOK);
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
    // Unlike the other fields, the password is taken exactly as typed: spaces at its ends are kept
    // and an empty one is accepted.
    alvo.Senha = edtSenha->text();
    alvo.Criptografia = FCriptografia;
    return alvo;
}
