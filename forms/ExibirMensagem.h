#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

class QWidget;

// The one message box of the program: every window warns, reports errors,
// informs and asks through ExibirMensagem, never through QMessageBox itself.

// Picks the icon and the caption of the box.
enum TTipoMensagem { mtAviso, mtErro, mtInformacao, mtConfirmacao, mtPersonalizado };

// Buttons a box can show, in the order used to pick a default button.
enum TBotaoMensagem : unsigned {
    mbSim = 0x001,
    mbNao = 0x002,
    mbOK = 0x004,
    mbCancelar = 0x008,
    mbAbortar = 0x010,
    mbTentarNovamente = 0x020,
    mbIgnorar = 0x040,
    mbTodos = 0x080,
    mbNaoParaTodos = 0x100,
    mbSimParaTodos = 0x200,
    mbAjuda = 0x400,
    mbFechar = 0x800,
};
Q_DECLARE_FLAGS(TBotoesMensagem, TBotaoMensagem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBotoesMensagem)

// What a box or a dialog gives back: the button that closed it.
enum TResultadoModal : int {
    mrNenhum = 0,
    mrOK = 1,
    mrCancelar = 2,
    mrAbortar = 3,
    mrTentarNovamente = 4,
    mrIgnorar = 5,
    mrSim = 6,
    mrNao = 7,
    mrFechar = 8,
    mrAjuda = 9,
    mrTodos = 12,
    mrNaoParaTodos = 13,
    mrSimParaTodos = 14,
};

// Shows the box through the current presenter (see Apresentador.h) and gives
// the modal result of the button pressed. `dono` may be null: the box is then
// centred on the screen. The text is plain text; "\r\n" and "\n" break lines.
int ExibirMensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes);

// Asks which of `opcoes` (the buttons' captions, in order) to take, with
// "Cancelar" besides, through the current presenter: gives the option's
// position, or -1 when the user gave up. Enter gives up.
int EscolherOpcao(QWidget *dono, const QString &texto, const QStringList &opcoes);

// The real, modal QMessageBox behind the default presenter.
int MostrarCaixaDeMensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes);
int MostrarCaixaDeEscolha(QWidget *dono, const QString &texto, const QStringList &opcoes);

// The button Enter answers: No, else Cancel, else OK, else the first one shown.
TBotaoMensagem BotaoPadrao(TBotoesMensagem botoes);

// The modal result a button gives.
TResultadoModal ResultadoDoBotao(TBotaoMensagem botao);

// "Atenção", "Erro", "Informação" or "Confirmação".
QString TituloMensagem(TTipoMensagem tipo);
