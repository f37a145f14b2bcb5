/*
 * Creates dialog buttons at fixed positions and keeps a stray Enter from clicking a dialog's
 * default button. The filter stops the key before QDialog::keyPressEvent can act on it.
 */
#include "BotaoDialogo.h"

#include "Aparencia.h"
#include "ExibirMensagem.h"
#include "Icones.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

QPushButton *CriarBotao(QWidget *dono, const QString &legenda, const QString &recurso, int esquerda, int topo,
                        int largura, int resultadoModal)
{
    auto *botao = new QPushButton(legenda, dono);
    botao->setGeometry(esquerda, topo, largura, 30);
    botao->setCursor(Qt::PointingHandCursor);
    if (!recurso.isEmpty())
        botao->setIcon(ImagemRecurso(recurso));
    ManterEstiloSimples(botao);
    // window() climbs from dono to its top-level window, so dono may be a panel inside the dialog;
    // if that window is not a QDialog, the click stays unconnected.
    if (resultadoModal != mrNenhum)
        if (auto *dialogo = qobject_cast<QDialog *>(dono->window()))
            QObject::connect(botao, &QPushButton::clicked, dialogo,
                             [dialogo, resultadoModal] { dialogo->done(resultadoModal); });
    return botao;
}

namespace {

// Swallows the Enter that reaches the dialog itself: a field let it through
// and no focused button took it.
class TEnterSemPadrao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo == parent() && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(alvo, evento);
    }
};

} // namespace

void SemBotaoPadrao(QDialog *dialogo)
{
    // The dialog must be the parent: eventFilter compares its target with parent(), and the filter
    // is deleted with it.
    dialogo->installEventFilter(new TEnterSemPadrao(dialogo));
}
