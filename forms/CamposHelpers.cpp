#include "forms/CamposHelpers.h"

#include "forms/Contraste.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// The palette role a control paints its field with: a drop-down list without
// free text is drawn as a button, every other input field on the base colour.
QPalette::ColorRole PapelDoFundo(const QWidget *controle)
{
    const auto *combo = qobject_cast<const QComboBox *>(controle);
    return combo && !combo->isEditable() ? QPalette::Button : QPalette::Base;
}

bool ListaSuspensa(const QWidget *controle)
{
    return qobject_cast<const QComboBox *>(controle) || qobject_cast<const QDateTimeEdit *>(controle);
}

// The field's background becomes `fundo`, and its hint is faded from the
// field's text towards that background, so it reads on either colour.
void PintarFundo(QWidget *controle, const QColor &fundo)
{
    const QPalette::ColorRole papel = PapelDoFundo(controle);
    QPalette paleta = controle->palette();
    paleta.setColor(papel, fundo);
    const QPalette::ColorRole texto = papel == QPalette::Button ? QPalette::ButtonText : QPalette::Text;
    paleta.setColor(QPalette::PlaceholderText, CorDaDica(paleta.color(texto), fundo));
    controle->setPalette(paleta);
}

} // namespace

void RealcarControle(QWidget *controle, QColor &corGuardada)
{
    corGuardada = controle->palette().color(PapelDoFundo(controle));
    PintarFundo(controle, controle->palette().color(QPalette::ToolTipBase));
}

void RestaurarCorControle(QWidget *controle, const QColor &cor)
{
    PintarFundo(controle, cor);
}

bool ListaAberta(const QWidget *controle)
{
    if (!controle || !ListaSuspensa(controle))
        return false;
    // The list of a combo box and the calendar of a date picker are popup
    // windows parented to the control; only one popup is open at a time.
    for (const QWidget *janela = QApplication::activePopupWidget(); janela; janela = janela->parentWidget())
        if (janela == controle)
            return true;
    return false;
}

bool CampoDeDigitacao(const QWidget *controle)
{
    return (qobject_cast<const QLineEdit *>(controle) || ListaSuspensa(controle)) && !ListaAberta(controle);
}

bool ComModificador(Qt::KeyboardModifiers modificadores)
{
    return modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool EnterSemModificador(int tecla, Qt::KeyboardModifiers modificadores)
{
    return (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !ComModificador(modificadores);
}

int PassoDeNavegacao(int tecla)
{
    switch (tecla) {
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_PageUp:
        return -5;
    case Qt::Key_PageDown:
        return 5;
    default:
        return 0;
    }
}

QLabel *CriarRotulo(QWidget *dono, const QString &legenda, int esquerda, int topo)
{
    auto *rotulo = new QLabel(legenda, dono);
    rotulo->move(esquerda, topo);
    rotulo->adjustSize();
    rotulo->show();
    return rotulo;
}

QLineEdit *CriarCampoTexto(QWidget *dono, const QString &legenda, const QString &textoInicial, int esquerda,
                           int topo, int largura)
{
    auto *campo = new QLineEdit(textoInicial, dono);
    campo->setGeometry(esquerda, topo + 21, largura, 25);
    campo->show();
    CriarRotulo(dono, legenda, esquerda, topo)->setBuddy(campo);
    return campo;
}

void LimitarMemo(QPlainTextEdit *memo, int caracteres)
{
    QObject::connect(memo->document(), &QTextDocument::contentsChange, memo,
                     [memo, caracteres](int posicao, int, int acrescentados) {
                         QTextDocument *documento = memo->document();
                         const int total = documento->characterCount() - 1; // without the final separator
                         const int excesso = total - caracteres;
                         if (excesso <= 0 || acrescentados <= 0)
                             return;
                         const int fim = std::min(posicao + acrescentados, total);
                         QTextCursor corte(documento);
                         corte.setPosition(std::max(posicao, fim - excesso));
                         corte.setPosition(fim, QTextCursor::KeepAnchor);
                         corte.removeSelectedText();
                     });
}
