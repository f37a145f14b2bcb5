#include "forms/PaginacaoRelatorio.h"

#include <algorithm>
#include <numeric>

TPaginacaoRelatorio::TPaginacaoRelatorio(QSizeF area, QList<qreal> cabecalhos, qreal rodape)
    : FArea(area), FCabecalhos(std::move(cabecalhos)), FRodape(rodape)
{
    FTopoLivre = TopoDetalhes();
}

qreal TPaginacaoRelatorio::TopoDetalhes() const
{
    return std::accumulate(FCabecalhos.cbegin(), FCabecalhos.cend(), qreal(0));
}

qreal TPaginacaoRelatorio::LimiteDetalhes() const
{
    return FArea.height() - FRodape;
}

void TPaginacaoRelatorio::Detalhe(qreal altura)
{
    // Exact comparison works because both sides come from the same sum. An empty page takes a band
    // of any height, which avoids a blank page before an oversized one.
    const bool paginaVazia = FTopoLivre == TopoDetalhes();
    if (!paginaVazia && FTopoLivre + altura > LimiteDetalhes()) {
        ++FPaginas;
        FTopoLivre = TopoDetalhes();
    }
    const qreal cabe = std::min(altura, LimiteDetalhes() - FTopoLivre);
    FDetalhes.append({tbDetalhe, int(FDetalhes.size()), FPaginas, QRectF(0, FTopoLivre, FArea.width(), cabe)});
    // Advances by the full height, not the cut one. With details between 20 and 90, a band of 100
    // is cut to 70 but leaves the top at 120, so the next band opens a page.
    FTopoLivre += altura;
}

QList<TPaginacaoRelatorio::TBanda> TPaginacaoRelatorio::Bandas() const
{
    QList<TBanda> bandas;
    auto detalhe = FDetalhes.cbegin();
    for (int pagina = 1; pagina <= FPaginas; ++pagina) {
        qreal topo = 0;
        for (int i = 0; i < FCabecalhos.size(); ++i) {
            bandas.append({tbCabecalho, i, pagina, QRectF(0, topo, FArea.width(), FCabecalhos[i])});
            topo += FCabecalhos[i];
        }
        // The iterator carries on from page to page; this works because details are stored in page
        // order.
        for (; detalhe != FDetalhes.cend() && detalhe->Pagina == pagina; ++detalhe)
            bandas.append(*detalhe);
        bandas.append({tbRodape, 0, pagina, QRectF(0, LimiteDetalhes(), FArea.width(), FRodape)});
    }
    return bandas;
}
