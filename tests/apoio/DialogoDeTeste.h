#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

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
// the test, so that a failed check inside a dialog cannot hang the run. Lives
// for the scope of one test function.
class TVigiaDeDialogo {
public:
    explicit TVigiaDeDialogo(int milissegundos = 5000)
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
        FRelogio.start(milissegundos);
    }

private:
    QTimer FRelogio;
};
