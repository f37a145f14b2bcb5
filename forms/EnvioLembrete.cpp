#include "EnvioLembrete.h"

#include "Apresentador.h"
#include "ExibirMensagem.h"
#include "WhatsApp.h"

#include <QApplication>
#include <QClipboard>

bool EnviarLembrete(QWidget *dono, const TVisita &visita, const QString &mensagem)
{
    const TNumeroWhatsApp numero = LerTelefoneWhatsApp(visita.Telefone);
    if (!numero.Valido()) {
        ExibirMensagem(dono, QStringLiteral("Não foi possível enviar o lembrete: %1.").arg(numero.Motivo), mtAviso,
                       mbOK);
        return false;
    }
    if (!Apresentador().AbrirNavegador(EnderecoWhatsApp(numero.Numero, mensagem))) {
        ExibirMensagem(dono, QStringLiteral("Não foi possível abrir o navegador.\n"
                                            "Use \"Copiar mensagem\" e cole a mensagem no WhatsApp."),
                       mtAviso, mbOK);
        return false;
    }
    return true;
}

void CopiarLembrete(const QString &mensagem)
{
    QApplication::clipboard()->setText(mensagem);
}
