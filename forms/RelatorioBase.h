#pragma once

#include "forms/PaginacaoRelatorio.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// A label of a report band. Its rectangle is in report pixels (96 per inch)
// relative to its band. A memo (TBandaRelatorio::Memo) word-wraps its text
// and grows downwards with it; any other label is one line, shortened with
// an ellipsis when it does not fit.
struct TRotuloRelatorio {
    QString Nome;
    QRectF Retangulo;
    QFont Fonte;
    Qt::Alignment Alinhamento = Qt::AlignLeft | Qt::AlignTop;
    QString Texto;
    bool Visivel = true;
};

struct TBandaRelatorio {
    QString Nome;
    qreal Altura = 0;
    bool Visivel = true;
    bool LinhaAcima = false;  // silver line along the top edge
    bool LinhaAbaixo = false; // silver line along the bottom edge
    QList<TRotuloRelatorio *> Rotulos;
    TRotuloRelatorio *Memo = nullptr; // detail bands: the label filled per record

    const TRotuloRelatorio *Rotulo(const QString &nome) const;
};

// One band placed on a page by the layout pass.
struct TBandaDiagramada {
    const TBandaRelatorio *Banda;
    int Pagina; // from 1
    QRectF Retangulo; // report pixels, relative to the page's printable area
    QStringList Linhas; // detail bands: the memo's lines as they are painted
};

struct TDiagramaRelatorio {
    int Paginas = 0;
    QList<TBandaDiagramada> Bandas;
};

// The common band report: A4 portrait with 12 mm margins, the optional
// company header band, the header bands of the report, its detail band once
// per record and the footer band on every page. It is never shown itself:
// a report is laid out (Diagramar) and then painted (Pintar) on any paged
// device, so that the preview, the printer and PDF show the same pages.
class TfRelatorioBase : public QObject {
    Q_OBJECT

public:
    explicit TfRelatorioBase(QObject *dono = nullptr);

    // The company header: the name above the address and contact line.
    void ConfigurarEmpresa(const QString &Nome, const QString &Endereco, const QString &Contato);

    QString Titulo() const { return FTitulo; }

    // Layout pass, from the first record.
    TDiagramaRelatorio Diagramar();
    // Paint pass.
    void Pintar(QPagedPaintDevice &dispositivo, const TDiagramaRelatorio &diagrama) const;
    // Both passes: the whole report on `dispositivo`. Fails (ErroAgenda) when
    // the device cannot be painted on.
    void Gerar(QPagedPaintDevice &dispositivo);

    // Writes the report as a PDF file, replacing it only when the whole file
    // was written. Fails with ErroAgenda.
    void SalvarPdf(const QString &arquivo);

    // The modal preview, from which the user prints or saves the PDF.
    void Visualizar(QWidget *dono);

    TBandaRelatorio bandaEmpresa;
    TRotuloRelatorio lblEmpresa;
    TRotuloRelatorio lblContatoEmpresa;
    TBandaRelatorio bandaRodape;
    TRotuloRelatorio lblSite;
    TRotuloRelatorio infoPagina; // "Página # de #", filled per page
    TRotuloRelatorio lblEmissao;

protected:
    // The report's font, `pixels` high.
    static QFont Fonte(int pixels, bool negrito = false);

    // Called before each layout pass, so that every pass starts again from the first record.
    virtual void Reiniciar() {}
    // Fills the detail band for the next record; false when there is none left.
    virtual bool LerDetalhe() { return false; }

    // The issue time stamp and the publisher's address.
    void PrepararRodape();

    // The layout every report shares below the company band: a header band
    // with the report's title in large bold over a subtitle line filled when
    // loading, and a detail band whose memo, at its top, is filled per record.
    void MontarCabecalho(TBandaRelatorio &banda, TRotuloRelatorio &titulo, const QString &texto,
                         TRotuloRelatorio &subtitulo);
    void MontarDetalhe(TBandaRelatorio &banda, TRotuloRelatorio &memo, qreal alturaMemo, qreal alturaBanda);

    // Header bands of the report, below the company band.
    QList<TBandaRelatorio *> FCabecalhos;
    TBandaRelatorio *FDetalhe = nullptr;
    QString FTitulo;
    QString FArquivoProposto; // file name the PDF export proposes

private:
    void PintarBanda(QPainter &pintor, const TBandaDiagramada &banda, int paginas) const;
    void ExportarPdf(QWidget *dono);
};
