/*
 * Tries the browser through Apresentador() and falls back to a message box when that returns
 * false.
 */
#include "Enderecos.h"

#include "Apresentador.h"
#include "ExibirMensagem.h"


void AbrirEndereco(QWidget *dono, const QUrl &endereco)
{
    if (!Apresentador().AbrirNavegador(endereco))
        ExibirMensagem(dono, QStringLiteral("Abra este endereço no navegador:\n") + endereco.toString(), mtInformacao,
                       mbOK);
}
