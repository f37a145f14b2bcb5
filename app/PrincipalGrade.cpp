// The main window's day grid: axis, painting, click and hover; a right click opens the
// block's menu, a click on free time books there, a double click acts on the block.

#include "Principal.h"

#include "CaixaPintura.h"
#include "ControladorAtendimentos.h"
#include "ControladorLembretes.h"
#include "GradeDiaPintura.h"
#include "ListaDia.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

void TfPrincipal::AtualizarGrade()
{
    Quadro->setFixedHeight(FAgenda.DoDia().Grade.Altura());
    Quadro->update();
}

void TfPrincipal::PintarGrade(QPainter &pintor)
{
    // The grid's colours, text included, are fixed and light: it keeps the
    // plain window colour under every appearance instead of the themed one.
    const QColor corJanela = Quadro->style()->standardPalette().color(QPalette::Base);
    PintarDia(pintor, FAgenda, Quadro->width(), Selecionada(), corJanela);
}

int TfPrincipal::ItemNaGrade(const QPoint &ponto) const
{
    const TDiaAgenda &dia = FAgenda.DoDia();
    const int minuto = dia.Grade.MinutoEm(ponto, Quadro->width());
    return minuto < 0 ? -1 : dia.LinhaEm(FAgenda.Visitas(), minuto);
}

void TfPrincipal::ClicarGrade(Qt::MouseButton botao, const QPoint &ponto)
{
    if (botao == Qt::RightButton) {
        const int linha = ItemNaGrade(ponto);
        if (linha >= 0)
            FLembretes->MenuDoBloco(Lista->Indice(linha), Quadro->mapToGlobal(ponto));
        return;
    }
    if (botao != Qt::LeftButton)
        return;
    const int minuto = FAgenda.DoDia().Grade.MinutoEm(ponto, Quadro->width());
    if (minuto < 0)
        return;

    const int linha = ItemNaGrade(ponto);
    Lista->SelecionarLinha(linha);
    if (linha < 0)
        FAtendimentos->AgendarNoMinuto(minuto);
}

void TfPrincipal::MoverNaGrade(const QPoint &ponto)
{
    QString dica;
    const int linha = ItemNaGrade(ponto);
    if (linha >= 0) {
        // Names and addresses are the user's text, never markup.
        dica = Qt::convertFromPlainText(DicaDoBloco(FAgenda.Visitas()[Lista->Indice(linha)]), Qt::WhiteSpaceNormal);
    }
    if (dica != Quadro->toolTip()) {
        // The new text shows when the pointer rests, so the tooltip follows it from block to block.
        QToolTip::hideText();
        Quadro->setToolTip(dica);
    }
}
