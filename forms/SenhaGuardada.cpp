#include "forms/SenhaGuardada.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

const QString Servico = QStringLiteral("Quadrivo");

QString Chave(const TAlvoConexao &alvo)
{
    return QStringLiteral("%1@%2").arg(alvo.Usuario, alvo.Descricao());
}

// Runs `tarefa` to its end: the store answers asynchronously, and the start
// and the login wait for the answer anyway.
QKeychain::Error Executar(QKeychain::Job &tarefa, const TAlvoConexao &alvo)
{
    tarefa.setAutoDelete(false);
    tarefa.setInsecureFallback(false);
    tarefa.setKey(Chave(alvo));
    QEventLoop espera;
    bool terminou = false;
    QObject::connect(&tarefa, &QKeychain::Job::finished, &espera, [&] {
        terminou = true;
        espera.quit();
    });
    tarefa.start();
    if (!terminou)
        espera.exec();
    return tarefa.error();
}

} // namespace

QString LerSenhaGuardada(const TAlvoConexao &alvo, bool *semCofre)
{
    QKeychain::ReadPasswordJob leitura(Servico);
    const QKeychain::Error erro = Executar(leitura, alvo);
    if (semCofre)
        *semCofre = erro != QKeychain::NoError && erro != QKeychain::EntryNotFound;
    return erro == QKeychain::NoError ? leitura.textData() : QString();
}

bool GuardarSenha(const TAlvoConexao &alvo)
{
    QKeychain::WritePasswordJob gravacao(Servico);
    gravacao.setTextData(alvo.Senha);
    return Executar(gravacao, alvo) == QKeychain::NoError;
}

QString TextoSemCofre()
{
    return QStringLiteral("Este computador não tem um cofre de senhas que a Agenda possa usar (o da área de "
                          "trabalho não respondeu): a senha não fica guardada e é pedida a cada início.");
}

void EsquecerSenha(const TAlvoConexao &alvo)
{
    QKeychain::DeletePasswordJob remocao(Servico);
    Executar(remocao, alvo);
}
