// The main window's day grid: axis, painting, click, hover and double click.

#include "Principal.h"

#include "CaixaPintura.h"
#include "DiaAgenda.h"
#include "ExibirMensagem.h"
#include "GradeDiaPintura.h"
#include "ListaDia.h"
#include "Relogio.h"
#include "SelecaoGrade.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

void TfPrincipal::AtualizarGrade()
{
    FGrade = TGradeDia(Disponibilidade, FDataAgenda);
    for (int linha = 0; linha < Lista->rowCount(); ++linha)
        FGrade.Incluir(Visitas[Lista->Indice(linha)]);
    Quadro->setFixedHeight(FGrade.Altura());
    Quadro->update();
}

void TfPrincipal::PintarGrade(QPainter &pintor)
{
    // The grid's colours, text included, are fixed and light: it keeps the
    // plain window colour under every appearance instead of the themed one.
    const QColor corJanela = Quadro->style()->standardPalette().color(QPalette::Base);
    TPintorGrade pintorGrade(pintor, FGrade, Quadro->width(), corJanela);
    pintorGrade.PintarFundo(Disponibilidade);

    const int selecionada = Selecionada();
    const QDate hoje = Relogio::Hoje();
    for (qsizetype i = 0; i < Visitas.size(); ++i) {
        const TVisita &visita = Visitas[i];
        if (visita.Estado != Cancelado && AtendimentoVisivel(visita, FDataAgenda, Disponibilidade, hoje))
            pintorGrade.PintarBloco(visita, i == selecionada);
    }
}

int TfPrincipal::ItemNaGrade(const QPoint &ponto) const
{
    const int minuto = FGrade.MinutoEm(ponto, Quadro->width());
    if (minuto < 0)
        return -1;
    for (int linha = 0; linha < Lista->rowCount(); ++linha) {
        const TVisita &visita = Visitas[Lista->Indice(linha)];
        if (visita.Estado != Cancelado && visita.Inicio <= minuto && minuto < visita.Fim)
            return linha;
    }
    return -1;
}

bool TfPrincipal::HorarioUtil(const QDate &data, int inicio, int fim) const
{
    return HorarioNoExpediente(Disponibilidade, inicio, fim, data);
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
    const int minuto = FGrade.MinutoEm(ponto, Quadro->width());
    if (minuto < 0)
        return;

    const int linha = ItemNaGrade(ponto);
    Lista->SelecionarLinha(linha);
    if (linha >= 0 || !HorarioUtil(FDataAgenda, minuto, minuto + 1))
        return;

    const TLacuna lacuna = AjustarLacuna(Visitas, Disponibilidade, FDataAgenda, minuto);
    Editar(-1, false, lacuna.Inicio, lacuna.Limite, false);
}

void TfPrincipal::MoverNaGrade(const QPoint &ponto)
{
    QString dica;
    const int linha = ItemNaGrade(ponto);
    if (linha >= 0) {
        const TVisita &v = Visitas[Lista->Indice(linha)];
        const QString texto = FormatarHora(v.Inicio) + u'–' + FormatarHora(v.Fim) + QStringLiteral(" · ") + v.Cliente
                            + u'\n' + v.Servico + QStringLiteral(" · ") + TextoEstado[v.Estado] + u'\n' + v.Telefone
                            + u'\n' + LocalAtendimento(v);
        // Names and addresses are the user's text, never markup.
        dica = Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal);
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
    if (!PodeAlterar(indice)) {
        ConsultarRegistro(indice);
        return;
    }
    const TVisita &visita = Visitas[indice];
    switch (PerguntarAcaoGrade(this, FormatarHora(visita.Inicio) + QStringLiteral(" · ") + visita.Cliente)) {
    case mrOK:
        Editar(indice, true, -1, 1439, false);
        break;
    case mrTentarNovamente:
        Editar(indice, false, -1, 1439, true);
        break;
    case mrSim:
        Editar(indice, false, -1, 1439, false);
        break;
    default:
        break;
    }
}

void TfPrincipal::Selecao()
{
    Quadro->update();
}
