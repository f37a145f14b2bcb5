#include "app/Enderecos.h"

#include "forms/Apresentador.h"
#include "forms/ExibirMensagem.h"


void AbrirEndereco(QWidget *dono, const QUrl &endereco)
{
    if (!Apresentador().AbrirNavegador(endereco))
        ExibirMensagem(dono, QStringLiteral("Abra este endereço no navegador:\n") + endereco.toString(), mtInformacao,
                       mbOK);
}
