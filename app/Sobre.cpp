#include "app/Sobre.h"

#include "forms/FonteSegoe.h"
#include "forms/Icones.h"
#include "instalacao/Instalacao.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *Rotulo(QWidget *dono, const QString &texto, int pixels, bool negrito)
{
    auto *rotulo = new QLabel(texto, dono);
    rotulo->setFont(FonteSegoeUI(pixels, negrito));
    return rotulo;
}

} // namespace

TfSobre::TfSobre(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("TfSobre"));
    setWindowTitle(QStringLiteral("Sobre a Agenda"));
    // A dialog is a window, and Qt windows do not inherit their parent's font, so it is copied
    // here; without an owner the application font stays.
    if (dono)
        setFont(dono->font());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(6);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(14);
    auto *icone = new QLabel(this);
    icone->setPixmap(ImagemAcao(imRemarcar).pixmap(48, 48));
    cabecalho->addWidget(icone, 0, Qt::AlignTop);
    auto *titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(Rotulo(this, QStringLiteral("Quadrivo"), 22, true));
    titulos->addWidget(Rotulo(this, QStringLiteral("Controle de Agendamento e Atendimento"), 14, false));
    titulos->addWidget(Rotulo(this, QStringLiteral("Versão ") + VersaoPrograma(), 13, false));
    cabecalho->addLayout(titulos, 1);
    layout->addLayout(cabecalho);

    layout->addSpacing(10);
    layout->addWidget(
        Rotulo(this, QStringLiteral("Organize seus horários, clientes e atendimentos em um só lugar."), 13, false));
    layout->addSpacing(12);

    auto *botoes = new QDialogButtonBox(this);
    // The role, not the text, decides the signal: AcceptRole raises accepted, which is connected
    // to accept below.
    QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setCursor(Qt::PointingHandCursor);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(botoes);

    // Ties the window to its size hint, so it fits the labels and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
