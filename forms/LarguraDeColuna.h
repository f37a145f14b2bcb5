#pragma once

#include <QString>

class QAbstractItemView;
class QFont;
class QHeaderView;

// Width of a column whose values share one format (telephone, date, time,
// price): `amostra`, the widest such value, fits in a cell with the view's
// font and the style's cell margins, and the header's title fits too; never
// narrower than `largura`.
int LarguraParaAmostra(const QAbstractItemView *vista, const QHeaderView *cabecalho, int coluna, const QString &amostra,
                       int largura);
// The same for a value drawn in `fonte` rather than the view's (a bold caption).
int LarguraParaAmostra(const QAbstractItemView *vista, const QHeaderView *cabecalho, int coluna, const QString &amostra,
                       int largura, const QFont &fonte);

// The widest telephone of the usual format: a mobile number with its area
// code. Longer free-form numbers are cut with "…" by the view.
inline const QString AmostraTelefone = QStringLiteral("(99) 99999-9999");
