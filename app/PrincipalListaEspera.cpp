// The main window's waiting list: the Administrativo menu item, the offer of
// the time a cancellation frees, the question after booking a waiting
// client, and the month calendar's hint.
#include "Principal.h"

#include "Adm_ListaEspera.h"
#include "AgendaBanco.h"
#include "EnvioLembrete.h"
#include "ErroAgenda.h"
#include "EsquemaBanco.h"
#include "ExibirMensagem.h"
#include "ListaEsperaBanco.h"
#include "ModeloLembrete.h"
#include "OfertaEspera.h"
#include "Relogio.h"

#include <QAction>
#include <QMenu>

namespace {

// The template file's name; ArquivoDeModelo says where it lives.
const QString NomeModeloOferta = QStringLiteral("OfertaEspera.ini");

} // namespace

void TfPrincipal::CriarMenuListaEspera(QMenu *menu)
{
    mnuListaEspera = menu->addAction(QStringLiteral("Lista de espera"), this, &TfPrincipal::AbrirListaEspera);
    mnuListaEspera->setObjectName(QStringLiteral("mnuListaEspera"));
    mnuListaEspera->setEnabled(BancoAberto());
}

void TfPrincipal::AbrirListaEspera()
{
    TClientes clientes;
    TServicos servicos;
    // Both registers load in one step: if either fails, one message is shown and the window does
    // not open with half its data.
    if (!Relatar(
            [&] {
                CarregarClientes(clientes);
                CarregarServicos(servicos);
            },
            QStringLiteral("Não foi possível carregar os cadastros de clientes e serviços. ")))
        return;
    TEntradaEspera nova;
    // A new entry starts from the book's working days and usual duration; the mask drops any bit
    // that is not a weekday.
    nova.Dias = FAgenda.Disponibilidade().Dias & TodosOsDias;
    nova.Duracao = FAgenda.Disponibilidade().Duracao;
    TfListaEspera janela(this);
    if (!Relatar(
            [&] {
                janela.Preparar({[] { return CarregarListaEspera(); },
                                 [](TEntradaEspera &e) { GravarEntradaEspera(e); },
                                 [](qint32 id) { ExcluirEntradaEspera(id); }},
                                clientes, servicos, nova, ArquivoDeModelo(NomeModeloOferta));
            },
            QStringLiteral("Não foi possível ler a lista de espera. ")))
        return;
    janela.exec();
    // The window may have added or removed entries, so the cached list is dropped and EsperasDoDia
    // reads it again when next asked.
    FListaEspera.reset();
}

void TfPrincipal::OferecerHorarioLiberado(const TVisita &liberado)
{
    // A time already past frees nothing anyone could take.
    if (QDateTime(liberado.Dia, QTime(0, 0)).addSecs(qint64(liberado.Fim) * 60) <= Relogio::Agora())
        return;
    // Called once the change that freed the time is stored: what fails now
    // must not read as that change's failure.
    TListaEspera lista;
    if (!Relatar([&] { lista = CarregarListaEspera(); },
                 QStringLiteral("A mudança foi gravada, mas não foi possível ler a lista de espera para oferecer o "
                                "horário liberado. ")))
        return;
    const QList<TEncaixeEspera> encaixes = EsperasNoHorarioLiberado(
        lista, FAgenda.Visitas(), FAgenda.DisponibilidadeDe(liberado.IdProfissional), liberado.Dia, liberado.Inicio,
        liberado.Fim, liberado.IdProfissional, FAgenda.Margens());
    if (encaixes.isEmpty())
        return;

    // The appointment each offer proposes: the entry's client and service at
    // the time offered, in the place the book suggests.
    const auto proposta = [&](const TEncaixeEspera &encaixe) {
        const TEntradaEspera &entrada = lista[encaixe.Entrada];
        TVisita visita = FAgenda.Proposta(encaixe.Horario.Inicio, encaixe.Horario.Fim, liberado.IdProfissional);
        visita.Dia = liberado.Dia;
        visita.Fim = encaixe.Horario.Fim;
        visita.IdCliente = entrada.IDCliente;
        visita.Cliente = entrada.Cliente;
        visita.Telefone = entrada.Telefone;
        visita.Servico = entrada.Servico;
        return visita;
    };
    TfOfertaEspera oferta(this, lista, encaixes, liberado.Dia, [&](const TEncaixeEspera &encaixe) {
        const TVisita visita = proposta(encaixe);
        // The register as it stands when the offer goes: a client who refused gets none.
        TConsentimentoContatos contatos;
        if (const QString falha = LerConsentimentos(contatos); !falha.isEmpty()) {
            ExibirMensagem(&oferta, QStringLiteral("Não foi possível enviar a oferta.\n") + falha, mtErro, mbOK);
            return;
        }
        const QString mensagem =
            PreencherMensagem(LerModeloMensagem(ArquivoDeModelo(NomeModeloOferta), ModeloOfertaPadrao()), visita);
        if (!mensagem.isEmpty())
            EnviarMensagem(&oferta, visita, contatos, mensagem, QStringLiteral("a oferta"));
    });
    if (oferta.exec() == QDialog::Accepted)
        AgendarProposta(proposta(oferta.Escolhido()));
}

void TfPrincipal::RetirarDaEspera(const TVisita &agendada)
{
    // The appointment is stored already: a failure here is not its own.
    TListaEspera lista;
    if (!Relatar([&] { lista = CarregarListaEspera(); },
                 QStringLiteral("O atendimento foi gravado, mas não foi possível ler a lista de espera. ")))
        return;
    for (const qsizetype i : EsperasAtendidas(lista, agendada)) {
        if (ExibirMensagem(this, QStringLiteral("Remover %1 da lista de espera?").arg(lista[i].Cliente),
                           mtConfirmacao, mbSim | mbNao)
            != mrSim)
            continue;
        FListaEspera.reset();
        if (!Relatar([&] { ExcluirEntradaEspera(lista[i].ID); },
                     QStringLiteral("O atendimento foi gravado, mas não foi possível excluir %1 da lista de espera. ")
                         .arg(lista[i].Cliente)))
            return;
    }
}

QStringList TfPrincipal::EsperasDoDia(const QDate &dia)
{
    // A hint is no place for an error: a list that cannot be read shows none.
    if (!FListaEspera) {
        try {
            FListaEspera = CarregarListaEspera();
        } catch (const ErroAgenda &) {
            FListaEspera = TListaEspera();
        }
    }
    const TListaEspera &lista = *FListaEspera;
    QStringList linhas;
    for (const qint32 profissional : FAgenda.ColunasDoDia())
        for (const TEncaixeEspera &e :
             EsperasNoDia(lista, FAgenda.Visitas(), FAgenda.Indice().Posicoes(dia), FAgenda.DisponibilidadeDe(profissional),
                          dia, profissional, FAgenda.Margens()))
            linhas << QStringLiteral("%1 — %2 (%3)").arg(lista[e.Entrada].Cliente, lista[e.Entrada].Servico,
                                                        FormatarHora(e.Horario.Inicio));
    return linhas;
}
