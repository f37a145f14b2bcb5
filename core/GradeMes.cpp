#include "core/GradeMes.h"

#include <algorithm>

void TGradeMes::Redimensionar(int largura, int altura)
{
    FLarguraColuna = std::max((largura - 8) / Colunas, LarguraMinima);
    FAlturaLinha = std::max((altura - 32) / (Linhas - 1), AlturaMinima);
}

QRect TGradeMes::Celula(int linha, int coluna) const
{
    const int x = coluna * (FLarguraColuna + Linha);
    const int y = linha == 0 ? 0 : AlturaCabecalho + Linha + (linha - 1) * (FAlturaLinha + Linha);
    return QRect(x, y, FLarguraColuna, AlturaLinha(linha));
}

bool TGradeMes::CelulaEm(const QPoint &ponto, int &linha, int &coluna) const
{
    if (ponto.x() < 0 || ponto.y() < 0)
        return false;
    coluna = ponto.x() / (FLarguraColuna + Linha);
    const int abaixoCabecalho = ponto.y() - (AlturaCabecalho + Linha);
    // The header is tested apart because division truncates towards zero and would put -1 in row
    // 1.
    linha = abaixoCabecalho < 0 ? 0 : 1 + abaixoCabecalho / (FAlturaLinha + Linha);
    return coluna < Colunas && linha < Linhas;
}
