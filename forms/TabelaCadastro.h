#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <functional>

// The in-memory table behind a register's grid. Column 0 is the hidden
// `Indice`: the index of the row's record in the register's own list. The
// other columns hold the grid's texts; the texts of searched columns are kept
// upper-cased too, so a keystroke's filter does no case conversion.

struct TColunaCadastro {
    QString Campo;  // field name; "Excluido" gets the red "X"
    QString Titulo; // grid title
    int Largura = 0;
    Qt::Alignment Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool Pesquisada = false; // the filter searches this column
    QString Amostra = {};    // the widest value of a fixed-format column, to fit it to the font
};

struct TLinhaCadastro {
    int Indice = -1;
    QStringList Textos; // one per column after Indice
};

class TTabelaCadastro : public QAbstractTableModel {
    Q_OBJECT

public:
    // `colunas` excludes Indice, which is always column 0.
    TTabelaCadastro(const QList<TColunaCadastro> &colunas, QObject *dono);

    const QList<TColunaCadastro> &Colunas() const { return FColunas; }
    // Model column of a field, Indice included (0); -1 when there is none.
    int Coluna(const QString &campo) const;

    // Replaces every row.
    void Preencher(QList<TLinhaCadastro> linhas);

    int Indice(int linha) const { return FLinhas[linha].Indice; }
    // Upper-cased (Brazilian rules) text of a searched column of a row.
    const QString &Maiusculo(int linha, int coluna) const { return FMaiusculos[linha][coluna - 1]; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QList<TColunaCadastro> FColunas;
    QList<TLinhaCadastro> FLinhas;
    QList<QStringList> FMaiusculos; // per row, per column after Indice (empty when not searched)
};

// The register's record filter: rows are shown when the filter is off or the
// register's rule accepts them (by row of the table).
class TFiltroCadastro : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using TRegra = std::function<bool(int linha)>;

    TFiltroCadastro(TTabelaCadastro *tabela, QObject *dono);

    void DefinirRegra(TRegra regra) { FRegra = std::move(regra); }
    // Switches the filter on or off and evaluates every row anew.
    void Filtrar(bool ligado);

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override;

private:
    TRegra FRegra;
    bool FLigado = false;
};
