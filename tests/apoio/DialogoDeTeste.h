#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <QList>
#include <QWidget>

#include <functional>

// Modal dialogs are driven from inside their own event loop: the action runs
// as soon as the loop starts, on the dialog of the expected type.
template <typename Dialogo>
void AoAbrirDialogo(std::function<void(Dialogo *)> acao)
{
    QTimer::singleShot(0, qApp, [acao] {
        auto *dialogo = qobject_cast<Dialogo *>(QApplication::activeModalWidget());
        QVERIFY2(dialogo, "o diálogo esperado não está aberto");
        acao(dialogo);
    });
}

// Closes whatever modal dialog is still open when the time runs out and fails
// the test, so that a failed check inside a dialog cannot hang the run. The
// time counts from the moment a modal dialog is shown (each new one starts it
// again), not from the test's own set-up of its database and windows, which
// a busy machine may stretch. Lives for the scope of one test function.
class TVigiaDeDialogo : public QObject {
public:
    explicit TVigiaDeDialogo(int milissegundos = 5000) : FPrazo(milissegundos)
    {
        FRelogio.setSingleShot(true);
        QObject::connect(&FRelogio, &QTimer::timeout, [] {
            bool fechou = false;
            while (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialogo->reject();
                fechou = true;
            }
            if (fechou)
                QFAIL("um diálogo ficou aberto e foi fechado pelo vigia");
        });
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            auto *janela = static_cast<QWidget *>(objeto);
            if (janela->isWindow() && janela->isModal())
                FRelogio.start(FPrazo);
        }
        return false;
    }

private:
    int FPrazo;
    QTimer FRelogio;
};

// The modal dialogs a test expects, each answered by its own action as soon
// as it is the active modal window, in the order given. Nested dialogs open
// one after the other, so each step waits for its own.
class TRoteiro : public QObject {
public:
    TRoteiro()
    {
        FRelogio.setInterval(10);
        connect(&FRelogio, &QTimer::timeout, this, &TRoteiro::Avancar);
        FRelogio.start();
    }

    template <typename Dialogo>
    void Quando(std::function<void(Dialogo *)> acao)
    {
        FPassos.append([acao](QWidget *janela) {
            auto *dialogo = qobject_cast<Dialogo *>(janela);
            if (!dialogo)
                return false;
            acao(dialogo);
            return true;
        });
    }

    bool Cumprido() const { return FPassos.isEmpty(); }

private:
    void Avancar()
    {
        QWidget *janela = QApplication::activeModalWidget();
        if (FPassos.isEmpty() || !janela || !janela->isVisible())
            return;
        const auto passo = FPassos.takeFirst();
        if (!passo(janela))
            FPassos.prepend(passo);
    }

    QTimer FRelogio;
    QList<std::function<bool(QWidget *)>> FPassos;
};
