#include "forms/BotaoDialogo.h"

#include "forms/Aparencia.h"
#include "forms/ExibirMensagem.h"
#include "forms/Icones.h"

#include <QDialog>
#include <QPushButton>

QPushButton *CriarBotao(QWidget *dono, const QString &legenda, const QString &recurso, int esquerda, int topo,
                        int largura, int resultadoModal)
{
    auto *botao = new QPushButton(legenda, dono);
    botao->setGeometry(esquerda, topo, largura, 30);
    botao->setCursor(Qt::PointingHandCursor);
    if (!recurso.isEmpty())
        botao->setIcon(ImagemRecurso(recurso));
    ManterEstiloSimples(botao);
    if (resultadoModal != mrNenhum)
        if (auto *dialogo = qobject_cast<QDialog *>(dono->window()))
            QObject::connect(botao, &QPushButton::clicked, dialogo,
                             [dialogo, resultadoModal] { dialogo->done(resultadoModal); });
    return botao;
}

void SemBotaoPadrao(QDialog *dialogo)
{
    // A dialog with a default button of its own gets no implicit one, and Qt
    // presses a default only while it is visible: a hidden default therefore
    // leaves Enter typed in a field with nothing to press.
    auto *nenhum = new QPushButton(dialogo);
    nenhum->hide();
    nenhum->setDefault(true);
}
