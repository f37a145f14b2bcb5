#pragma once

#include <QDialog>

// The about box: product name, subtitle, version and a one-line summary.
class TfSobre : public QDialog
{
    Q_OBJECT

public:
    explicit TfSobre(QWidget *dono);
};
