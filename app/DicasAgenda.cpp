#include "app/DicasAgenda.h"

#include "app/CaixaPintura.h"
#include "forms/ExibirMensagem.h"
#include "forms/GradeDiaPintura.h"
#include "forms/Icones.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Paragraph sizes are given in twips (1/1440 inch); at 96 pixels per inch
// fifteen twips make one pixel, and Qt scales pixels on denser screens.
qreal Twips(int twips)
{
    return twips / 15.0;
}

} // namespace

TfDicasAgenda::TfDicasAgenda(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("TfDicasAgenda"));
    setWindowTitle(QStringLiteral("Como usar a agenda"));
    // A dialog is a window of its own and does not inherit its parent's font by default, so it is
    // copied here.
    if (dono)
        setFont(dono->font());
    resize(900, 510);
    setMinimumSize(900, 510);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(0);

    auto *legenda = new TCaixaPintura(this);
    legenda->setObjectName(QStringLiteral("LegendaGrade"));
    legenda->setFixedHeight(38);
    // The legend is also the context object, so the connection ends with the widget and the
    // captured pointer cannot outlive it.
    connect(legenda, &TCaixaPintura::Pintar, legenda,
            [legenda](QPainter &pintor) { PintarLegendaGrade(pintor, *legenda); });
    layout->addWidget(legenda);

    // A strip 12 pixels high with the sunken line at its top; the stretch below the line takes the
    // rest of the height as spacing.
    auto *chanfro = new QWidget(this);
    chanfro->setObjectName(QStringLiteral("ChanfroLegenda"));
    chanfro->setFixedHeight(12);
    auto *linha = new QFrame(chanfro);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    auto *layoutChanfro = new QVBoxLayout(chanfro);
    layoutChanfro->setContentsMargins(0, 0, 0, 0);
    layoutChanfro->addWidget(linha);
    layoutChanfro->addStretch();
    layout->addWidget(chanfro);

    FTexto = new QTextEdit(this);
    FTexto->setObjectName(QStringLiteral("TextoDicas"));
    FTexto->setFrameShape(QFrame::NoFrame);
    FTexto->setLineWrapMode(QTextEdit::WidgetWidth);
    // Base is the fill colour of a text edit; giving it the dialog's Window colour makes the tips
    // look written on the dialog itself.
    QPalette paleta = FTexto->palette();
    paleta.setColor(QPalette::Base, palette().color(QPalette::Window));
    FTexto->setPalette(paleta);
    layout->addSpacing(8);
    // Stretch 1 gives the text area the extra height when the dialog grows, since the legend,
    // strip and footer have fixed heights.
    layout->addWidget(FTexto, 1);
    layout->addSpacing(10);

    AcrescentarDica(QStringLiteral("Configure seu expediente"),
                    QStringLiteral("Em Configurações > Dias e horários, defina os dias e horários em que você atende."));
    AcrescentarDica(QStringLiteral("Novo atendimento"),
                    QStringLiteral("Escolha o dia e clique em Novo (F2) ou clique em um horário disponível na grade "
                                   "(em dia de expediente)."));
    AcrescentarDica(QStringLiteral("Editar ou remarcar"),
                    QStringLiteral("Clique uma vez no agendamento para selecionar. Dê dois cliques para abrir as "
                                   "opções Editar, Remarcar ou Concluir. Use Editar para ajustar os dados no mesmo dia "
                                   "e Remarcar para consultar os horários de outra data."));
    AcrescentarDica(QStringLiteral("Concluir ou cancelar"),
                    QStringLiteral("Clique em Concluir ou Cancelar serviço e escolha um agendamento do dia. Para "
                                   "cancelar, informe o motivo. Atendimentos concluídos não podem ser cancelados."));
    AcrescentarDica(QStringLiteral("Ver o motivo do cancelamento"),
                    QStringLiteral("Quando houver cancelamentos, clique no aviso junto à grade para ver os motivos. "
                                   "Para outros dias, abra Administrativo > Histórico de atendimentos, escolha o "
                                   "período e filtre por Cancelado."));
    AcrescentarDica(QStringLiteral("Calendário"),
                    QStringLiteral("O número em cada dia indica quantos atendimentos estão pendentes. Clique no dia "
                                   "para consultar a agenda."));
    FTexto->setReadOnly(true);
    // Returns the view to the first tip after the text has been inserted.
    FTexto->moveCursor(QTextCursor::Start);

    auto *rodape = new QWidget(this);
    rodape->setFixedHeight(40);
    auto *layoutRodape = new QHBoxLayout(rodape);
    layoutRodape->setContentsMargins(0, 8, 0, 4);
    layoutRodape->addStretch();
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), rodape);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setFixedSize(96, 28);
    fechar->setIcon(ImagemRecurso(QStringLiteral("VAREK_FECHAR_CADASTRO")));
    fechar->setCursor(Qt::PointingHandCursor);
    connect(fechar, &QPushButton::clicked, this, [this] { done(mrFechar); });
    layoutRodape->addWidget(fechar, 0, Qt::AlignTop);
    layout->addWidget(rodape);

    // Without this the text area, created earlier, could take the initial focus instead of the
    // close button.
    fechar->setFocus();
}

void TfDicasAgenda::AcrescentarDica(const QString &titulo, const QString &texto)
{
    // The title and text are held by reference, which is enough because the table lives only
    // during this call. The last two numbers of each row are twips.
    const struct {
        const QString &texto;
        bool negrito;
        QPalette::ColorRole cor;
        int recuoEsquerdo;
        int espacoDepois;
    } paragrafos[] = {
        {titulo, true, QPalette::Highlight, 240, 80},
        {texto, false, QPalette::WindowText, 520, 240},
    };

    QTextCursor cursor(FTexto->document());
    for (const auto &paragrafo : paragrafos) {
        // Text is added at the end of the document, so each paragraph follows the ones already
        // there.
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat caracteres;
        caracteres.setFontWeight(paragrafo.negrito ? QFont::Bold : QFont::Normal);
        // The colour is stored in the text as it is now; a later palette change does not recolour
        // tips already inserted.
        caracteres.setForeground(palette().color(paragrafo.cor));
        QTextBlockFormat bloco;
        // The title's 240 twips give 16 pixels and the text's 520 give about 34.7, so the text
        // sits indented under its title.
        bloco.setLeftMargin(Twips(paragrafo.recuoEsquerdo));
        bloco.setRightMargin(Twips(320));
        bloco.setTextIndent(0);
        bloco.setBottomMargin(Twips(paragrafo.espacoDepois));
        // An empty document already has one block, which the first title uses; a new block there
        // would leave a blank line on top. Six tips make 12 paragraphs from 11 inserted blocks.
        if (!FTexto->document()->isEmpty())
            cursor.insertBlock();
        // A new block starts with the format of the one before it, so the margins are set again
        // for each paragraph.
        cursor.setBlockFormat(bloco);
        cursor.insertText(paragrafo.texto, caracteres);
    }
}
