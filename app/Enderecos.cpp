#include "Enderecos.h"

#include "ExibirMensagem.h"

#include <QDesktopServices>

void AbrirEndereco(QWidget *dono, const QUrl &endereco)
{
    if (!QDesktopServices::openUrl(endereco))
        ExibirMensagem(dono, QStringLiteral("Abra este endereço no navegador:\n") + endereco.toString(), mtInformacao,
                       mbOK);
}
