#include "forms/SelecaoGrade.h"

#include "forms/BotaoDialogo.h"
#include "forms/ExibirMensagem.h"
#include "forms/Icones.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

int PerguntarAcaoGrade(QWidget *dono, const QString &descricao)
{
    QDialog dialogo(dono);
    dialogo.setObjectName(QStringLiteral("SelecaoGrade"));
    dialogo.setWindowTitle(QStringLiteral("O que deseja fazer?"));
    if (dono)
        dialogo.setFont(dono->font());
    dialogo.setFixedSize(580, 126);

    auto *rotulo = new QLabel(descricao, &dialogo);
    // Plain text keeps angle brackets in the description from being read as markup.
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotulo->setGeometry(16, 16, 548, 48);

    // The four buttons run from 16 to 432 + 132 = 564, the label's own edges.
    QPushButton *editar = CriarBotao(&dialogo, QStringLiteral("Editar"), QString(), 16, 78, 132, mrSim);
    editar->setIcon(ImagemAcao(imEditar));
    QPushButton *remarcar =
        CriarBotao(&dialogo, QStringLiteral("Remarcar"), QString(), 154, 78, 132, mrTentarNovamente);
    remarcar->setIcon(ImagemAcao(imRemarcar));
    CriarBotao(&dialogo, QStringLiteral("Concluir"), QStringLiteral("VAREK_CONCLUIR"), 292, 78, 132, mrOK);
    QPushButton *voltar =
        CriarBotao(&dialogo, QStringLiteral("Voltar"), QStringLiteral("VAREK_FECHAR_CADASTRO"), 432, 78, 132, mrCancelar);
    // Focus starts on Voltar, so pressing the space bar at once goes back instead of starting an
    // action.
    voltar->setFocus();

    return dialogo.exec();
}
