#pragma once

#include <QDialog>

// The release notes, read-only.
class TfHistoricoVersoes : public QDialog
{
    Q_OBJECT

public:
    explicit TfHistoricoVersoes(QWidget *dono);
};
