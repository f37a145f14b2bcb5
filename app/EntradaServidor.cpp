#include "EntradaServidor.h"

#include "ArquivoConexao.h"
#include "ErroAgenda.h"
#include "EsquemaBanco.h"
#include "ExibirMensagem.h"
#include "LoginServidor.h"
#include "SenhaGuardada.h"

bool EntrarNoServidor(TAlvoConexao alvo, const QString &pastaPrograma, const QString &biblioteca)
{
    alvo.Senha = LerSenhaGuardada(alvo);
    if (!alvo.Senha.isEmpty()) {
        try {
            AbrirBancoServidor(alvo, biblioteca);
            return true;
        } catch (const ErroAgenda &) {
            // A password changed on the server, or a server out of reach:
            // the login dialog tells which and lets the user try again.
        }
    }
    alvo.Senha.clear();
    TfLoginServidor login(nullptr, alvo,
                          [&](const TAlvoConexao &tentativa) { AbrirBancoServidor(tentativa, biblioteca); });
    if (login.exec() != mrOK)
        return false;
    if (login.LembrarSenha())
        GuardarSenha(login.Alvo);
    else
        EsquecerSenha(login.Alvo);
    if (login.Alvo.Usuario != alvo.Usuario)
        GravarArquivoConexao(pastaPrograma, login.Alvo);
    return true;
}
