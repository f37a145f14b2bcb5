#pragma once

#include <QColor>
#include <QString>

// The professionals' colours in the day grid: a fixed palette of hues that
// colour-blind readers still tell apart, each taken towards black or white
// on the grid's background until it stands out there as a mark (3:1), so
// every one reads under every appearance.

// The colour of palette entry `cor` (see LimitarCorProfissional) on `fundo`.
QColor CorDoProfissional(qint16 cor, const QColor &fundo);
// Its name in the register's list.
QString NomeDaCorProfissional(qint16 cor);
