#pragma once

#include <QString>

class QPushButton;
class QWidget;

// Button for the dialogs built in code: `largura` × 30 at (esquerda, topo) on
// `dono`, hand cursor, the glyph of the image resource `recurso` (none when
// empty) and the plain look whatever appearance is active. When
// `resultadoModal` is not mrNenhum a click closes the dialog holding the
// button with that result.
QPushButton *CriarBotao(QWidget *dono, const QString &legenda, const QString &recurso, int esquerda, int topo,
                        int largura, int resultadoModal);
