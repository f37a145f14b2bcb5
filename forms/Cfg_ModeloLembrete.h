#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

// A message template the dialog edits: the window's title, the text
// "Restaurar padrão" puts back and the name a failed save gives it.
struct TModeloEditavel {
    QString Titulo;
    QString Padrao;
    QString OQue;
};

// Edits a message template (the reminder's unless told otherwise) and saves
// it to its file.
class TfModeloLembrete : public QDialog {
    Q_OBJECT

public:
    TfModeloLembrete(QWidget *dono, const QString &arquivo);
    TfModeloLembrete(QWidget *dono, const QString &arquivo, const TModeloEditavel &modelo);

    // The template as saved; the one read from the file until then.
    QString Modelo() const { return FModelo; }

protected:
    void done(int resultado) override;

private:
    QString FArquivo;
    TModeloEditavel FTipo;
    QString FModelo;
    QPlainTextEdit *edtModelo = nullptr;
    QLabel *lblAviso = nullptr;
};
