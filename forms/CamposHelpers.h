#pragma once

#include <QColor>
#include <QString>
#include <Qt>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Small helpers shared by the windows with input fields: highlighting the
// focused field, the tests behind Enter-moves-to-next-field and Esc-closes,
// and the label and edit factories for dialogs built in code.

// Keeps the control's background colour in `corGuardada` and paints the
// control in the tooltip-background colour of the palette, its hint faded to
// read on that colour.
void RealcarControle(QWidget *controle, QColor &corGuardada);

// Paints the control's background in `cor`, its hint faded to read on it.
void RestaurarCorControle(QWidget *controle, const QColor &cor);

// True when the control is a combo box or a date picker whose list or
// calendar is open right now.
bool ListaAberta(const QWidget *controle);

// True for a single-line edit, a combo box or a date picker whose list is
// not open: the fields Enter leaves for the next one.
bool CampoDeDigitacao(const QWidget *controle);

// Shift, Ctrl or Alt is held: the dialogs leave their own keys (Enter, Esc,
// F2, F3, F12 and the browsing keys) alone then.
bool ComModificador(Qt::KeyboardModifiers modificadores);

// True for Enter (main or keypad) with none of Ctrl, Alt and Shift held.
bool EnterSemModificador(int tecla, Qt::KeyboardModifiers modificadores);

// The rows a browsing key moves through a list: Up and Down one, Page Up and
// Page Down five; 0 for any other key.
int PassoDeNavegacao(int tecla);

// A label with `legenda` on `dono` at (esquerda, topo).
QLabel *CriarRotulo(QWidget *dono, const QString &legenda, int esquerda, int topo);

// An edit on `dono` at (esquerda, topo + 21), `largura` wide and 25 high,
// holding `textoInicial`, under a label at (esquerda, topo) whose accelerator
// focuses the edit.
QLineEdit *CriarCampoTexto(QWidget *dono, const QString &legenda, const QString &textoInicial, int esquerda,
                           int topo, int largura);

// Keeps `memo` within `caracteres` characters, as QLineEdit::setMaxLength()
// does for an edit: what typing or pasting adds past the limit is dropped
// where it was added.
void LimitarMemo(QPlainTextEdit *memo, int caracteres);
