// The main window's reminders by WhatsApp and calendar files: the
// Administrativo menu item and the context menu of a block of the grid.
#include "Principal.h"

#include "Adm_Lembretes.h"
#include "AgendaBanco.h"
#include "EnvioLembrete.h"
#include "EsquemaBanco.h"
#include "ExibirMensagem.h"
#include "ExportacaoCalendario.h"
#include "ModeloLembrete.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// The template file's name; ArquivoDeModelo says where it lives.
const QString NomeModeloLembrete = QStringLiteral("Lembretes.ini");

QString NomeEmpresa(QWidget *dono, TEmpresa &empresa, bool &ok)
{
    try {
        const QString nome = empresa.Dados().NomeFantasia;
        ok = true;
        return nome;
    } catch (const std::exception &erro) {
        ExibirMensagem(dono, QStringLiteral("Não foi possível ler os dados da empresa.\n") + QString::fromUtf8(erro.what()),
                       mtErro, mbOK);
        ok = false;
        return QString();
    }
}

} // namespace

// The templates live beside the database; with the database on a server,
// where the local one would be, in the program's BD folder.
QString TfPrincipal::ArquivoDeModelo(const QString &nome)
{
    if (BancoNoServidor())
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BD/") + nome);
    return QFileInfo(CaminhoBanco()).absoluteDir().filePath(nome);
}

void TfPrincipal::CriarMenuLembretes(QMenu *menu)
{
    mnuLembretes = menu->addAction(QStringLiteral("Lembretes por WhatsApp"), this, &TfPrincipal::AbrirLembretes);
    mnuLembretes->setObjectName(QStringLiteral("mnuLembretes"));
    mnuLembretes->setEnabled(BancoAberto());
}

void TfPrincipal::AbrirLembretes()
{
    bool ok = false;
    const QString empresa = NomeEmpresa(this, FEmpresa, ok);
    if (!ok)
        return;
    TfLembretes janela(this, FAgenda, empresa, ArquivoDeModelo(NomeModeloLembrete),
                       [this](const std::function<void()> &mudanca) { return Executar(mudanca); });
    janela.exec();
    // The marks set there show on the grid's blocks.
    ExibirDia();
}

QString TfPrincipal::MensagemLembrete(const TVisita &visita)
{
    return PreencherMensagem(LerModeloLembrete(ArquivoDeModelo(NomeModeloLembrete)), visita);
}

QString TfPrincipal::PreencherMensagem(const QString &modelo, const TVisita &visita)
{
    bool ok = false;
    const QString empresa = NomeEmpresa(this, FEmpresa, ok);
    if (!ok)
        return QString();
    return PreencherLembrete(modelo, CamposLembrete(visita, empresa));
}

void TfPrincipal::MenuDoBloco(int indice, const QPoint &posicao)
{
    const TVisita visita = FAgenda.Visitas()[indice];
    // Shown without a nested event loop: a second click (a right double
    // click) closes it instead of stacking another menu.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("mnuBloco"));
    if (visita.Estado == Agendado) {
        QAction *enviar = menu->addAction(QStringLiteral("Enviar lembrete"), this,
                                          [this, visita, indice] { EnviarLembreteDoBloco(visita, indice); });
        QAction *copiar = menu->addAction(QStringLiteral("Copiar mensagem"), this, [this, visita] {
            const QString mensagem = MensagemLembrete(visita);
            if (!mensagem.isEmpty())
                CopiarLembrete(mensagem);
        });
        AcrescentarConfirmacao(menu, indice);
        menu->addSeparator();
        BloquearLembreteSemConsentimento(visita, {enviar, copiar});
    }
    menu->addAction(QStringLiteral("Exportar para calendário (.ics)"), this,
                    [this, visita] { ExportarAtendimento(this, visita, EnderecoEmpresa(), &CarregarSeries); });
    menu->popup(posicao);
}

// The client's answer, one click away: the four marks as a choice of one.
void TfPrincipal::AcrescentarConfirmacao(QMenu *menu, int indice)
{
    menu->addSection(QStringLiteral("Confirmação"));
    auto *grupo = new QActionGroup(menu);
    const TConfirmacao atual = FAgenda.Visitas()[indice].Confirmacao;
    for (int c = cfNaoPerguntado; c <= cfRecusado; ++c) {
        const auto confirmacao = TConfirmacao(c);
        QAction *item = menu->addAction(TextoConfirmacao[c], this, [this, indice, confirmacao] {
            if (Executar([&] { FAgenda.DefinirConfirmacao(indice, confirmacao); }))
                ExibirDia();
        });
        item->setObjectName(QStringLiteral("mnuConfirmacao%1").arg(c));
        item->setCheckable(true);
        item->setChecked(confirmacao == atual);
        grupo->addAction(item);
    }
}

void TfPrincipal::EnviarLembreteDoBloco(const TVisita &visita, int indice)
{
    // The register as it stands when the item is chosen, not when the menu opened.
    TConsentimentoContatos contatos;
    if (const QString falha = LerConsentimentos(contatos); !falha.isEmpty()) {
        ExibirMensagem(this, QStringLiteral("Não foi possível enviar o lembrete.\n") + falha, mtErro, mbOK);
        return;
    }
    const QString mensagem = MensagemLembrete(visita);
    if (!mensagem.isEmpty() && EnviarLembrete(this, visita, contatos, mensagem)
        && Executar([&] { FAgenda.MarcarLembreteEnviado(indice); }))
        ExibirDia();
}

void TfPrincipal::BloquearLembreteSemConsentimento(const TVisita &visita, const QList<QAction *> &itens)
{
    TConsentimentoContatos contatos;
    QString motivo = LerConsentimentos(contatos);
    if (motivo.isEmpty())
        motivo = MotivoSemLembrete(contatos.Consentimento(visita));
    if (motivo.isEmpty())
        return;
    for (QAction *item : itens) {
        item->setEnabled(false);
        item->setToolTip(motivo);
    }
    if (!itens.isEmpty())
        if (auto *menu = qobject_cast<QMenu *>(itens.first()->parent()))
            menu->setToolTipsVisible(true);
}
