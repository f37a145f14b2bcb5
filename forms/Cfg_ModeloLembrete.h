#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

// Edits the reminder message template and saves it to its file.
class TfModeloLembrete : public QDialog {
    Q_OBJECT

public:
    TfModeloLembrete(QWidget *dono, const QString &arquivo);

    // The template as saved; the one read from the file until then.
    QString Modelo() const { return FModelo; }

protected:
    void done(int resultado) override;

private:
    QString FArquivo;
    QString FModelo;
    QPlainTextEdit *edtModelo = nullptr;
    QLabel *lblAviso = nullptr;
};
