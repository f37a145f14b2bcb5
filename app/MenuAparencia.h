#pragma once

#include <QString>
#include <QStringList>

class QActionGroup;
class QMenu;

// Adds the ten appearance items to `menu`, in the order of their numbers,
// as one radio group: each carries its number as data, is enabled only when
// `disponiveis` lists its style name and checked when that name is `ativo`
// (names compared without regard to case).
QActionGroup *MontarItensAparencia(QMenu *menu, const QStringList &disponiveis, const QString &ativo);

// Checks the item of the style `ativo` and no other; none when no item has it.
void MarcarAparenciaAtiva(QActionGroup *grupo, const QString &ativo);

// The style name of the item with number `numero`.
QString EstiloDoItem(int numero);
