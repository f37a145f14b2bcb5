/*
 * Takes a reminder from the consent check to the opened chat. LerConsentimentos loads the consents
 * that EnviarLembrete consults; EnviarPorWhatsApp then reads the telephone and has the presenter
 * open the address. Each step that fails shows its own warning and ends the sending.
 */
#include "EnvioLembrete.h"

#include "AgendaBanco.h"
#include "Apresentador.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "WhatsApp.h"

#include <QApplication>
#include <QClipboard>

QString LerConsentimentos(TConsentimentoContatos &contatos)
{
    // `contatos` is assigned only after the load succeeded, so an ErroAgenda while loading leaves
    // it as it was. Exceptions of other types pass through to the caller.
    try {
        TClientes clientes;
        CarregarClientes(clientes);
        contatos = TConsentimentoContatos(std::move(clientes));
        return QString();
    } catch (const ErroAgenda &erro) {
        return QStringLiteral("Não foi possível ler o cadastro de clientes: ") + erro.Mensagem();
    }
}

bool EnviarLembrete(QWidget *dono, const TVisita &visita, const TConsentimentoContatos &contatos,
                    const QString &mensagem)
{
    if (!PodeEnviarLembrete(contatos, visita)) {
        ExibirMensagem(dono,
                       QStringLiteral("Não foi possível enviar o lembrete: %1.")
                           .arg(MotivoSemLembrete(contatos.Consentimento(visita.Cliente, visita.Telefone))),
                       mtAviso, mbOK);
        return false;
    }
    // The %1 stays unfilled here: EnviarPorWhatsApp replaces it with the reason the number was
    // refused.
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
    // True tells that the browser was opened; whether the user then sent the message is not known
    // here.
    return true;
}

void CopiarLembrete(const QString &mensagem)
{
    QApplication::clipboard()->setText(mensagem);
}
