#pragma once

// The table of a test that a colour reads under every appearance.

#include "forms/Aparencia.h"

#include <QTest>

// Column "aparencia": one row per appearance by its caption, and first, when
// `comSimples`, row "simples" with 0 for the plain look.
inline void LinhasDeAparencia(bool comSimples)
{
    QTest::addColumn<int>("aparencia");
    if (comSimples)
        QTest::newRow("simples") << 0;
    for (const TAparencia &aparencia : Aparencias())
        QTest::newRow(qPrintable(aparencia.Legenda)) << aparencia.Numero;
}
