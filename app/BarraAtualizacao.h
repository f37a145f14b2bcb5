#pragma once

#include <QWidget>

class QAction;
class QPushButton;
class TControladorAtualizacao;

// The main window's side of the updates: the bar over the content that
// offers a new version (hidden until there is one), the Sistema menu's
// "Verificar atualizações", and the messages of a check, which the window
// owns. The update controller does the work.
class TBarraAtualizacao : public QWidget {
    Q_OBJECT

public:
    explicit TBarraAtualizacao(QWidget *dono);

    // "Verificar atualizações", for the Sistema menu; disabled until a
    // controller is followed.
    QAction *ItemMenu() const { return FVerificar; }

    // Follows `controlador` (the bar's and the menu's state, its messages).
    void Acompanhar(TControladorAtualizacao *controlador);
    // From the menu item, or from the bar, which asks before downloading.
    void Verificar(bool pelaBarra);

private:
    void NovaVersao(const QString &versao, bool baixando);
    void VersaoEmDia(bool manual);
    void Falhou(bool manual, int erroDisco);
    void Habilitar(bool habilitar);

    QAction *FVerificar;
    QPushButton *FBotao;
    TControladorAtualizacao *FControlador = nullptr;
};
