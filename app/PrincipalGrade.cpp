// The main window's day grid: axis, painting, click and hover; a right click opens the
// block's menu, a click on free time books there, a double click acts on the block.

#include "app/Principal.h"

#include "app/CaixaPintura.h"
#include "app/ControladorAtendimentos.h"
#include "app/ControladorLembretes.h"
#include "app/ListaDia.h"
#include "core/ColunasGrade.h"
#include "forms/GradeDiaPintura.h"
#include "forms/GradeProfissionais.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

void TfPrincipal::AtualizarGrade()
{
    // Columns of the least width fill the view's width or more: beyond it the grid scrolls sideways.
    const TColunasGrade minimas(ColunasDaGrade(FAgenda, FFiltroProfissional), 0);
    Quadro->setMinimumWidth(minimas.size() > 0 ? minimas.Esquerda(minimas.size()) : 0);
    Quadro->setFixedHeight(minimas.size() > 0
                               ? GradeDasColunas(FAgenda, minimas.Profissionais()).Altura()
                                     + TColunasGrade::AlturaCabecalho
                               : FAgenda.DoDia().Grade.Altura());
    Quadro->update();
}

void TfPrincipal::CriarFiltroProfissional(QWidget *dono, QHBoxLayout *layout)
{
    cboFiltroProfissional = new QComboBox(dono);
    cboFiltroProfissional->setObjectName(QStringLiteral("cboFiltroProfissional"));
    cboFiltroProfissional->setMinimumWidth(200);
    cboFiltroProfissional->setToolTip(QStringLiteral("Profissional"));
    cboFiltroProfissional->hide();
    layout->addWidget(cboFiltroProfissional);
    connect(cboFiltroProfissional, &QComboBox::activated, this, [this] {
        FFiltroProfissional = cboFiltroProfissional->currentData().toInt();
        AtualizarGrade();
        AtualizarCalendario();
    });
}

void TfPrincipal::ListarFiltroProfissional()
{
    const TProfissionais ativos = FAgenda.ProfissionaisAtivos();
    if (!ProfissionalDe(ativos, FFiltroProfissional))
        FFiltroProfissional = 0;
    cboFiltroProfissional->clear();
    cboFiltroProfissional->addItem(QStringLiteral("Todos os profissionais"), 0);
    for (const TProfissional &p : ativos)
        cboFiltroProfissional->addItem(p.Nome, p.ID);
    cboFiltroProfissional->setCurrentIndex(cboFiltroProfissional->findData(FFiltroProfissional));
    cboFiltroProfissional->setVisible(ativos.size() > 1);
}

TColunasGrade TfPrincipal::ColunasDaGradeAtual() const
{
    return TColunasGrade(ColunasDaGrade(FAgenda, FFiltroProfissional), Quadro->width());
}

void TfPrincipal::PintarGrade(QPainter &pintor)
{
    // The grid's colours, text included, are fixed and light: it keeps the
    // plain window colour under every appearance instead of the themed one.
    const QColor corJanela = Quadro->style()->standardPalette().color(QPalette::Base);
    if (const TColunasGrade colunas = ColunasDaGradeAtual(); colunas.size() > 0)
        PintarColunas(pintor, FAgenda, colunas, Selecionada(), corJanela);
    else
        PintarDia(pintor, FAgenda, Quadro->width(), Selecionada(), corJanela);
}

int TfPrincipal::ItemNaGrade(const QPoint &ponto) const
{
    const TDiaAgenda &dia = FAgenda.DoDia();
    if (const TColunasGrade colunas = ColunasDaGradeAtual(); colunas.size() > 0) {
        const qsizetype k = colunas.ColunaEm(ponto.x());
        const int minuto = k < 0 ? -1
                                 : GradeDasColunas(FAgenda, colunas.Profissionais())
                                       .MinutoEm(colunas.NaColuna(k, ponto), colunas.LarguraLocal());
        return minuto < 0 ? -1 : LinhaDoProfissional(dia, FAgenda.Visitas(), minuto, colunas.Profissional(k));
    }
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
    // With several professionals, the minute of the column clicked, and its professional.
    const TColunasGrade colunas = ColunasDaGradeAtual();
    const qsizetype coluna = colunas.size() > 0 ? colunas.ColunaEm(ponto.x()) : -1;
    if (colunas.size() > 0 && coluna < 0)
        return;
    const int minuto = coluna < 0 ? FAgenda.DoDia().Grade.MinutoEm(ponto, Quadro->width())
                                  : GradeDasColunas(FAgenda, colunas.Profissionais())
                                        .MinutoEm(colunas.NaColuna(coluna, ponto), colunas.LarguraLocal());
    if (minuto < 0)
        return;

    const int linha = ItemNaGrade(ponto);
    Lista->SelecionarLinha(linha);
    if (linha < 0)
        FAtendimentos->AgendarNoMinuto(minuto, coluna < 0 ? FAgenda.ColunasDoDia().first() : colunas.Profissional(coluna));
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
