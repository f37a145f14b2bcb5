#include "app/EntradaServidor.h"

#include "core/ArquivoConexao.h"
#include "core/ErroAgenda.h"
#include "forms/ExibirMensagem.h"
#include "forms/LoginServidor.h"
#include "forms/SenhaGuardada.h"
#include "storage/EsquemaBanco.h"

bool EntrarNoServidor(TAlvoConexao alvo, const QString &pastaPrograma, const QString &biblioteca)
{
    bool semCofre = false;
    alvo.Senha = LerSenhaGuardada(alvo, &semCofre);
    const bool guardada = !alvo.Senha.isEmpty();
    QString motivo = semCofre ? TextoSemCofre() : QString();
    if (guardada) {
        try {
            AbrirBancoServidor(alvo, biblioteca);
            return true;
        } catch (const ErroAgenda &erro) {
            // A password changed on the server, or a server out of reach:
            // the dialog says which, and a kept password stays kept unless
            // the user unticks it.
            motivo = QStringLiteral("Não foi possível entrar com a senha guardada neste computador. ") +
                     erro.Mensagem();
        }
    }
    alvo.Senha.clear();
    TfLoginServidor login(
        nullptr, alvo, [&](const TAlvoConexao &tentativa) { AbrirBancoServidor(tentativa, biblioteca); }, motivo,
        guardada, !semCofre);
    if (login.exec() != mrOK)
        return false;
    if (!login.LembrarSenha())
        EsquecerSenha(login.Alvo);
    else if (!GuardarSenha(login.Alvo))
        ExibirMensagem(nullptr, TextoSemCofre(), mtAviso, mbOK);
    if (login.Alvo.Usuario != alvo.Usuario)
        GravarArquivoConexao(pastaPrograma, login.Alvo);
    return true;
}
