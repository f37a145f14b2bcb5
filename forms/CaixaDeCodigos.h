#pragma once

#include <QString>

#include <span>

class QComboBox;

// A drop-down of a stored code (confirmation, payment method): the entries
// are the texts of the codes this program knows, in code order, so an entry's
// index is its code. `caixa` is filled on the first call and `codigo`
// selected. A code outside the known ones, as a damaged or hand-edited file
// may hold, shows as one extra last entry with `textoDoCodigo`, so the list
// never claims a value that was not stored; choosing that entry keeps the
// stored code. Emits no signal.
void MostrarCodigo(QComboBox *caixa, std::span<const QString> textos, int codigo, const QString &textoDoCodigo);
