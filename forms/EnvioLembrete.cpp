#include "forms/EnvioLembrete.h"

#include "core/ErroAgenda.h"
#include "core/WhatsApp.h"
#include "forms/Apresentador.h"
#include "forms/ExibirMensagem.h"
#include "storage/AgendaBanco.h"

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

namespace {

// `recusa` is the sentence of a message that may not go (%1 the reason): a
// refused consent or a telephone that cannot be used; `semNavegador` that of
// a browser that did not open.
bool Enviar(QWidget *dono, const TVisita &visita, const TConsentimentoContatos &contatos, const QString &mensagem,
            const QString &recusa, const QString &semNavegador)
{
    if (!PodeEnviarLembrete(contatos, visita)) {
        ExibirMensagem(dono, recusa.arg(MotivoSemLembrete(contatos.Consentimento(visita))), mtAviso, mbOK);
        return false;
    }
    const TNumeroWhatsApp numero = LerTelefoneWhatsApp(visita.Telefone);
    if (!numero.Valido()) {
        ExibirMensagem(dono, recusa.arg(numero.Motivo), mtAviso, mbOK);
        return false;
    }
    if (!Apresentador().AbrirNavegador(EnderecoWhatsApp(numero.Numero, mensagem))) {
        ExibirMensagem(dono, semNavegador, mtAviso, mbOK);
        return false;
    }
    return true;
}

} // namespace

bool EnviarLembrete(QWidget *dono, const TVisita &visita, const TConsentimentoContatos &contatos,
                    const QString &mensagem)
{
    return Enviar(dono, visita, contatos, mensagem, QStringLiteral("Não foi possível enviar o lembrete: %1."),
                  QStringLiteral("Não foi possível abrir o navegador.\n"
                                 "Use \"Copiar mensagem\" e cole a mensagem no WhatsApp."));
}

bool EnviarMensagem(QWidget *dono, const TVisita &visita, const TConsentimentoContatos &contatos,
                    const QString &mensagem, const QString &oque)
{
    return Enviar(dono, visita, contatos, mensagem, QStringLiteral("Não foi possível enviar %1: %2.").arg(oque, u"%1"),
                  QStringLiteral("Não foi possível abrir o navegador para enviar %1.").arg(oque));
}

void CopiarLembrete(const QString &mensagem)
{
    QApplication::clipboard()->setText(mensagem);
}
