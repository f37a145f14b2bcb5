#pragma once

#include <QPoint>
#include <QRect>

// Cell layout of the month calendar's grid: a header row and six week rows
// of seven days, with a one-pixel grid line right of and below every cell.
// Plain arithmetic, so the widget and the tests share it.
class TGradeMes
{
public:
    static constexpr int Colunas = 7;
    static constexpr int Linhas = 7; // row 0 is the header
    static constexpr int AlturaCabecalho = 24;
    static constexpr int LarguraMinima = 20;
    static constexpr int AlturaMinima = 28;
    static constexpr int Linha = 1; // grid line width

    // Sizes for a grid of client area `largura` × `altura`: columns share the
    // width less 8 pixels, week rows the height less 32, each never below its minimum.
    void Redimensionar(int largura, int altura);

    int LarguraColuna() const { return FLarguraColuna; }
    int AlturaLinha(int linha) const { return linha == 0 ? AlturaCabecalho : FAlturaLinha; }

    // The cell's rectangle, grid lines excluded.
    QRect Celula(int linha, int coluna) const;
    // The cell under `ponto` (a grid line belongs to the cell before it);
    // false when the point lies outside every cell.
    bool CelulaEm(const QPoint &ponto, int &linha, int &coluna) const;
    // Position in the month summary of a week row's cell (rows 1 to 6).
    static int IndiceResumo(int linha, int coluna) { return (linha - 1) * Colunas + coluna; }

private:
    int FLarguraColuna = LarguraMinima;
    int FAlturaLinha = AlturaMinima;
};
