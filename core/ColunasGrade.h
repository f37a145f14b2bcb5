#pragma once

#include "core/Agenda.h"
#include "core/DiaAgenda.h"
#include "core/GradeDia.h"

#include <QList>
#include <QPoint>

// The day grid of several professionals: the hour labels on the left, then
// one column per professional, each a one-column grid of its own below a
// header with the professional's name and colour. Columns share the axis
// and are at least LarguraMinima wide, so that a block's first line reads;
// beyond the window's width the grid is wider than its view and scrolls
// sideways. A book of one professional keeps the one-column grid.
class TColunasGrade
{
public:
    static constexpr int AlturaCabecalho = 26;
    static constexpr int LarguraMinima = 240;

    TColunasGrade() = default;
    // The columns of `profissionais` (keys, in order) in a view `largura` wide.
    TColunasGrade(QList<qint32> profissionais, int largura);

    qsizetype size() const { return FProfissionais.size(); }
    qint32 Profissional(qsizetype coluna) const { return FProfissionais[coluna]; }
    const QList<qint32> &Profissionais() const { return FProfissionais; }
    // Where the column's band starts, and how wide it is.
    int Esquerda(qsizetype coluna) const;
    int LarguraColuna() const { return FLargura; }
    // How wide the whole grid is: the view's width, or more for many columns.
    int LarguraTotal() const;
    // The width a column's own one-column grid is painted and hit at.
    int LarguraLocal() const { return TGradeDia::EsquerdaFaixas + FLargura + TGradeDia::MargemDireita; }
    // The column under `x`; -1 on the hour labels or between columns.
    qsizetype ColunaEm(int x) const;
    // `ponto` of the whole grid as the column's own grid sees it.
    QPoint NaColuna(qsizetype coluna, const QPoint &ponto) const;

private:
    QList<qint32> FProfissionais;
    int FLargura = 0;
    int FVista = 0;
};

// The positions among `doDia` of the appointments of `profissional`.
QList<int> PosicoesDoProfissional(const TVisitas &visitas, TPosicoes doDia, qint32 profissional);

// Row of the block of `profissional` drawn over `minuto` (the first by
// start), or -1, as TDiaAgenda::LinhaEm for that professional's column.
int LinhaDoProfissional(const TDiaAgenda &dia, const TVisitas &visitas, int minuto, qint32 profissional);

// The professionals' columns of the shown day of `agenda`, under the filter
// `filtro` (a professional's key, 0 for all): every active professional in
// register order, or the one chosen; empty for a book of one active
// professional, whose grid is the one-column grid.
QList<qint32> ColunasDaGrade(const TAgenda &agenda, qint32 filtro);

// The axis the columns share: the shown day's, widened to each column's
// hours, with working hours when any of them works that day.
TGradeDia GradeDasColunas(const TAgenda &agenda, const QList<qint32> &colunas);
