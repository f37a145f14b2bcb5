#include "forms/RelatorioBase.h"

#include "core/ArquivoAtomico.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "forms/Apresentador.h"
#include "forms/CorBGR.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyle>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr qreal PixelsPorPolegada = 96;
constexpr qreal LarguraBanda = 704;

// The 12 mm margins leave 186 by 273 mm of A4 to print on. Layout and painting both take the page
// from here, which keeps them in agreement.
QPageLayout PaginaA4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Millimeter);
}

// Where the bands go, in report pixels: the band width by the height of the
// printable area (186 mm of printable width are 703 pixels; a band ends one
// pixel further, as its labels do).
QSizeF AreaUtil()
{
    const QRectF mm = PaginaA4().paintRect(QPageLayout::Millimeter);
    // From millimetres to inches to report pixels: 273 / 25.4 * 96 is about 1031.8.
    return QSizeF(LarguraBanda, mm.height() / 25.4 * PixelsPorPolegada);
}

// Breaks memo texts into the lines that fit the memo's width: at line breaks
// (CR LF or LF), then at word boundaries, and inside a word only when it is
// wider than the whole line.
class TQuebraLinhas {
public:
    TQuebraLinhas(const QFont &fonte, qreal largura) : FFonte(fonte), FMedidas(fonte), FLargura(largura)
    {
        FOpcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // The number of lines returned decides the height of the band, so empty paragraphs must count:
    // they pass the quick test with a sum of 0 and come back as empty lines.
    QStringList Quebrar(const QString &texto)
    {
        QStringList linhas;
        for (QString paragrafo : texto.split(u'\n')) {
            // Splitting at LF leaves the CR of a CR LF pair at the end of the piece.
            if (paragrafo.endsWith(u'\r'))
                paragrafo.chop(1);
            if (CabeComFolga(paragrafo)) {
                linhas << paragrafo.trimmed();
                continue;
            }
            QTextLayout layout(paragrafo, FFonte);
            layout.setTextOption(FOpcao);
            layout.beginLayout();
            for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
                // The width has to be set before the line is asked for its text: this is the call
                // that decides where it breaks.
                linha.setLineWidth(FLargura);
                linhas << paragrafo.mid(linha.textStart(), linha.textLength()).trimmed();
            }
            layout.endLayout();
        }
        return linhas;
    }

private:
    // Most lines are far shorter than the memo: the sum of their characters'
    // own advances, with room for kerning, tells so without laying them out.
    bool CabeComFolga(const QString &paragrafo)
    {
        qreal soma = 0;
        for (const QChar c : paragrafo) {
            // Half of a surrogate pair has no width of its own and a control character such as a
            // tab depends on its position, so these paragraphs go to the full layout.
            if (c.isSurrogate() || c.unicode() < 0x20)
                return false;
            // Each character is measured once and remembered. The widths belong to FFonte, so the
            // table must not outlive or leave this object.
            auto avanco = FAvancos.constFind(c.unicode());
            if (avanco == FAvancos.cend())
                avanco = FAvancos.insert(c.unicode(), FMedidas.horizontalAdvance(c));
            soma += *avanco;
        }
        // Errs towards the full layout. For a width of 704, a sum of 600 gives 631 and is
        // accepted; 680 gives 715 and is laid out, even though it may still turn out to be one
        // line.
        return soma * 1.05 + 1 <= FLargura;
    }

    QFont FFonte;
    QFontMetricsF FMedidas;
    qreal FLargura;
    QTextOption FOpcao;
    QHash<char16_t, qreal> FAvancos;
};

TRotuloRelatorio Rotulo(const char *nome, QRectF retangulo, QFont fonte,
                        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop)
{
    TRotuloRelatorio rotulo;
    rotulo.Nome = QLatin1String(nome);
    rotulo.Retangulo = retangulo;
    rotulo.Fonte = std::move(fonte);
    rotulo.Alinhamento = alinhamento;
    return rotulo;
}

} // namespace

// Finds a label by name. The first match wins, and a name the band does not have gives nullptr.
const TRotuloRelatorio *TBandaRelatorio::Rotulo(const QString &nome) const
{
    for (const TRotuloRelatorio *rotulo : Rotulos)
        if (rotulo->Nome == nome)
            return rotulo;
    return nullptr;
}

TfRelatorioBase::TfRelatorioBase(QObject *dono) : QObject(dono)
{
    lblEmpresa = Rotulo("lblEmpresa", QRectF(0, 2, LarguraBanda, 20), Fonte(16, true));
    lblContatoEmpresa = Rotulo("lblContatoEmpresa", QRectF(0, 24, LarguraBanda, 17), Fonte(13));
    bandaEmpresa.Nome = QStringLiteral("bandaEmpresa");
    // Bands keep the addresses of their labels, not copies, so text set later shows up without
    // registering the label again. The labels must live as long as the band.
    bandaEmpresa.Rotulos = {&lblEmpresa, &lblContatoEmpresa};
    // With no data the company band starts hidden; a report that never configures the company
    // prints without it.
    ConfigurarEmpresa(QString(), QString(), QString());

    const QFont rodape = Fonte(11);
    lblSite = Rotulo("lblSite", QRectF(0, 7, 195, 14), rodape);
    // Centred on the band: 305 + 94 / 2 is 352, half of 704.
    infoPagina = Rotulo("infoPagina", QRectF(305, 7, 94, 14), rodape, Qt::AlignHCenter | Qt::AlignTop);
    lblEmissao = Rotulo("lblEmissao", QRectF(504, 7, 200, 14), rodape, Qt::AlignRight | Qt::AlignTop);
    bandaRodape.Nome = QStringLiteral("bandaRodape");
    bandaRodape.Altura = 22;
    bandaRodape.LinhaAcima = true;
    bandaRodape.Rotulos = {&lblSite, &infoPagina, &lblEmissao};
}

QFont TfRelatorioBase::Fonte(int pixels, bool negrito)
{
    QFont fonte;
    // Arial, or a font with its metrics (Liberation Sans) or at least a sans-serif one.
    fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    fonte.setStyleHint(QFont::SansSerif);
    // Unhinted metrics are the same at every resolution: the lines measured
    // at 96 dpi keep their width on the printer and in the PDF.
    fonte.setHintingPreference(QFont::PreferNoHinting);
    // Sized in pixels because the painter is already scaled to the device; a size in points would
    // be converted by the device's resolution and then scaled a second time.
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// May be called again at any time before printing, since it sets text, visibility and height anew
// for every combination of empty and filled values.
void TfRelatorioBase::ConfigurarEmpresa(const QString &Nome, const QString &Endereco, const QString &Contato)
{
    QString linha = Endereco;
    // The separator goes in only between two filled parts, so an address or a contact alone stands
    // without it.
    if (!Contato.isEmpty()) {
        if (!linha.isEmpty())
            linha += QStringLiteral(" \u00B7 ");
        linha += Contato;
    }
    lblEmpresa.Texto = Nome;
    lblContatoEmpresa.Texto = linha;
    lblEmpresa.Visivel = !Nome.isEmpty();
    lblContatoEmpresa.Visivel = !linha.isEmpty();
    // Without a name the contact line moves up from 24 to 5 and the band shrinks from 44 to 25,
    // leaving no gap where the name would be.
    lblContatoEmpresa.Retangulo.moveTop(lblEmpresa.Visivel ? 24 : 5);
    bandaEmpresa.Visivel = lblEmpresa.Visivel || lblContatoEmpresa.Visivel;
    bandaEmpresa.Altura = lblEmpresa.Visivel && lblContatoEmpresa.Visivel ? 44 : 25;
}

// The issue time is fixed when the report is loaded, so the preview, the print and the PDF of one
// load show the same moment.
void TfRelatorioBase::PrepararRodape()
{
    lblSite.Texto = QStringLiteral("www.varek.com.br");
    lblEmissao.Texto = QStringLiteral("Emitido em ") + Relogio::Agora().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void TfRelatorioBase::MontarCabecalho(TBandaRelatorio &banda, TRotuloRelatorio &titulo, const QString &texto,
                                      TRotuloRelatorio &subtitulo)
{
    titulo.Nome = QStringLiteral("lblTitulo");
    titulo.Retangulo = QRectF(0, 6, 704, 32);
    titulo.Fonte = Fonte(26, true);
    titulo.Texto = texto;
    subtitulo.Retangulo = QRectF(0, 42, 704, 18);
    subtitulo.Fonte = Fonte(13);
    banda.Nome = QStringLiteral("bandaCabecalho");
    banda.Altura = 70;
    banda.LinhaAbaixo = true;
    banda.Rotulos = {&titulo, &subtitulo};
    // Replaces the list of headers with this one band. The company band is not part of it:
    // Diagramar puts that in front by itself.
    FCabecalhos = {&banda};
}

// `alturaBanda` already includes `alturaMemo`; the difference is the spacing around the text,
// which stays the same when the band grows.
void TfRelatorioBase::MontarDetalhe(TBandaRelatorio &banda, TRotuloRelatorio &memo, qreal alturaMemo,
                                    qreal alturaBanda)
{
    memo.Retangulo = QRectF(0, 6, 704, alturaMemo);
    memo.Fonte = Fonte(13);
    banda.Altura = alturaBanda;
    banda.LinhaAbaixo = true;
    banda.Rotulos = {&memo};
    banda.Memo = &memo;
    FDetalhe = &banda;
}

// Reads the whole report once and returns where each band goes, with the wrapped lines of each
// detail. It has to reach the end before anything is painted, because the footer shows the total
// of pages.
TDiagramaRelatorio TfRelatorioBase::Diagramar()
{
    QList<const TBandaRelatorio *> cabecalhos;
    // Hidden bands are left out here, so positions in `cabecalhos` and `alturas` match and the
    // index returned by the pagination finds the right band.
    if (bandaEmpresa.Visivel)
        cabecalhos << &bandaEmpresa;
    for (const TBandaRelatorio *banda : std::as_const(FCabecalhos))
        if (banda->Visivel)
            cabecalhos << banda;
    QList<qreal> alturas;
    for (const TBandaRelatorio *banda : cabecalhos)
        alturas << banda->Altura;
    TPaginacaoRelatorio paginacao(AreaUtil(), alturas, bandaRodape.Altura);

    QList<QStringList> linhas;
    // Goes back to the first entry: the preview asks for the report more than once, and a second
    // pass would otherwise find no details.
    Reiniciar();
    if (FDetalhe) {
        const TRotuloRelatorio &memo = *FDetalhe->Memo;
        TQuebraLinhas quebra(memo.Fonte, memo.Retangulo.width());
        const qreal entrelinha = QFontMetricsF(memo.Fonte).lineSpacing();
        while (LerDetalhe()) {
            // Each LerDetalhe overwrites the memo's text, so its lines are kept before the next
            // call. One entry is added per Detalhe call, which lets banda.Indice find its lines
            // below.
            linhas << quebra.Quebrar(memo.Texto);
            const qreal alturaTexto = linhas.constLast().size() * entrelinha;
            // The band grows only by what the text exceeds the memo. With a memo of 42, a band of
            // 55 and three lines of 15, the text takes 45 and the band becomes 58; shorter text
            // never shrinks it.
            paginacao.Detalhe(FDetalhe->Altura + std::max<qreal>(0, alturaTexto - memo.Retangulo.height()));
        }
    }

    TDiagramaRelatorio diagrama;
    diagrama.Paginas = paginacao.Paginas();
    for (const TPaginacaoRelatorio::TBanda &banda : paginacao.Bandas()) {
        switch (banda.Tipo) {
        case TPaginacaoRelatorio::tbCabecalho:
            diagrama.Bandas.append({cabecalhos[banda.Indice], banda.Pagina, banda.Retangulo, {}});
            break;
        case TPaginacaoRelatorio::tbDetalhe:
            diagrama.Bandas.append({FDetalhe, banda.Pagina, banda.Retangulo, linhas[banda.Indice]});
            break;
        case TPaginacaoRelatorio::tbRodape:
            diagrama.Bandas.append({&bandaRodape, banda.Pagina, banda.Retangulo, {}});
            break;
        }
    }
    return diagrama;
}

void TfRelatorioBase::Pintar(QPagedPaintDevice &dispositivo, const TDiagramaRelatorio &diagrama) const
{
    // The page layout must be set before the painter begins, as that opens the first page.
    dispositivo.setPageLayout(PaginaA4());
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        throw ErroAgenda(QStringLiteral("Não foi possível abrir a página para impressão."));
    // Report pixels to device pixels: the same sizes at any resolution.
    const qreal escala = dispositivo.logicalDpiX() / PixelsPorPolegada;
    pintor.scale(escala, escala);
    // The preview shows the pages scaled down: without antialiasing its
    // one-pixel separators vanish on some rows and not on others.
    pintor.setRenderHint(QPainter::Antialiasing);
    int pagina = 1;
    for (const TBandaDiagramada &banda : diagrama.Bandas) {
        // begin has already opened page 1, so newPage is called only when the number changes. This
        // relies on the bands coming in page order.
        if (banda.Pagina != pagina) {
            dispositivo.newPage();
            pagina = banda.Pagina;
        }
        PintarBanda(pintor, banda, diagrama.Paginas);
    }
    pintor.end();
}

void TfRelatorioBase::PintarBanda(QPainter &pintor, const TBandaDiagramada &banda, int paginas) const
{
    const TBandaRelatorio &modelo = *banda.Banda;
    const QRectF &area = banda.Retangulo;
    pintor.save();
    // The clip is set in page coordinates, before the origin moves to the band's corner. From
    // there on labels use positions relative to their band, and cannot draw over a neighbour.
    pintor.setClipRect(area);
    pintor.translate(area.topLeft());
    pintor.setPen(QPen(CorBGR(0x00C0C0C0), 1));
    // The half pixel centres the one-pixel pen inside the band; on the edge itself, half of the
    // line would be clipped away.
    if (modelo.LinhaAcima)
        pintor.drawLine(QPointF(0, 0.5), QPointF(area.width(), 0.5));
    if (modelo.LinhaAbaixo)
        pintor.drawLine(QPointF(0, area.height() - 0.5), QPointF(area.width(), area.height() - 0.5));

    pintor.setPen(Qt::black);
    for (const TRotuloRelatorio *rotulo : modelo.Rotulos) {
        if (!rotulo->Visivel)
            continue;
        pintor.setFont(rotulo->Fonte);
        // The memo is drawn from the lines kept by Diagramar, not from its Texto, which by now
        // holds the last entry read for every band.
        if (rotulo == modelo.Memo) {
            const QFontMetricsF medidas(rotulo->Fonte);
            // Drawing at a point places the baseline there, so the first line starts one ascent
            // below the memo's top.
            QPointF base = rotulo->Retangulo.topLeft() + QPointF(0, medidas.ascent());
            for (const QString &linha : banda.Linhas) {
                pintor.drawText(base, linha);
                base.ry() += medidas.lineSpacing();
            }
            continue;
        }
        // The page label is recognised by address and its text made here, since it differs from
        // page to page.
        const QString texto = rotulo == &infoPagina
                                  ? QStringLiteral("Página %1 de %2").arg(banda.Pagina).arg(paginas)
                                  : rotulo->Texto;
        // Text wider than its label is cut with an ellipsis, so a long company name ends visibly
        // instead of being clipped in the middle of a letter.
        const QString cabe =
            QFontMetricsF(rotulo->Fonte).elidedText(texto, Qt::ElideRight, rotulo->Retangulo.width());
        pintor.drawText(rotulo->Retangulo, int(rotulo->Alinhamento) | Qt::TextSingleLine, cabe);
    }
    pintor.restore();
}

// Lays the report out anew for each device, so every output starts from the first entry.
void TfRelatorioBase::Gerar(QPagedPaintDevice &dispositivo)
{
    Pintar(dispositivo, Diagramar());
}

void TfRelatorioBase::SalvarPdf(const QString &arquivo)
{
    // Drawn in memory, then written in one checked and synced step that
    // leaves no half file and names the cause of a failure.
    QBuffer conteudo;
    conteudo.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so the PDF is complete by
        // then.
        QPdfWriter pdf(&conteudo);
        pdf.setTitle(FTitulo);
        pdf.setCreator(QStringLiteral("Quadrivo"));
        Gerar(pdf);
    }
    GravarArquivoAtomico(arquivo, conteudo.data(), QStringLiteral("o relatório"));
}

void TfRelatorioBase::Visualizar(QWidget *dono)
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(PaginaA4());
    // The print dialog proposes "<document name>.pdf" for printing to a file,
    // so the name is the PDF export's (the title holds the date's slashes).
    impressora.setDocName(QFileInfo(FArquivoProposto).completeBaseName());
    QPrintPreviewDialog previa(&impressora, dono);
    previa.setWindowTitle(FTitulo);
    // The preview emits this to draw its pages and again to print. Errors are caught inside the
    // slot because an exception must not travel through Qt's event handling.
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this, &previa](QPrinter *destino) {
        try {
            Gerar(*destino);
        } catch (const ErroAgenda &erro) {
            ExibirMensagem(&previa, erro.Mensagem(), mtErro, mbOK);
        }
    });

    // PDF is the report's own export, first on the preview's tool bar.
    auto *salvarPdf = new QAction(QIcon::fromTheme(QStringLiteral("document-save"),
                                                   previa.style()->standardIcon(QStyle::SP_DialogSaveButton)),
                                  QStringLiteral("Salvar PDF"), &previa);
    salvarPdf->setObjectName(QStringLiteral("actSalvarPdf"));
    salvarPdf->setToolTip(QStringLiteral("Salvar a listagem em um arquivo PDF"));
    connect(salvarPdf, &QAction::triggered, this, [this, &previa] { ExportarPdf(&previa); });
    // The dialog offers no access to its tool bar, so it is looked up among the children; if none
    // is found, the preview opens without the button.
    if (auto *barra = previa.findChild<QToolBar *>()) {
        // Taken before the insertion, so constFirst still names the original first action and the
        // separator lands between it and the new button. With no actions, inserting before nullptr
        // appends.
        const QList<QAction *> acoes = barra->actions();
        barra->insertAction(acoes.isEmpty() ? nullptr : acoes.constFirst(), salvarPdf);
        if (!acoes.isEmpty())
            barra->insertSeparator(acoes.constFirst());
        if (auto *botao = qobject_cast<QToolButton *>(barra->widgetForAction(salvarPdf)))
            botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Blocks until the preview closes, which keeps the local dialog alive while the lambdas above
    // refer to it.
    previa.exec();
}

void TfRelatorioBase::ExportarPdf(QWidget *dono)
{
    QString arquivo = Apresentador().EscolherArquivoParaSalvar(dono, QStringLiteral("Salvar PDF"),
                                                               ArquivoEmDocumentos(FArquivoProposto),
                                                               QStringLiteral("PDF (*.pdf)"));
    // An empty name means that the choice was cancelled; nothing is written and no message
    // appears.
    if (arquivo.isEmpty())
        return;
    // "Agenda" becomes "Agenda.pdf"; a name that already has a suffix is kept as typed.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".pdf");
    try {
        SalvarPdf(arquivo);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(dono, QStringLiteral("Não foi possível salvar o PDF.\n") + erro.Mensagem(), mtErro, mbOK);
    }
}
