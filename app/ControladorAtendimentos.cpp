#include "app/ControladorAtendimentos.h"

#include "app/Empresa.h"
#include "core/ColunasGrade.h"
#include "core/ConferenciaSerie.h"
#include "core/DataCurta.h"
#include "core/ErroAgenda.h"
#include "core/GradeDia.h"
#include "core/HorarioLiberado.h"
#include "core/PrecoReferencia.h"
#include "core/RegraRepeticao.h"
#include "core/Relogio.h"
#include "forms/ExibirMensagem.h"
#include "forms/Icones.h"
#include "forms/Mod_Agendamento.h"
#include "forms/MotivoCancelamento.h"
#include "forms/RegistroAtendimento.h"
#include "forms/SelecaoAgendamento.h"
#include "forms/SelecaoGrade.h"
#include "storage/AgendaBanco.h"
#include "storage/EsquemaBanco.h"

#include <QListWidget>

#include <optional>

namespace {

// What the editor gives back: the appointment, and the series to store in
// its place when the user repeated a new one.
struct TEdicao {
    TVisita Visita;
    std::optional<TPedidoSerie> Serie;
    // Saved outside the hours as an exception, as the user answered.
    bool Excecao = false;
};

// The appointment editor over `visita`, offering the clients and services of
// the registers; `gravar` stores the edition when the user saves, as the
// editor's DefinirGravacao says. `excecaoDaSerie`: the change reaches other
// occurrences, whose exception question the caller asks. A register that
// cannot be read is told and left out: the editor still opens.
void EditarAtendimento(const TRelator &relator, TAgenda &agenda, int indice, const TVisita &visita, bool remarcar,
                       bool excecaoDaSerie, const std::function<QString(const TEdicao &)> &gravar)
{
    TfAgendamento editor(relator.Dono());
    editor.DefinirGravacao([&] { return gravar(TEdicao{editor.Visita, editor.PedidoSerie(), editor.Excecao()}); });
    editor.Preparar(agenda, indice, visita, remarcar);
    if (excecaoDaSerie)
        editor.DeixarExcecaoParaASerie();
    try {
        TClientes clientes;
        CarregarClientes(clientes);
        editor.SugerirClientes(clientes, ContarFaltas(InicioDasFaltasRecentes(Relogio::Hoje())));
    } catch (const ErroAgenda &erro) {
        relator.Aviso(QStringLiteral("Não foi possível carregar o cadastro de clientes. \n"), erro.Mensagem());
        editor.ClientesIlegiveis(erro.Mensagem());
    }
    try {
        TServicos servicos;
        CarregarServicos(servicos);
        editor.SugerirServicos(servicos);
    } catch (const ErroAgenda &erro) {
        relator.Aviso(QStringLiteral("Não foi possível carregar os serviços. Você ainda pode descrever um serviço "
                                     "avulso.\n"),
                      erro.Mensagem());
    }
    editor.exec();
}

} // namespace

TControladorAtendimentos::TControladorAtendimentos(TAgenda &agenda, TEmpresa &empresa, TRelator relator,
                                                   std::function<int()> selecionada, QObject *dono)
    : QObject(dono), FAgenda(agenda), FEmpresa(empresa), FRelator(std::move(relator)),
      FSelecionada(std::move(selecionada))
{
}

void TControladorAtendimentos::Novo()
{
    Agendar(-1, 1439);
}

void TControladorAtendimentos::EditarEscolhido(bool remarcar)
{
    const int indice = remarcar ? EscolherAgendamento(QStringLiteral("Remarcar"), imRemarcar)
                                : EscolherAgendamento(QStringLiteral("Editar"), imEditar);
    if (FAgenda.PodeAlterar(indice))
        Editar(indice, remarcar);
}

void TControladorAtendimentos::ConcluirEscolhido()
{
    if (const int indice = EscolherAgendamento(QStringLiteral("Concluir"), imConcluir); FAgenda.PodeAlterar(indice))
        Concluir(indice);
}

void TControladorAtendimentos::CancelarEscolhido()
{
    if (const int indice = EscolherAgendamento(QStringLiteral("Cancelar"), imCancelar); FAgenda.PodeAlterar(indice))
        Cancelar(indice);
}

void TControladorAtendimentos::RegistrarFaltaEscolhida()
{
    if (const int indice = EscolherAgendamento(QStringLiteral("Registrar falta"), imFalta);
        FAgenda.PodeAlterar(indice))
        RegistrarFalta(indice);
}

int TControladorAtendimentos::EscolherAgendamento(const QString &acao, int imagem)
{
    const int selecionada = FSelecionada ? FSelecionada() : -1;
    TSelecaoAgendamentoForm selecao(FRelator.Dono(), acao, imagem, FAgenda.Dia());
    // A no-show is offered only on appointments that have started.
    QString recusa;
    for (const int indice : FAgenda.DoDia().Indices) {
        if (!FAgenda.PodeAlterar(indice))
            continue;
        if (imagem == imFalta) {
            if (const QString motivo = FAgenda.RecusaFalta(indice); !motivo.isEmpty()) {
                if (recusa.isEmpty())
                    recusa = motivo;
                continue;
            }
        }
        selecao.Adicionar(indice, FAgenda.Visitas()[indice]);
    }
    if (selecao.Opcoes->count() == 0) {
        if (!recusa.isEmpty())
            FRelator.Aviso(recusa);
        else
            FRelator.Informar(QStringLiteral("Não há atendimentos agendados para ") + DataCurta(FAgenda.Dia()) +
                              QStringLiteral(". Escolha outro dia ou faça um novo agendamento."));
        return -1;
    }
    if (!recusa.isEmpty())
        selecao.Observar(QStringLiteral("Os atendimentos que ainda não começaram não aparecem aqui."));
    return selecao.Escolher(selecionada);
}

void TControladorAtendimentos::Agendar(int inicio, int limite)
{
    AgendarProposta(FAgenda.Proposta(inicio, limite));
}

void TControladorAtendimentos::AgendarNoMinuto(int minuto, qint32 profissional)
{
    const TDisponibilidade d = FAgenda.DisponibilidadeDe(profissional);
    if (!HorarioNoExpediente(d, minuto, minuto + 1, FAgenda.Dia()))
        return;
    const QList<int> doDia =
        PosicoesDoProfissional(FAgenda.Visitas(), FAgenda.Indice().Posicoes(FAgenda.Dia()), profissional);
    const TLacuna lacuna = AjustarLacuna(FAgenda.Visitas(), doDia, d, FAgenda.Dia(), minuto, FAgenda.Margens());
    AgendarProposta(FAgenda.Proposta(lacuna.Inicio, lacuna.Limite, profissional));
}

void TControladorAtendimentos::AgendarProposta(const TVisita &proposta)
{
    int indice = -1;
    bool gravada = false;
    TVisita nova;
    EditarAtendimento(FRelator, FAgenda, -1, proposta, false, false, [&](const TEdicao &edicao) {
        nova = edicao.Visita;
        return GravarDoEditor(
            [&] {
                indice = edicao.Serie ? FAgenda.CriarSerie(edicao.Visita, *edicao.Serie)
                                      : FAgenda.Criar(edicao.Visita, edicao.Excecao);
            },
            {edicao.Visita.Dia}, gravada);
    });
    if (gravada) {
        emit Gravado(indice);
        emit Agendado(nova);
    }
}

void TControladorAtendimentos::Editar(int indice, bool remarcar)
{
    const TVisita antes = FAgenda.Visitas()[indice];
    // The scope comes first: what the change reaches decides which rows the
    // exception question is about.
    TAbrangencia abrangencia = abSomenteEste;
    if (!PerguntarAbrangencia(indice, QStringLiteral("Alterar"), abrangencia))
        return;
    const bool variasLinhas = FAgenda.Abrangidas(indice, abrangencia).size() > 1;
    bool gravada = false;
    EditarAtendimento(
        FRelator, FAgenda, indice, FAgenda.Visitas()[indice], remarcar, variasLinhas, [&](const TEdicao &edicao) {
            bool excecao = edicao.Excecao;
            if (variasLinhas && FAgenda.Disponibilidade().PermitirForaExpediente) {
                QList<TOcorrencia> fora;
                for (const TOcorrencia &destino : FAgenda.ConferirMudanca(indice, edicao.Visita, abrangencia))
                    if (destino.Situacao == soForaDoExpediente)
                        fora.append(destino);
                if (!fora.isEmpty()) {
                    if (!FRelator.Confirmar(PerguntaExcecaoSerie(fora)))
                        return QString();
                    excecao = true;
                }
            }
            return GravarDoEditor(
                [&] {
                    if (remarcar)
                        FAgenda.Remarcar(indice, edicao.Visita, abrangencia, excecao);
                    else
                        FAgenda.Editar(indice, edicao.Visita, abrangencia, excecao);
                },
                {antes.Dia, edicao.Visita.Dia}, gravada);
        });
    if (!gravada)
        return;
    emit Gravado(indice);
    if (LiberaHorario(antes, FAgenda.Visitas()[indice]))
        emit HorarioLiberado(antes);
}

QString TControladorAtendimentos::GravarDoEditor(const std::function<void()> &operacao, const QList<QDate> &dias,
                                                 bool &gravada)
{
    QString recusa;
    bool semServidor = false;
    gravada = FRelator.Salvar([&] {
        try {
            operacao();
        } catch (const ErroAgendaDesatualizada &erro) {
            recusa = erro.Mensagem();
        } catch (const ErroRegraAgenda &) {
            throw;
        } catch (const ErroAgenda &) {
            semServidor = BancoNoServidor();
            throw;
        }
    });
    // A server that did not answer, or a link that fell, is the network's
    // failure, not the booking's: the editor stays open with what was typed,
    // to be saved again once the desk is back.
    if (semServidor)
        return QStringLiteral("O atendimento não foi salvo; o que foi digitado continua aqui para salvar de novo.");
    if (recusa.isEmpty())
        return {};
    // The grid behind the editor shows what the other desk did.
    gravada = false;
    FRelator.Ler([&] { FAgenda.Renovar(dias); });
    emit Relida();
    return recusa;
}

// What cannot be read is told and left out: the record still opens, with an
// empty amount or without the PIX code.
TCobrancaAtendimento TControladorAtendimentos::CobrancaDe(const TVisita &visita)
{
    TCobrancaAtendimento cobranca;
    try {
        TServicos servicos;
        CarregarServicos(servicos);
        cobranca.PrecoReferencia = PrecoDeReferencia(servicos, visita.Servico);
    } catch (const ErroAgenda &erro) {
        FRelator.Aviso(QStringLiteral("Não foi possível carregar o cadastro de serviços. \n"), erro.Mensagem());
    }
    try {
        const TDadosEmpresaAgenda &empresa = FEmpresa.Dados();
        cobranca.Pix.Chave = empresa.ChavePix;
        cobranca.Pix.Recebedor = empresa.NomeFantasia;
        cobranca.Pix.Cidade = empresa.CidadePix;
    } catch (const ErroAgenda &erro) {
        FRelator.Aviso(QStringLiteral("Não foi possível ler os dados da empresa. \n"), erro.Mensagem());
    }
    return cobranca;
}

void TControladorAtendimentos::Concluir(int indice)
{
    const TVisita visita = FAgenda.Visitas()[indice];
    const TCobrancaAtendimento cobranca = CobrancaDe(visita);
    const auto registro = TAgendamentoForm::CreateRegistro(FRelator.Dono(), visita, false, FEmpresa.Endereco(),
                                                           cobranca, &CarregarSeries, FAgenda.Profissionais());
    if (registro->exec() != mrOK)
        return;
    const TVisita concluida = registro->Visita;
    if (FRelator.Salvar([&] { FAgenda.Concluir(indice, concluida); }))
        emit Gravado(indice);
}

void TControladorAtendimentos::Cancelar(int indice)
{
    QString motivo;
    TAbrangencia abrangencia = abSomenteEste;
    if (!PerguntarAbrangencia(indice, QStringLiteral("Cancelar"), abrangencia))
        return;
    TfMotivoCancelamento dialogo(FRelator.Dono(), FAgenda.Visitas()[indice].Cliente);
    if (!dialogo.Informar(motivo) || !FRelator.Salvar([&] { FAgenda.Cancelar(indice, motivo, abrangencia); }))
        return;
    emit Cancelado();
    emit HorarioLiberado(TVisita(FAgenda.Visitas()[indice]));
}

void TControladorAtendimentos::RegistrarFalta(int indice)
{
    const TVisita &visita = FAgenda.Visitas()[indice];
    const QString pergunta =
        QStringLiteral("Registrar que %1 não compareceu ao atendimento de %2 às %3?")
            .arg(visita.Cliente, visita.Dia.toString(QStringLiteral("dd/MM/yyyy")), FormatarHora(visita.Inicio));
    if (FRelator.Confirmar(pergunta) && FRelator.Salvar([&] { FAgenda.RegistrarFalta(indice); }))
        emit Gravado(indice);
}

void TControladorAtendimentos::AgirNoBloco(int indice)
{
    if (!FAgenda.PodeAlterar(indice)) {
        emit ConsultaPedida(indice);
        return;
    }
    const TVisita &visita = FAgenda.Visitas()[indice];
    switch (PerguntarAcaoGrade(FRelator.Dono(), FormatarHora(visita.Inicio) + QStringLiteral(" · ") + visita.Cliente)) {
    case mrOK:
        Concluir(indice);
        break;
    case mrTentarNovamente:
        Editar(indice, true);
        break;
    case mrSim:
        Editar(indice, false);
        break;
    default:
        break;
    }
}

bool TControladorAtendimentos::PerguntarAbrangencia(int indice, const QString &acao, TAbrangencia &abrangencia)
{
    abrangencia = abSomenteEste;
    if (FAgenda.Abrangidas(indice, abTodaSerie).size() < 2)
        return true;
    const TVinculoSerie &serie = FAgenda.Visitas()[indice].Serie;
    const QString qual = PosicaoConhecida(serie) ? QStringLiteral("Este é o atendimento %1 de %2 de uma série.")
                                                       .arg(serie.Lugar())
                                                       .arg(serie.DeQuantos())
                                                 : QStringLiteral("Este atendimento é de uma série.");
    const int escolha = EscolherOpcao(
        FRelator.Dono(),
        QStringLiteral("%1 %2 somente este, este e os seguintes ou toda a série? Os atendimentos já concluídos ou "
                       "cancelados não mudam.")
            .arg(qual, acao),
        {QStringLiteral("Somente este"), QStringLiteral("Este e os seguintes"), QStringLiteral("Toda a série")});
    if (escolha < 0)
        return false;
    abrangencia = TAbrangencia(escolha);
    return true;
}
