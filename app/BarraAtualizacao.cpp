#include "app/BarraAtualizacao.h"

#include "app/Relator.h"
#include "atualizacao/ControladorAtualizacao.h"
#include "forms/CorBGR.h"
#include "forms/FonteSegoe.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

TBarraAtualizacao::TBarraAtualizacao(QWidget *dono)
    : QWidget(dono), FVerificar(new QAction(QStringLiteral("Verificar atualizações"), this)), FBotao(new QPushButton(QStringLiteral("Atualização disponível"), this))
{
    setObjectName(QStringLiteral("pnlAtualizacao"));
    setFixedHeight(36);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorBGR(0x001547AD));
    paleta.setColor(QPalette::Button, CorBGR(0x001547AD));
    paleta.setColor(QPalette::ButtonText, Qt::white);
    setPalette(paleta);
    FBotao->setObjectName(QStringLiteral("btnAtualizacao"));
    // Under the appearances' style sheet a child no longer inherits its
    // parent's palette: the button takes the white on brown itself.
    FBotao->setPalette(paleta);
    FBotao->setFlat(true);
    FBotao->setFont(FonteSegoeUI(14, true));
    FBotao->setCursor(Qt::PointingHandCursor);
    connect(FBotao, &QPushButton::clicked, this, [this] { Verificar(true); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FBotao);
    hide();

    FVerificar->setObjectName(QStringLiteral("mnuVerificarAtualizacoes"));
    FVerificar->setEnabled(false); // until the update checker exists
    connect(FVerificar, &QAction::triggered, this, [this] { Verificar(false); });
}

void TBarraAtualizacao::Acompanhar(TControladorAtualizacao *controlador)
{
    FControlador = controlador;
    FVerificar->setEnabled(controlador->Habilitado());
    const TRelator relator(window());
    connect(controlador, &TControladorAtualizacao::AndamentoMudou, this,
            [this](bool emAndamento) { Habilitar(!emAndamento); });
    connect(controlador, &TControladorAtualizacao::NovaVersao, this, &TBarraAtualizacao::NovaVersao);
    connect(controlador, &TControladorAtualizacao::VersaoEmDia, this, &TBarraAtualizacao::VersaoEmDia);
    connect(controlador, &TControladorAtualizacao::Falhou, this, &TBarraAtualizacao::Falhou);
    connect(controlador, &TControladorAtualizacao::PendenteEncontrada, this, [relator](bool manual) {
        if (manual)
            relator.Aviso(QStringLiteral("Existe uma atualização pendente na pasta temporária. Entre em contato "
                                         "com o suporte."));
    });
    // Said even on the automatic check: the user believes the program updated.
    connect(controlador, &TControladorAtualizacao::InstalacaoFalhou, this, [relator](int erro) {
        relator.Aviso(TControladorAtualizacao::MensagemInstalacaoFalhou(erro));
    });
}

void TBarraAtualizacao::Verificar(bool pelaBarra)
{
    if (!FControlador || !FControlador->Habilitado() || FControlador->EmAndamento())
        return;
    if (pelaBarra && !TRelator(window()).Confirmar(QStringLiteral("Baixar a nova versão e fechar a Agenda para atualizar?")))
        return;
    FControlador->Consultar(pelaBarra);
}

void TBarraAtualizacao::NovaVersao(const QString &versao, bool baixando)
{
    FBotao->setText(baixando ? QStringLiteral("Baixando atualização...")
                             : QStringLiteral("Atualização ") + versao +
                                   QStringLiteral(" disponível. Clique para atualizar"));
    show();
}

void TBarraAtualizacao::VersaoEmDia(bool manual)
{
    hide();
    if (manual)
        TRelator(window()).Informar(QStringLiteral("A Agenda já está atualizada."));
}

void TBarraAtualizacao::Falhou(bool manual, int erroDisco)
{
    FBotao->setText(QStringLiteral("Tentar atualização novamente"));
    if (manual)
        TRelator(window()).Aviso(TControladorAtualizacao::MensagemFalha(erroDisco));
}

void TBarraAtualizacao::Habilitar(bool habilitar)
{
    FVerificar->setEnabled(habilitar);
    FBotao->setEnabled(habilitar);
}
