#include "app/ControladorLembretes.h"

#include "app/Empresa.h"
#include "app/ModelosMensagem.h"
#include "core/ModeloLembrete.h"
#include "forms/Adm_Lembretes.h"
#include "forms/EnvioLembrete.h"
#include "forms/ExportacaoCalendario.h"
#include "storage/AgendaBanco.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// The template file's name; ArquivoDeModelo says where it lives.
const QString NomeModeloLembrete = QStringLiteral("Lembretes.ini");

} // namespace

TControladorLembretes::TControladorLembretes(TAgenda &agenda, TEmpresa &empresa, TRelator relator, QObject *dono)
    : QObject(dono), FAgenda(agenda), FEmpresa(empresa), FRelator(std::move(relator))
{
}

void TControladorLembretes::Abrir(qint32 profissional)
{
    const std::optional<QString> empresa = NomeDaEmpresa(FRelator, FEmpresa);
    if (!empresa)
        return;
    TfLembretes janela(FRelator.Dono(), FAgenda, *empresa, ArquivoDeModelo(NomeModeloLembrete),
                       [this](const std::function<void()> &mudanca) { return FRelator.Salvar(mudanca); }, profissional);
    janela.exec();
    // The marks set there show on the grid's blocks.
    emit Alterado();
}

QString TControladorLembretes::MensagemLembrete(const TVisita &visita)
{
    return PreencherMensagem(FRelator, FEmpresa, LerModeloLembrete(ArquivoDeModelo(NomeModeloLembrete)), visita,
                             NomeDoProfissional(FAgenda.Profissionais(), visita.IdProfissional));
}

void TControladorLembretes::MenuDoBloco(int indice, const QPoint &posicao)
{
    const TVisita visita = FAgenda.Visitas()[indice];
    // Shown without a nested event loop: a second click (a right double
    // click) closes it instead of stacking another menu.
    auto *menu = new QMenu(FRelator.Dono());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("mnuBloco"));
    if (visita.Estado == Agendado) {
        QAction *enviar = menu->addAction(QStringLiteral("Enviar lembrete"), this,
                                          [this, visita, indice] { EnviarLembrete(visita, indice); });
        QAction *copiar = menu->addAction(QStringLiteral("Copiar mensagem"), this, [this, visita] {
            const QString mensagem = MensagemLembrete(visita);
            if (!mensagem.isEmpty())
                CopiarLembrete(mensagem);
        });
        AcrescentarConfirmacao(menu, indice);
        menu->addSeparator();
        BloquearSemConsentimento(visita, {enviar, copiar});
    }
    menu->addAction(QStringLiteral("Exportar para calendário (.ics)"), this, [this, visita] {
        ExportarAtendimento(FRelator.Dono(), visita, FEmpresa.Endereco(), &CarregarSeries, FAgenda.Profissionais());
    });
    menu->popup(posicao);
}

void TControladorLembretes::AcrescentarConfirmacao(QMenu *menu, int indice)
{
    menu->addSection(QStringLiteral("Confirmação"));
    auto *grupo = new QActionGroup(menu);
    const TConfirmacao atual = FAgenda.Visitas()[indice].Confirmacao;
    for (int c = cfNaoPerguntado; c <= cfRecusado; ++c) {
        const auto confirmacao = TConfirmacao(c);
        QAction *item = menu->addAction(TextoConfirmacao[c], this, [this, indice, confirmacao] {
            if (FRelator.Salvar([&] { FAgenda.DefinirConfirmacao(indice, confirmacao); }))
                emit Alterado();
        });
        item->setObjectName(QStringLiteral("mnuConfirmacao%1").arg(c));
        item->setCheckable(true);
        item->setChecked(confirmacao == atual);
        grupo->addAction(item);
    }
}

void TControladorLembretes::EnviarLembrete(const TVisita &visita, int indice)
{
    // The register as it stands when the item is chosen, not when the menu opened.
    TConsentimentoContatos contatos;
    if (const QString falha = LerConsentimentos(contatos); !falha.isEmpty()) {
        FRelator.Erro(QStringLiteral("Não foi possível enviar o lembrete.\n"), falha);
        return;
    }
    const QString mensagem = MensagemLembrete(visita);
    if (!mensagem.isEmpty() && ::EnviarLembrete(FRelator.Dono(), visita, contatos, mensagem)
        && FRelator.Salvar([&] { FAgenda.MarcarLembreteEnviado(indice); }))
        emit Alterado();
}

void TControladorLembretes::BloquearSemConsentimento(const TVisita &visita, const QList<QAction *> &itens)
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
