#include "tests/apoio/ApresentadorFila.h"

int TApresentadorFila::Mensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes)
{
    Mensagens.append({dono, texto, tipo, botoes});
    // With nothing queued, the answer is that of the default button for `botoes`.
    return Respostas.isEmpty() ? ResultadoDoBotao(BotaoPadrao(botoes)) : Respostas.dequeue();
}

int TApresentadorFila::Escolha(QWidget *, const QString &texto, const QStringList &opcoes)
{
    Perguntas.append({texto, opcoes});
    return Escolhas.isEmpty() ? -1 : Escolhas.dequeue();
}

QString TApresentadorFila::EscolherPasta(QWidget *, const QString &titulo, const QString &)
{
    TitulosPickers.append(titulo);
    return Pastas.isEmpty() ? QString() : Pastas.dequeue();
}

QString TApresentadorFila::EscolherArquivoParaSalvar(QWidget *, const QString &titulo, const QString &, const QString &)
{
    TitulosPickers.append(titulo);
    return Arquivos.isEmpty() ? QString() : Arquivos.dequeue();
}

bool TApresentadorFila::AbrirPasta(const QString &pasta)
{
    PastasAbertas.append(pasta);
    // An empty queue counts as success, and the short circuit keeps dequeue from running on it,
    // which Qt does not allow.
    return RespostasAbrirPasta.isEmpty() || RespostasAbrirPasta.dequeue();
}

bool TApresentadorFila::AbrirNavegador(const QUrl &endereco)
{
    EnderecosAbertos.append(endereco);
    return RespostasNavegador.isEmpty() || RespostasNavegador.dequeue();
}
