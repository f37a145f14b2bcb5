#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The multi-value input box: one labelled edit per prompt, pre-filled with
// `valores`, and "OK" and "Cancelar". True, with the texts as typed in
// `valores`, when the user pressed OK; false, leaving `valores` as it was,
// when they cancelled.
bool PerguntarValores(QWidget *dono, const QString &titulo, const QStringList &rotulos, QStringList &valores);
