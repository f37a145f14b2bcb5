#include "CampoMes.h"

TCampoMes::TCampoMes(QWidget *dono) : QDateEdit(dono)
{
    setDisplayFormat(QStringLiteral("MM/yyyy"));
}

void TCampoMes::stepBy(int passos)
{
    const QDate mes = date();
    const QDate novo = currentSection() == YearSection ? mes.addYears(passos) : mes.addMonths(passos);
    if (novo >= minimumDate() && novo <= maximumDate())
        setDate(novo);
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
