#include "forms/BotaoSimples.h"

#include "forms/Aparencia.h"

#include <QPushButton>

QPushButton *BotaoSimples(QWidget *dono, const char *nome, const QString &legenda)
{
    auto *botao = new QPushButton(legenda, dono);
    botao->setObjectName(QLatin1String(nome));
    botao->setCursor(Qt::PointingHandCursor);
    botao->setAutoDefault(false);
    ManterEstiloSimples(botao);
    return botao;
}
