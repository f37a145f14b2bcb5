#include "app/ControladorListaEspera.h"

#include "app/ModelosMensagem.h"
#include "core/ErroAgenda.h"
#include "core/HorarioLiberado.h"
#include "core/ModeloLembrete.h"
#include "core/Relogio.h"
#include "forms/Adm_ListaEspera.h"
#include "forms/EnvioLembrete.h"
#include "forms/OfertaEspera.h"
#include "storage/AgendaBanco.h"
#include "storage/ListaEsperaBanco.h"

namespace {

// The template file's name; ArquivoDeModelo says where it lives.
const QString NomeModeloOferta = QStringLiteral("OfertaEspera.ini");

} // namespace

TControladorListaEspera::TControladorListaEspera(TAgenda &agenda, TEmpresa &empresa, TRelator relator,
                                                 QObject *dono)
    : QObject(dono), FAgenda(agenda), FEmpresa(empresa), FRelator(std::move(relator))
{
}

void TControladorListaEspera::Abrir()
{
    TClientes clientes;
    TServicos servicos;
    if (!FRelator.Executar(
            [&] {
                CarregarClientes(clientes);
                CarregarServicos(servicos);
            },
            QStringLiteral("Não foi possível carregar os cadastros de clientes e serviços. ")))
        return;
    TEntradaEspera nova;
    nova.Dias = FAgenda.Disponibilidade().Dias & TodosOsDias;
    nova.Duracao = FAgenda.Disponibilidade().Duracao;
    TfListaEspera janela(FRelator.Dono());
    if (!FRelator.Executar(
            [&] {
                janela.Preparar({[] { return CarregarListaEspera(); },
                                 [](TEntradaEspera &e) { GravarEntradaEspera(e); },
                                 [](qint32 id) { ExcluirEntradaEspera(id); }},
                                clientes, servicos, nova, ArquivoDeModelo(NomeModeloOferta), FAgenda.Profissionais());
            },
            QStringLiteral("Não foi possível ler a lista de espera. ")))
        return;
    janela.exec();
    Esquecer();
}

void TControladorListaEspera::OferecerHorarioLiberado(const TVisita &liberado)
{
    if (HorarioJaPassou(liberado, Relogio::Agora()))
        return;
    // Called once the change that freed the time is stored: what fails now
    // must not read as that change's failure.
    TListaEspera lista;
    if (!FRelator.Executar([&] { lista = CarregarListaEspera(); },
                           QStringLiteral("A mudança foi gravada, mas não foi possível ler a lista de espera para "
                                          "oferecer o horário liberado. ")))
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
    TfOfertaEspera oferta(FRelator.Dono(), lista, encaixes, liberado.Dia, [&](const TEncaixeEspera &encaixe) {
        const TVisita visita = proposta(encaixe);
        // The register as it stands when the offer goes: a client who refused gets none.
        const TRelator daOferta(&oferta);
        TConsentimentoContatos contatos;
        if (const QString falha = LerConsentimentos(contatos); !falha.isEmpty()) {
            daOferta.Erro(QStringLiteral("Não foi possível enviar a oferta.\n"), falha);
            return;
        }
        const QString mensagem = PreencherMensagem(
            FRelator, FEmpresa, LerModeloMensagem(ArquivoDeModelo(NomeModeloOferta), ModeloOfertaPadrao()), visita,
            NomeDoProfissional(FAgenda.Profissionais(), visita.IdProfissional));
        if (!mensagem.isEmpty())
            EnviarMensagem(&oferta, visita, contatos, mensagem, QStringLiteral("a oferta"));
    });
    if (oferta.exec() == QDialog::Accepted)
        emit AgendamentoPedido(proposta(oferta.Escolhido()));
}

void TControladorListaEspera::RetirarDaEspera(const TVisita &agendada)
{
    // The appointment is stored already: a failure here is not its own.
    TListaEspera lista;
    if (!FRelator.Executar([&] { lista = CarregarListaEspera(); },
                           QStringLiteral("O atendimento foi gravado, mas não foi possível ler a lista de espera. ")))
        return;
    for (const qsizetype i : EsperasAtendidas(lista, agendada)) {
        if (!FRelator.Confirmar(QStringLiteral("Remover %1 da lista de espera?").arg(lista[i].Cliente)))
            continue;
        Esquecer();
        if (!FRelator.Executar([&] { ExcluirEntradaEspera(lista[i].ID); },
                               QStringLiteral("O atendimento foi gravado, mas não foi possível excluir %1 da lista de "
                                              "espera. ")
                                   .arg(lista[i].Cliente)))
            return;
    }
}

QStringList TControladorListaEspera::EsperasDoDia(const QDate &dia)
{
    // A hint is no place for an error: a list that cannot be read shows none.
    if (!FLista) {
        try {
            FLista = CarregarListaEspera();
        } catch (const ErroAgenda &) {
            FLista = TListaEspera();
        }
    }
    const TListaEspera &lista = *FLista;
    QStringList linhas;
    for (const qint32 profissional : FAgenda.ColunasDoDia())
        for (const TEncaixeEspera &e :
             EsperasNoDia(lista, FAgenda.Visitas(), FAgenda.Indice().Posicoes(dia), FAgenda.DisponibilidadeDe(profissional),
                          dia, profissional, FAgenda.Margens()))
            linhas << QStringLiteral("%1 — %2 (%3)").arg(lista[e.Entrada].Cliente, lista[e.Entrada].Servico,
                                                        FormatarHora(e.Horario.Inicio));
    return linhas;
}

void TControladorListaEspera::Esquecer()
{
    FLista.reset();
}
