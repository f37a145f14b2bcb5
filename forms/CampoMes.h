#pragma once

#include <QDateEdit>

// A month as MM/yyyy. The arrows and the keys step the month across the
// year (from 01/2027 down to 12/2026) instead of stopping at its ends, as a
// plain date edit does; the year section steps a year.
class TCampoMes : public QDateEdit {
    Q_OBJECT

public:
    explicit TCampoMes(QWidget *dono = nullptr);

    void stepBy(int passos) override;

protected:
    StepEnabled stepEnabled() const override;
};
