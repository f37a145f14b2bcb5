#include "forms/CampoMes.h"

TCampoMes::TCampoMes(QWidget *dono) : QDateEdit(dono)
{
    setDisplayFormat(QStringLiteral("MM/yyyy"));
}

void TCampoMes::stepBy(int passos)
{
    const Section secao = currentSection();
    const QDate mes = date();
    const QDate novo = secao == YearSection ? mes.addYears(passos) : mes.addMonths(passos);
    if (novo < minimumDate() || novo > maximumDate())
        return;
    setDate(novo);
    // As a plain step does, the section stepped is shown selected.
    setSelectedSection(secao);
}

QAbstractSpinBox::StepEnabled TCampoMes::stepEnabled() const
{
    StepEnabled habilitados = StepNone;
    if (date().addMonths(-1) >= minimumDate())
        habilitados |= StepDownEnabled;
    if (date().addMonths(1) <= maximumDate())
        habilitados |= StepUpEnabled;
    return habilitados;
}
