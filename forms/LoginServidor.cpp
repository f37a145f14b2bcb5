#include "forms/LoginServidor.h"

#include "core/ErroAgenda.h"
#include "forms/Aparencia.h"
#include "forms/ExibirMensagem.h"
#include "forms/FonteSegoe.h"
#include "forms/SenhaGuardada.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfLoginServidor::TfLoginServidor(QWidget *dono, const TAlvoConexao &alvo, TTentativaConexao tentar,
                                 const QString &motivo, bool lembrar, bool cofre)
    : QDialog(dono), Alvo(alvo), FTentar(std::move(tentar))
{
    setObjectName(QStringLiteral("TfLoginServidor"));
    setWindowTitle(QStringLiteral("Entrar na Agenda"));
    setFont(FonteSegoeUI(13));

    auto *servidor = new QLabel(QStringLiteral("Servidor: %1").arg(alvo.Descricao()), this);
    servidor->setObjectName(QStringLiteral("lblServidor"));
    edtUsuario = new QLineEdit(alvo.Usuario, this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    chkLembrar = new QCheckBox(QStringLiteral("&Lembrar a senha neste computador"), this);
    chkLembrar->setObjectName(QStringLiteral("chkLembrar"));
    chkLembrar->setChecked(lembrar && cofre);
    chkLembrar->setEnabled(cofre);
    if (!cofre)
        chkLembrar->setToolTip(TextoSemCofre());
    auto *lblMotivo = new QLabel(motivo, this);
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    lblMotivo->setWordWrap(true);
    lblMotivo->setVisible(!motivo.isEmpty());

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("&Usuário"), edtUsuario);
    campos->addRow(QStringLiteral("&Senha"), edtSenha);
    campos->addRow(QString(), chkLembrar);

    btnEntrar = new QPushButton(QStringLiteral("&Entrar"), this);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    btnEntrar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    for (QPushButton *botao : {btnEntrar, btnCancelar}) {
        botao->setCursor(Qt::PointingHandCursor);
        ManterEstiloSimples(botao);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnEntrar);
    botoes->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(servidor);
    layout->addWidget(lblMotivo);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    resize(400, sizeHint().height());

    connect(btnEntrar, &QPushButton::clicked, this, &TfLoginServidor::Entrar);
    connect(btnCancelar, &QPushButton::clicked, this, &TfLoginServidor::reject);
    (alvo.Usuario.isEmpty() ? edtUsuario : edtSenha)->setFocus();
}

bool TfLoginServidor::LembrarSenha() const
{
    return chkLembrar->isChecked();
}

void TfLoginServidor::Entrar()
{
    // Working on a copy keeps a refused user or password out of the public Alvo.
    TAlvoConexao alvo = Alvo;
    // The user name loses surrounding spaces, but the password is taken exactly as typed, since a
    // space may belong to it.
    alvo.Usuario = edtUsuario->text().trimmed();
    alvo.Senha = edtSenha->text();
    if (alvo.Usuario.isEmpty()) {
        ExibirMensagem(this, QStringLiteral("Informe o usuário do servidor."), mtAviso, mbOK);
        edtUsuario->setFocus();
        return;
    }
    try {
        // A refusal arrives as an ErroAgenda; simply returning means that the server accepted the
        // data.
        FTentar(alvo);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, erro.Mensagem(), mtErro, mbOK);
        // The refused password is selected, so typing replaces it at once.
        edtSenha->selectAll();
        edtSenha->setFocus();
        return;
    }
    Alvo = alvo;
    done(mrOK);
}

void TfLoginServidor::reject()
{
    // The base class would close with its own Rejected code; callers of this dialog get
    // mrCancelar.
    done(mrCancelar);
}
