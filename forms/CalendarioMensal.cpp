#include "CalendarioMensal.h"

#include "Relogio.h"

TfraCalendarioMensal::TfraCalendarioMensal(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fraCalendario"));
    setFixedSize(280, 412);
    Atualizar(Relogio::Hoje(), {});
}

void TfraCalendarioMensal::Atualizar(const QDate &dataSelecionada, const QList<QDate> &datas)
{
    FData = dataSelecionada;
    FDatas = datas;
    update();
}
