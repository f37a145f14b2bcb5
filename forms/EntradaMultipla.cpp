#include "forms/EntradaMultipla.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool PerguntarValores(QWidget *dono, const QString &titulo, const QStringList &rotulos, QStringList &valores)
{
    QDialog dialogo(dono);
    dialogo.setObjectName(QStringLiteral("EntradaMultipla"));
    dialogo.setWindowTitle(titulo);
    if (dono)
        dialogo.setFont(dono->font());
    auto *layout = new QVBoxLayout(&dialogo);
    QList<QLineEdit *> campos;
    for (qsizetype i = 0; i < rotulos.size(); ++i) {
        // value() gives an empty string past the end, so `valores` may be shorter than `rotulos`.
        auto *campo = new QLineEdit(valores.value(i), &dialogo);
        campo->setObjectName(QStringLiteral("edtValor%1").arg(i + 1));
        campo->setMinimumWidth(360);
        auto *rotulo = new QLabel(rotulos[i], &dialogo);
        // With a buddy, an "&" in the prompt becomes a shortcut that moves the focus to this edit.
        rotulo->setBuddy(campo);
        layout->addWidget(rotulo);
        layout->addWidget(campo);
        campos.append(campo);
    }
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    for (QAbstractButton *botao : botoes->buttons())
        botao->setCursor(Qt::PointingHandCursor);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    layout->addSpacing(6);
    layout->addWidget(botoes);
    // The size hint counts only what is already in the layout, so this comes after the last
    // widget.
    dialogo.setFixedSize(dialogo.sizeHint());

    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // From here `valores` has exactly one text per prompt, whatever its length was before.
    valores.clear();
    for (const QLineEdit *campo : campos)
        valores.append(campo->text());
    return true;
}
