#pragma once

#include <QDialog>

class QTextEdit;

// "Como usar a agenda": the grid's colour legend above six short tips. It
// opens at 900 × 510 and can only grow.
class TfDicasAgenda : public QDialog
{
    Q_OBJECT

public:
    explicit TfDicasAgenda(QWidget *dono);

private:
    void AcrescentarDica(const QString &titulo, const QString &texto);

    QTextEdit *FTexto;
};
