#include "EnvioLembrete.h"

#include "Apresentador.h"
#include "ExibirMensagem.h"
#include "WhatsApp.h"

#include <QApplication>
#include <QClipboard>

bool EnviarLembrete(QWidget *dono, const TVisita &visita, const QString &mensagem)
{
    return EnviarPorWhatsApp(dono, visita.Telefone, mensagem,
                             QStringLiteral("Não foi possível enviar o lembrete: %1."),
                             QStringLiteral("Não foi possível abrir o navegador.\n"
                                            "Use \"Copiar mensagem\" e cole a mensagem no WhatsApp."));
}

bool EnviarPorWhatsApp(QWidget *dono, const QString &telefone, const QString &mensagem,
                       const QString &numeroInvalido, const QString &semNavegador)
{
    const TNumeroWhatsApp numero = LerTelefoneWhatsApp(telefone);
    if (!numero.Valido()) {
        ExibirMensagem(dono, numeroInvalido.arg(numero.Motivo), mtAviso, mbOK);
        return false;
    }
    if (!Apresentador().AbrirNavegador(EnderecoWhatsApp(numero.Numero, mensagem))) {
        ExibirMensagem(dono, semNavegador, mtAviso, mbOK);
        return false;
    }
    return true;
}

void CopiarLembrete(const QString &mensagem)
{
    QApplication::clipboard()->setText(mensagem);
}
