#include "forms/TabelaCadastro.h"

#include "core/Localidade.h"

TTabelaCadastro::TTabelaCadastro(const QList<TColunaCadastro> &colunas, QObject *dono)
    : QAbstractTableModel(dono), FColunas(colunas)
{
}

int TTabelaCadastro::Coluna(const QString &campo) const
{
    if (campo == QStringLiteral("Indice"))
        return 0;
    for (qsizetype i = 0; i < FColunas.size(); ++i)
        if (FColunas[i].Campo == campo)
            return int(i) + 1;
    return -1;
}

void TTabelaCadastro::Preencher(QList<TLinhaCadastro> linhas)
{
    beginResetModel();
    FLinhas = std::move(linhas);
    FMaiusculos.clear();
    FMaiusculos.reserve(FLinhas.size());
    // Each column gets an entry, empty when it is not searched, so Maiusculo can index by column -
    // 1. A row with fewer texts than columns yields empty strings through value().
    for (const TLinhaCadastro &linha : std::as_const(FLinhas)) {
        QStringList maiusculos;
        for (qsizetype c = 0; c < FColunas.size(); ++c)
            maiusculos.append(FColunas[c].Pesquisada ? LocalidadeBrasil().toUpper(linha.Textos.value(c)) : QString());
        FMaiusculos.append(std::move(maiusculos));
    }
    endResetModel();
}

int TTabelaCadastro::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(FLinhas.size());
}

int TTabelaCadastro::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(FColunas.size()) + 1;
}

QVariant TTabelaCadastro::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const TLinhaCadastro &linha = FLinhas[indice.row()];
    if (indice.column() == 0)
        return papel == Qt::DisplayRole ? QVariant(linha.Indice) : QVariant();
    switch (papel) {
    case Qt::DisplayRole:
        return linha.Textos.value(indice.column() - 1);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(FColunas[indice.column() - 1].Alinhamento);
    default:
        return {};
    }
}

QVariant TTabelaCadastro::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // The upper bound is inclusive because Indice adds a section: with three columns, sections 0
    // to 3 are valid.
    if (orientacao != Qt::Horizontal || secao < 0 || secao > FColunas.size())
        return {};
    if (papel == Qt::DisplayRole)
        return secao == 0 ? QStringLiteral("Indice") : FColunas[secao - 1].Titulo;
    if (papel == Qt::TextAlignmentRole && secao > 0)
        return QVariant::fromValue(FColunas[secao - 1].Alinhamento);
    return {};
}

TFiltroCadastro::TFiltroCadastro(TTabelaCadastro *tabela, QObject *dono) : QSortFilterProxyModel(dono)
{
    setSourceModel(tabela);
}

void TFiltroCadastro::Filtrar(bool ligado)
{
    FLigado = ligado;
    invalidateFilter();
}

QVariant TFiltroCadastro::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // The row header is a bare indicator: rows carry no numbers.
    if (orientacao == Qt::Vertical && papel == Qt::DisplayRole)
        return {};
    return QSortFilterProxyModel::headerData(secao, orientacao, papel);
}

bool TFiltroCadastro::filterAcceptsRow(int linha, const QModelIndex &) const
{
    // A filter without a rule shows everything; calling an empty std::function would throw.
    return !FLigado || !FRegra || FRegra(linha);
}
