// The main window's day grid: axis, painting, click, hover and double click.

#include "Principal.h"

#include "CaixaPintura.h"
#include "ColunasGrade.h"
#include "ExibirMensagem.h"
#include "GradeDiaPintura.h"
#include "GradeProfissionais.h"
#include "ListaDia.h"
#include "SelecaoGrade.h"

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

bool TfPrincipal::HorarioUtil(const QDate &data, int inicio, int fim) const
{
    return HorarioNoExpediente(FAgenda.Disponibilidade(), inicio, fim, data);
}

void TfPrincipal::ClicarGrade(Qt::MouseButton botao, const QPoint &ponto)
{
    if (botao == Qt::RightButton) {
        const int linha = ItemNaGrade(ponto);
        if (linha >= 0)
            MenuDoBloco(Lista->Indice(linha), Quadro->mapToGlobal(ponto));
        return;
    }
    if (botao != Qt::LeftButton)
        return;
    if (ColunasDaGradeAtual().size() > 0) {
        ClicarColuna(ponto);
        return;
    }
    const int minuto = FAgenda.DoDia().Grade.MinutoEm(ponto, Quadro->width());
    if (minuto < 0)
        return;

    const int linha = ItemNaGrade(ponto);
    Lista->SelecionarLinha(linha);
    if (linha >= 0 || !HorarioUtil(FAgenda.Dia(), minuto, minuto + 1))
        return;

    const TLacuna lacuna = AjustarLacuna(FAgenda.Visitas(), FAgenda.Indice().Posicoes(FAgenda.Dia()),
                                         FAgenda.Disponibilidade(), FAgenda.Dia(), minuto, FAgenda.Margens());
    Agendar(lacuna.Inicio, lacuna.Limite);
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

void TfPrincipal::AbrirSelecaoGrade()
{
    const int indice = Selecionada();
    if (indice < 0)
        return;
    if (!FAgenda.PodeAlterar(indice)) {
        ConsultarRegistro(indice);
        return;
    }
    const TVisita &visita = FAgenda.Visitas()[indice];
    switch (PerguntarAcaoGrade(this, FormatarHora(visita.Inicio) + QStringLiteral(" · ") + visita.Cliente)) {
    case mrOK:
        Concluir(indice);
        break;
    case mrTentarNovamente:
        Editar(indice, true);
        break;
    case mrSim:
        Editar(indice, false);
        break;
    default:
        break;
    }
}

void TfPrincipal::Selecao()
{
    Quadro->update();
}
