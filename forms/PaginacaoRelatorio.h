#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// The layout pass of a band report, without fonts or a device: given the
// printable area of a page, the heights of the header bands (stacked from the
// top of every page), of the footer band (at the bottom of every page) and of
// each detail band in order, it tells every band's page and rectangle. All
// sizes are report pixels (96 per inch) relative to the printable area.
class TPaginacaoRelatorio {
public:
    enum TTipoBanda { tbCabecalho, tbDetalhe, tbRodape };

    struct TBanda {
        TTipoBanda Tipo;
        int Indice;   // header: its position among the headers; detail: its record; footer: 0
        int Pagina;   // from 1
        QRectF Retangulo;

        bool operator==(const TBanda &) const = default;
    };

    TPaginacaoRelatorio(QSizeF area, QList<qreal> cabecalhos, qreal rodape);

    // Places the next detail band whole on the current page, or at the top
    // of a new page when it does not fit. A band taller than a page's free
    // space gets a page of its own and is cut at the footer.
    void Detalhe(qreal altura);

    int Paginas() const { return FPaginas; }
    // Page by page: the headers, the details of that page, then the footer.
    QList<TBanda> Bandas() const;

private:
    qreal TopoDetalhes() const;
    qreal LimiteDetalhes() const;

    QSizeF FArea;
    QList<qreal> FCabecalhos;
    qreal FRodape;
    QList<TBanda> FDetalhes;
    int FPaginas = 1;
    qreal FTopoLivre;
};
