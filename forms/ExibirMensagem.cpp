#include "forms/ExibirMensagem.h"

#include "forms/Apresentador.h"

#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace {

// One row per button, tying its flag to the result, caption and role.
struct TDefinicaoBotao {
    TBotaoMensagem botao;
    TResultadoModal resultado;
    const char *legenda; // UTF-8
    // The role also settles what Escape does, as MostrarCaixaDeMensagem sets no escape button: Qt
    // takes the only button, else the only RejectRole one, else the only NoRole one. A box with
    // Sim and Não thus answers mrNao.
    QMessageBox::ButtonRole papel;
};

// In the order of TBotaoMensagem, which is also the order the buttons are added.
constexpr TDefinicaoBotao Botoes[] = {
    {mbSim, mrSim, "&Sim", QMessageBox::YesRole},
    {mbNao, mrNao, "&Não", QMessageBox::NoRole},
    {mbOK, mrOK, "OK", QMessageBox::AcceptRole},
    {mbCancelar, mrCancelar, "Cancelar", QMessageBox::RejectRole},
    {mbAbortar, mrAbortar, "Abortar", QMessageBox::RejectRole},
    {mbTentarNovamente, mrTentarNovamente, "Tentar novamente", QMessageBox::AcceptRole},
    {mbIgnorar, mrIgnorar, "Ignorar", QMessageBox::AcceptRole},
    {mbTodos, mrTodos, "Todos", QMessageBox::YesRole},
    {mbNaoParaTodos, mrNaoParaTodos, "Não para todos", QMessageBox::NoRole},
    {mbSimParaTodos, mrSimParaTodos, "Sim para todos", QMessageBox::YesRole},
    {mbAjuda, mrAjuda, "Ajuda", QMessageBox::HelpRole},
    {mbFechar, mrFechar, "Fechar", QMessageBox::RejectRole},
};

QMessageBox::Icon Icone(TTipoMensagem tipo)
{
    switch (tipo) {
    case mtAviso:
        return QMessageBox::Warning;
    case mtErro:
        return QMessageBox::Critical;
    case mtInformacao:
        return QMessageBox::Information;
    case mtConfirmacao:
        return QMessageBox::Question;
    case mtPersonalizado:
        break;
    }
    // Reached by mtPersonalizado, which shows no icon.
    return QMessageBox::NoIcon;
}

} // namespace

TBotaoMensagem BotaoPadrao(TBotoesMensagem botoes)
{
    for (TBotaoMensagem preferido : {mbNao, mbCancelar, mbOK})
        if (botoes.testFlag(preferido))
            return preferido;
    // None of the preferred buttons is there, so the table order decides: Tentar novamente with
    // Abortar gives mbAbortar, whose row comes first.
    for (const TDefinicaoBotao &definicao : Botoes)
        if (botoes.testFlag(definicao.botao))
            return definicao.botao;
    return mbOK;
}

TResultadoModal ResultadoDoBotao(TBotaoMensagem botao)
{
    for (const TDefinicaoBotao &definicao : Botoes)
        if (definicao.botao == botao)
            return definicao.resultado;
    // The comparison is with the whole value, so a combination such as mbSim | mbNao matches no
    // row and ends here.
    return mrNenhum;
}

QString TituloMensagem(TTipoMensagem tipo)
{
    switch (tipo) {
    case mtAviso:
        return QStringLiteral("Atenção");
    case mtErro:
        return QStringLiteral("Erro");
    case mtConfirmacao:
        return QStringLiteral("Confirmação");
    case mtInformacao:
    case mtPersonalizado:
        break;
    }
    // mtPersonalizado shares this caption with mtInformacao, though not its icon.
    return QStringLiteral("Informação");
}

int MostrarCaixaDeMensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes)
{
    // Messages often carry user data (names, addresses); plain text keeps a
    // stray "<" from being read as markup.
    QMessageBox caixa(Icone(tipo), TituloMensagem(tipo), QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                      QMessageBox::NoButton, dono);
    caixa.setTextFormat(Qt::PlainText);

    // Without a button of ours Qt would add its own OK, which is not in `resultados`, and the
    // answer would be mrNenhum.
    if (!botoes)
        botoes = mbOK;
    const TBotaoMensagem padrao = BotaoPadrao(botoes);
    // For buttons added by caption and role, exec() returns no usable code, so the answer is found
    // by the button's pointer.
    QHash<const QAbstractButton *, TResultadoModal> resultados;
    for (const TDefinicaoBotao &definicao : Botoes) {
        if (!botoes.testFlag(definicao.botao))
            continue;
        QPushButton *botao = caixa.addButton(QString::fromUtf8(definicao.legenda), definicao.papel);
        botao->setCursor(Qt::PointingHandCursor);
        resultados.insert(botao, definicao.resultado);
        if (definicao.botao == padrao)
            caixa.setDefaultButton(botao);
    }

    caixa.exec();
    // A box closed without a known button gives mrNenhum, as the lookup finds nothing.
    return resultados.value(caixa.clickedButton(), mrNenhum);
}

int MostrarCaixaDeEscolha(QWidget *dono, const QString &texto, const QStringList &opcoes)
{
    QMessageBox caixa(QMessageBox::Question, TituloMensagem(mtConfirmacao), texto, QMessageBox::NoButton, dono);
    caixa.setTextFormat(Qt::PlainText);
    QList<const QAbstractButton *> botoes;
    for (const QString &opcao : opcoes) {
        // The options share one role and the platform may lay the buttons out in its own order, so
        // the position is kept in `botoes` and not read from the box.
        QPushButton *botao = caixa.addButton(opcao, QMessageBox::AcceptRole);
        botao->setCursor(Qt::PointingHandCursor);
        botoes.append(botao);
    }
    QPushButton *cancelar = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    cancelar->setCursor(Qt::PointingHandCursor);
    caixa.setDefaultButton(cancelar);
    // Escape and closing the window count as Cancelar.
    caixa.setEscapeButton(cancelar);
    caixa.exec();
    // Cancelar was never put in the list, so indexOf gives -1 for it; the second option gives 1.
    return int(botoes.indexOf(caixa.clickedButton()));
}

int EscolherOpcao(QWidget *dono, const QString &texto, const QStringList &opcoes)
{
    return Apresentador().Escolha(dono, texto, opcoes);
}

int ExibirMensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes)
{
    return Apresentador().Mensagem(dono, texto, tipo, botoes);
}
