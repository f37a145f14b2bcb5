#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// Button for the dialogs built in code: `largura` × 30 at (esquerda, topo) on
// `dono`, hand cursor, the glyph of the image resource `recurso` (none when
// empty) and the plain look whatever appearance is active. When
// `resultadoModal` is not mrNenhum a click closes the dialog holding the
// button with that result.
QPushButton *CriarBotao(QWidget *dono, const QString &legenda, const QString &recurso, int esquerda, int topo,
                        int largura, int resultadoModal);

// For a dialog that has no default button: Qt would otherwise make its first
// button the default, so that Enter typed in a field pressed it. Enter on a
// focused button still presses that button.
void SemBotaoPadrao(QDialog *dialogo);
