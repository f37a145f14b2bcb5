/*
 * Reads, writes and deletes one password entry per user and server; each function builds a
 * keychain job and hands it to Executar, which waits for the result.
 */
#include "SenhaGuardada.h"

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
bool Executar(QKeychain::Job &tarefa, const TAlvoConexao &alvo)
{
    // The callers keep their jobs on the stack, so the job must not delete itself.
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
    // If finished came during start(), quit() had no running loop to stop, and exec() would then
    // wait without end.
    if (!terminou)
        espera.exec();
    return tarefa.error() == QKeychain::NoError;
}

} // namespace

QString LerSenhaGuardada(const TAlvoConexao &alvo)
{
    QKeychain::ReadPasswordJob leitura(Servico);
    return Executar(leitura, alvo) ? leitura.textData() : QString();
}

bool GuardarSenha(const TAlvoConexao &alvo)
{
    QKeychain::WritePasswordJob gravacao(Servico);
    gravacao.setTextData(alvo.Senha);
    return Executar(gravacao, alvo);
}

void EsquecerSenha(const TAlvoConexao &alvo)
{
    QKeychain::DeletePasswordJob remocao(Servico);
    Executar(remocao, alvo);
}
