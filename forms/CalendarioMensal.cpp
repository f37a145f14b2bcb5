#include "forms/CalendarioMensal.h"

#include "core/AgendaRegras.h"
#include "core/FeriadosNacionais.h"
#include "core/Localidade.h"
#include "core/Relogio.h"
#include "forms/FonteSegoe.h"

#include <QDateEdit>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>

namespace {

namespace Cores {
const QColor Cabecalho(0xF2, 0xF2, 0xF2);
const QColor ComAtendimento(0xFF, 0xF4, 0xEA);
const QColor ForaDoMes(0xF7, 0xF7, 0xF7);
const QColor Numero(0x33, 0x33, 0x33);
// Grey enough to tell the month apart, dark enough to read (4.5:1) on the
// cell of another month.
const QColor NumeroForaDoMes(0x6E, 0x6E, 0x6E);
const QColor Contagem(0xA6, 0x2B, 0x23);
const QColor Hoje(0xD9, 0x53, 0x1A); // 3:1 on every cell, as a mark must
const QColor Selecionado(0x22, 0x6C, 0xB5);
const QColor LinhaGrade(0xDC, 0xDC, 0xDC);
const QColor LinhaDivisoria(0xC0, 0xC0, 0xC0);
// An optional holiday is the outline of the holiday's triangle: a paler
// fill would not stand out from the cell.
const QColor Feriado(0x2E, 0x8B, 0x57);
} // namespace Cores

// The grid's font: 9 points at 96 dpi.
constexpr int PixelsFonte = 12;

// Frame `espessura` pixels thick drawn inward from one pixel inside the cell.
void Moldura(QPainter &pintor, const QRect &celula, int espessura, const QColor &cor)
{
    // QRect's edges are its first and last pixels, so a cell from 0 to 39 gets its outer ring at 1
    // and 38; a thickness of 2 adds one at 2 and 37. The frame never reaches the grid lines.
    const QRect fora = celula.adjusted(1, 1, -1, -1);
    for (int i = 0; i < espessura; ++i) {
        const QRect anel = fora.adjusted(i, i, -i, -i);
        pintor.fillRect(anel.left(), anel.top(), anel.width(), 1, cor);
        pintor.fillRect(anel.left(), anel.bottom(), anel.width(), 1, cor);
        pintor.fillRect(anel.left(), anel.top(), 1, anel.height(), cor);
        pintor.fillRect(anel.right(), anel.top(), 1, anel.height(), cor);
    }
}

// The badge of a day's count, at least two digits: "• 05", "• 120". Where a
// count does not fit the cell, the blank and then the bullet give way; a
// digit never does.
QString Selo(int quantidade, const QFont &fonte, int largura)
{
    const QString numero = QString::asprintf("%.2d", quantidade);
    const QFontMetricsF medidas(fonte);
    for (const QString &selo : {QStringLiteral("• ") + numero, QStringLiteral("•") + numero})
        if (qCeil(medidas.horizontalAdvance(selo)) <= largura)
            return selo;
    return numero;
}

QToolButton *BotaoSeta(QWidget *dono, const char *nome, Qt::ArrowType seta, const QString &dica)
{
    auto *botao = new QToolButton(dono);
    botao->setObjectName(QLatin1String(nome));
    botao->setArrowType(seta);
    botao->setToolTip(dica);
    botao->setAutoRaise(true);
    botao->setFixedSize(26, 26);
    botao->setCursor(Qt::PointingHandCursor);
    return botao;
}

} // namespace

// The draw grid: hands painting, clicks, keys and resizes to the frame.
class TfraCalendarioMensal::TGrade : public QWidget
{
public:
    explicit TGrade(TfraCalendarioMensal *frame) : QWidget(frame), FFrame(frame)
    {
        setObjectName(QStringLiteral("grdMes"));
        // The grid takes the focus by click and by Tab; without it the arrow and page keys would
        // not get here.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // Tells Qt not to clear the widget before painting, so paintEvent has to cover every pixel
        // itself, which its first fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        // Beyond the last column and row lies the frame's own background.
        pintor.fillRect(rect(), palette().color(QPalette::Window));
        const TGradeMes &g = FFrame->FGeometria;
        for (int linha = 0; linha < TGradeMes::Linhas; ++linha)
            for (int coluna = 0; coluna < TGradeMes::Colunas; ++coluna) {
                const QRect celula = g.Celula(linha, coluna);
                FFrame->grdMesDrawCell(pintor, linha, coluna, celula);
                // The grid lines right of and below the cell.
                pintor.fillRect(celula.right() + 1, celula.top(), TGradeMes::Linha,
                                celula.height() + TGradeMes::Linha, Cores::LinhaGrade);
                pintor.fillRect(celula.left(), celula.bottom() + 1, celula.width(), TGradeMes::Linha,
                                Cores::LinhaGrade);
            }
    }
    void mousePressEvent(QMouseEvent *evento) override
    {
        QWidget::mousePressEvent(evento);
        FFrame->grdMesMouseDown(evento);
    }
    bool event(QEvent *evento) override
    {
        if (evento->type() != QEvent::ToolTip)
            return QWidget::event(evento);
        const auto *ajuda = static_cast<QHelpEvent *>(evento);
        // The hint is worked out for the cell under the mouse each time. An empty one hides the
        // hint of the cell just left, which might otherwise linger.
        const QString dica = FFrame->DicaEm(ajuda->pos());
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ajuda->globalPos(), dica, this);
        return true;
    }
    void keyPressEvent(QKeyEvent *evento) override
    {
        // Only keys the frame did not use go to QWidget, which passes them on to the parent.
        if (!FFrame->grdMesKeyDown(evento))
            QWidget::keyPressEvent(evento);
    }
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        // Cell sizes follow the grid's size, and painting and hit-testing read them from the
        // frame, so they are renewed before the next paint.
        FFrame->Redimensionar();
    }

private:
    TfraCalendarioMensal *FFrame;
};

TfraCalendarioMensal::TfraCalendarioMensal(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fraCalendario"));
    setFixedSize(280, 412);
    setFont(FonteSegoeUI(PixelsFonte));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto *barraDia = new QHBoxLayout;
    barraDia->setSpacing(4);
    btnDiaAnterior = BotaoSeta(this, "btnDiaAnterior", Qt::LeftArrow, QStringLiteral("Dia anterior"));
    dtpDia = new QDateEdit(this);
    dtpDia->setObjectName(QStringLiteral("dtpDia"));
    dtpDia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDia->setCalendarPopup(true);
    btnDiaProximo = BotaoSeta(this, "btnDiaProximo", Qt::RightArrow, QStringLiteral("Próximo dia"));
    btnHoje = new QToolButton(this);
    btnHoje->setObjectName(QStringLiteral("btnHoje"));
    btnHoje->setText(QStringLiteral("Hoje"));
    btnHoje->setFixedHeight(26);
    btnHoje->setMinimumWidth(52);
    btnHoje->setCursor(Qt::PointingHandCursor);
    barraDia->addWidget(btnDiaAnterior);
    barraDia->addWidget(dtpDia, 1);
    barraDia->addWidget(btnDiaProximo);
    barraDia->addWidget(btnHoje);
    layout->addLayout(barraDia);

    auto *linha = new QWidget(this);
    linha->setFixedHeight(1);
    linha->setAutoFillBackground(true);
    QPalette paleta = linha->palette();
    paleta.setColor(QPalette::Window, Cores::LinhaDivisoria);
    linha->setPalette(paleta);
    layout->addWidget(linha);

    auto *barraMes = new QHBoxLayout;
    btnAnterior = BotaoSeta(this, "btnAnterior", Qt::LeftArrow, QStringLiteral("Mês anterior"));
    lblMes = new QLabel(QStringLiteral("Mês / ano"), this);
    lblMes->setObjectName(QStringLiteral("lblMes"));
    lblMes->setFont(FonteSegoeUI(14, true));
    lblMes->setAlignment(Qt::AlignCenter);
    btnProximo = BotaoSeta(this, "btnProximo", Qt::RightArrow, QStringLiteral("Próximo mês"));
    barraMes->addWidget(btnAnterior);
    barraMes->addWidget(lblMes, 1);
    barraMes->addWidget(btnProximo);
    layout->addLayout(barraMes);

    grdMes = new TGrade(this);
    layout->addWidget(grdMes, 1);

    // Gives the frame a date, a summary and a title before it is first shown. It needs dtpDia,
    // lblMes and grdMes, so it comes after all of them.
    Atualizar(Relogio::Hoje(), {});

    // Connected only now: the first Atualizar is part of loading, not a choice.
    connect(dtpDia, &QDateEdit::dateChanged, this, &TfraCalendarioMensal::AlterarData);
    connect(btnDiaAnterior, &QToolButton::clicked, this, [this] { NavegarDia(-1); });
    connect(btnDiaProximo, &QToolButton::clicked, this, [this] { NavegarDia(1); });
    connect(btnHoje, &QToolButton::clicked, this, [this] { NavegarDia(0); });
    connect(btnAnterior, &QToolButton::clicked, this, [this] { Navegar(-1); });
    connect(btnProximo, &QToolButton::clicked, this, [this] { Navegar(1); });
}

void TfraCalendarioMensal::Atualizar(const QDate &dia, const QList<QDate> &datas)
{
    FData = dia;
    FAtualizando = true;
    dtpDia->setDate(FData);
    FAtualizando = false;
    FResumo = MontarResumoMes(datas, FData);
    lblMes->setText(LocalidadeBrasil().toString(FData, QStringLiteral("MMMM yyyy")));
    Redimensionar();
    grdMes->update();
}

void TfraCalendarioMensal::SelecionarData(const QDate &dia)
{
    FData = dia;
    if (isSignalConnected(QMetaMethod::fromSignal(&TfraCalendarioMensal::OnSelecionar)))
        emit OnSelecionar();
    else
        Atualizar(FData, {});
}

void TfraCalendarioMensal::AlterarData(const QDate &dia)
{
    if (!FAtualizando)
        SelecionarData(dia);
}

void TfraCalendarioMensal::NavegarDia(int passo)
{
    // Zero means today, not "no move". Other steps count days and cross months freely: 3 May with
    // -7 gives 26 April.
    SelecionarData(passo == 0 ? Relogio::Hoje() : FData.addDays(passo));
}

// The shortened day is not remembered: from 31 January one month on gives the last day of
// February, and one month back from there gives 28 or 29 January, not the 31st.
void TfraCalendarioMensal::Navegar(int meses)
{
    // addMonths keeps the day when the target month has it, else takes its last day.
    SelecionarData(FData.addMonths(meses));
}

void TfraCalendarioMensal::Redimensionar()
{
    FGeometria.Redimensionar(grdMes->width(), grdMes->height());
}

void TfraCalendarioMensal::grdMesDrawCell(QPainter &pintor, int linha, int coluna, const QRect &celula)
{
    // One painter serves the whole grid, so each cell starts from the grid's own font; otherwise a
    // busy day's bold would carry over to the cells after it.
    QFont fonte = grdMes->font();
    pintor.setFont(fonte);

    if (linha == 0) {
        pintor.fillRect(celula, Cores::Cabecalho);
        pintor.setPen(Cores::Numero);
        // Columns run from Sunday; the weekday names are kept by ISO number, Sunday last.
        pintor.drawText(celula, Qt::AlignCenter | Qt::TextSingleLine, NomeDiaSemana[coluna == 0 ? 7 : coluna]);
        return;
    }

    // Valid only below the header: row 0 has returned already, and the mouse and hint code reject
    // it before using the same index.
    const TResumoDia &dia = FResumo[size_t(TGradeMes::IndiceResumo(linha, coluna))];
    const bool comAtendimento = dia.Quantidade > 0;
    // Later tests win: a day of another month keeps the grey background even with appointments.
    // Its number, however, takes the appointment colour and bold, as the pen below looks at the
    // count first.
    QColor fundo = Qt::white;
    if (comAtendimento)
        fundo = Cores::ComAtendimento;
    if (!dia.DoMes)
        fundo = Cores::ForaDoMes;
    pintor.fillRect(celula, fundo);

    fonte.setBold(comAtendimento);
    pintor.setFont(fonte);
    pintor.setPen(comAtendimento ? Cores::Contagem : dia.DoMes ? Cores::Numero : Cores::NumeroForaDoMes);
    pintor.drawText(celula.adjusted(5, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    QString::number(dia.Data.day()));

    if (comAtendimento) {
        // Bold like the day number, 3 pixels clear of the cell's left edge.
        const int alturaTexto = pintor.fontMetrics().height();
        const QRect caixa(celula.left() + 3, celula.top() + celula.height() - alturaTexto - 3, celula.width() - 7,
                          alturaTexto);
        pintor.drawText(caixa, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                        Selo(dia.Quantidade, pintor.font(), caixa.width()));
    }

    // A holiday's corner triangle sits inside the frames' width, clear of
    // the number (top left) and the count (bottom right).
    TFeriado feriado;
    if (FeriadoNacional(dia.Data, feriado)) {
        constexpr int Lado = 7;
        // The right angle lies 3 pixels in from the top right corner. For a cell whose right is 39
        // and top 0, the points are (36, 3), (29, 3) and (36, 10).
        const QPoint canto(celula.right() - 3, celula.top() + 3);
        const QPolygon triangulo{canto, canto - QPoint(Lado, 0), canto + QPoint(0, Lado)};
        // Keeps the triangle's pen and brush from reaching whatever is painted next.
        pintor.save();
        pintor.setPen(Cores::Feriado);
        pintor.setBrush(feriado.PontoFacultativo ? QBrush(Qt::NoBrush) : QBrush(Cores::Feriado));
        pintor.drawPolygon(triangulo);
        pintor.restore();
    }

    // The selected day's frame wins over today's.
    if (dia.Data == FData)
        Moldura(pintor, celula, 2, Cores::Selecionado);
    else if (dia.Data == Relogio::Hoje())
        Moldura(pintor, celula, 1, Cores::Hoje);
}

QString TfraCalendarioMensal::DicaEm(const QPoint &ponto) const
{
    int linha = 0;
    int coluna = 0;
    // Empty for the weekday row and for points outside the cells, where no day exists to index.
    if (!FGeometria.CelulaEm(ponto, linha, coluna) || linha == 0)
        return QString();
    const QDate dia = FResumo[size_t(TGradeMes::IndiceResumo(linha, coluna))].Data;
    QStringList linhas;
    if (const QString feriado = AvisoFeriado(dia); !feriado.isEmpty())
        linhas << feriado;
    // FEsperas is an optional function and is called only when set. The heading is added only
    // along with entries, so a day with neither holiday nor waiting list gives an empty text and
    // TGrade shows no hint.
    if (const QStringList esperas = FEsperas ? FEsperas(dia) : QStringList(); !esperas.isEmpty())
        linhas << QStringLiteral("Lista de espera:") << esperas;
    return linhas.join(u'\n');
}

void TfraCalendarioMensal::grdMesMouseDown(const QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    int linha = 0;
    int coluna = 0;
    // Clicks on the weekday row or beside the cells choose nothing. A day of a neighbouring month
    // is accepted like any other and becomes the selected date.
    if (!FGeometria.CelulaEm(evento->position().toPoint(), linha, coluna) || linha == 0)
        return;
    SelecionarData(FResumo[size_t(TGradeMes::IndiceResumo(linha, coluna))].Data);
}

// True means the key was used, which keeps TGrade from passing it on. Home goes to today through
// the zero step, not to the first of the month, and Up and Down move by one row of the grid, 7
// days.
bool TfraCalendarioMensal::grdMesKeyDown(const QKeyEvent *tecla)
{
    // Shift, Ctrl and Alt change nothing here.
    switch (tecla->key()) {
    case Qt::Key_PageUp:
        Navegar(-1);
        return true;
    case Qt::Key_PageDown:
        Navegar(1);
        return true;
    case Qt::Key_Home:
        NavegarDia(0);
        return true;
    case Qt::Key_Left:
        NavegarDia(-1);
        return true;
    case Qt::Key_Right:
        NavegarDia(1);
        return true;
    case Qt::Key_Up:
        NavegarDia(-7);
        return true;
    case Qt::Key_Down:
        NavegarDia(7);
        return true;
    default:
        return false;
    }
}
