// The main window's actions on appointments: new, edit, reschedule,
// conclude and cancel. Each runs its dialog, then the book's operation,
// which stores the change at once and undoes it in memory when the write fails.

#include "Principal.h"

#include "AgendaBanco.h"
#include "DataCurta.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "Icones.h"
#include "ListaDia.h"
#include "Mod_Agendamento.h"
#include "MotivoCancelamento.h"
#include "RegistroAtendimento.h"
#include "RegraRepeticao.h"
#include "Relogio.h"
#include "SelecaoAgendamento.h"

#include <QAction>
#include <QListWidget>
#include <QScrollArea>

#include <optional>

namespace {

// The service record of `visita`; the concluded appointment, or nothing when the user went back.
std::optional<TVisita> RegistrarAtendimento(QWidget *dono, const TVisita &visita, TEnderecoEmpresa enderecoEmpresa,
                                            TCobrancaAtendimento cobranca)
{
    const auto registro = TAgendamentoForm::CreateRegistro(dono, visita, false, std::move(enderecoEmpresa),
                                                           std::move(cobranca), &CarregarSeries);
    if (registro->exec() != mrOK)
        return std::nullopt;
    return registro->Visita;
}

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
// cannot be read is reported and left out: the editor still opens.
void EditarAtendimento(QWidget *dono, TAgenda &agenda, int indice, const TVisita &visita, bool remarcar,
                       bool excecaoDaSerie, const std::function<QString(const TEdicao &)> &gravar)
{
    TfAgendamento editor(dono);
    editor.DefinirGravacao([&] { return gravar(TEdicao{editor.Visita, editor.PedidoSerie(), editor.Excecao()}); });
    editor.Preparar(agenda, indice, visita, remarcar);
    if (excecaoDaSerie)
        editor.DeixarExcecaoParaASerie();
    try {
        TClientes clientes;
        CarregarClientes(clientes);
        editor.SugerirClientes(clientes, ContarFaltas(InicioDasFaltasRecentes(Relogio::Hoje())));
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(dono, QStringLiteral("Não foi possível carregar o cadastro de clientes. \n") + erro.Mensagem(),
                       mtAviso, mbOK);
        editor.ClientesIlegiveis(erro.Mensagem());
    }
    try {
        TServicos servicos;
        CarregarServicos(servicos);
        editor.SugerirServicos(servicos);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(dono,
                       QStringLiteral("Não foi possível carregar os serviços. Você ainda pode descrever um serviço "
                                      "avulso.\n") +
                           erro.Mensagem(),
                       mtAviso, mbOK);
    }
    editor.exec();
}

} // namespace

void TfPrincipal::ConectarAcoesAtendimento()
{
    connect(actNovo, &QAction::triggered, this, &TfPrincipal::NovaVisita);
    connect(actEditar, &QAction::triggered, this, &TfPrincipal::EditarVisita);
    connect(actRemarcar, &QAction::triggered, this, &TfPrincipal::RemarcarVisita);
    connect(actConcluir, &QAction::triggered, this, [this] { AlterarEstado(actConcluir); });
    connect(actCancelar, &QAction::triggered, this, [this] { AlterarEstado(actCancelar); });
    connect(actFalta, &QAction::triggered, this, [this] { AlterarEstado(actFalta); });
}

void TfPrincipal::NovaVisita()
{
    Agendar(-1, 1439);
}

void TfPrincipal::EditarVisita()
{
    const int indice = EscolherAgendamento(QStringLiteral("Editar"), imEditar);
    if (FAgenda.PodeAlterar(indice))
        Editar(indice, false);
}

void TfPrincipal::RemarcarVisita()
{
    const int indice = EscolherAgendamento(QStringLiteral("Remarcar"), imRemarcar);
    if (FAgenda.PodeAlterar(indice))
        Editar(indice, true);
}

void TfPrincipal::AlterarEstado(const QAction *acao)
{
    // The action's data says which: 1 concludes, 2 cancels, 3 records a no-show.
    switch (acao->data().toInt()) {
    case 1:
        if (const int indice = EscolherAgendamento(QStringLiteral("Concluir"), imConcluir); FAgenda.PodeAlterar(indice))
            Concluir(indice);
        break;
    case 2:
        if (const int indice = EscolherAgendamento(QStringLiteral("Cancelar"), imCancelar); FAgenda.PodeAlterar(indice))
            Cancelar(indice);
        break;
    case 3:
        if (const int indice = EscolherAgendamento(QStringLiteral("Registrar falta"), imFalta);
            FAgenda.PodeAlterar(indice))
            RegistrarFalta(indice);
        break;
    }
}

int TfPrincipal::EscolherAgendamento(const QString &acao, int imagem)
{
    const int selecionada = Selecionada();
    TSelecaoAgendamentoForm selecao(this, acao, imagem, FAgenda.Dia());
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
            ExibirMensagem(this, recusa, mtAviso, mbOK);
        else
            ExibirMensagem(this,
                           QStringLiteral("Não há atendimentos agendados para ") + DataCurta(FAgenda.Dia()) +
                               QStringLiteral(". Escolha outro dia ou faça um novo agendamento."),
                           mtInformacao, mbOK);
        return -1;
    }
    if (!recusa.isEmpty())
        selecao.Observar(QStringLiteral("Os atendimentos que ainda não começaram não aparecem aqui."));
    return selecao.Escolher(selecionada);
}

bool TfPrincipal::InformarMotivo(const QString &cliente, QString &motivo)
{
    TfMotivoCancelamento dialogo(this, cliente);
    return dialogo.Informar(motivo);
}

void TfPrincipal::Agendar(int inicio, int limite)
{
    AgendarProposta(FAgenda.Proposta(inicio, limite));
}

void TfPrincipal::AgendarProposta(const TVisita &proposta)
{
    int indice = -1;
    bool gravada = false;
    TVisita nova;
    EditarAtendimento(this, FAgenda, -1, proposta, false, false, [&](const TEdicao &edicao) {
        nova = edicao.Visita;
        return GravarDoEditor(
            [&] {
                indice = edicao.Serie ? FAgenda.CriarSerie(edicao.Visita, *edicao.Serie)
                                      : FAgenda.Criar(edicao.Visita, edicao.Excecao);
            },
            {edicao.Visita.Dia}, gravada);
    });
    if (gravada) {
        MostrarAtendimento(indice);
        RetirarDaEspera(nova);
    }
}

void TfPrincipal::Editar(int indice, bool remarcar)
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
        this, FAgenda, indice, FAgenda.Visitas()[indice], remarcar, variasLinhas, [&](const TEdicao &edicao) {
            bool excecao = edicao.Excecao;
            if (variasLinhas && FAgenda.Disponibilidade().PermitirForaExpediente) {
                QList<TOcorrencia> fora;
                for (const TOcorrencia &destino : FAgenda.ConferirMudanca(indice, edicao.Visita, abrangencia))
                    if (destino.Situacao == soForaDoExpediente)
                        fora.append(destino);
                if (!fora.isEmpty()) {
                    if (ExibirMensagem(this, PerguntaExcecaoSerie(fora), mtConfirmacao, mbSim | mbNao) != mrSim)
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
    MostrarAtendimento(indice);
    // Moved to another day or time, or made shorter, it leaves time someone may be waiting for.
    const TVisita &depois = FAgenda.Visitas()[indice];
    if (depois.Dia != antes.Dia || depois.Inicio > antes.Inicio || depois.Fim < antes.Fim)
        OferecerHorarioLiberado(antes);
}

// The reference price of the appointment's service, found by its name in
// the register (an active entry first), and the company's PIX data. What
// cannot be read is reported and left out: the record still opens, with an
// empty amount or without the PIX code.
TCobrancaAtendimento TfPrincipal::CobrancaDe(const TVisita &visita)
{
    TCobrancaAtendimento cobranca;
    try {
        TServicos servicos;
        CarregarServicos(servicos);
        const TServico *achado = nullptr;
        for (const TServico &s : servicos)
            if (!s.Excluido && s.Nome == visita.Servico && (!achado || (s.Ativo && !achado->Ativo)))
                achado = &s;
        if (achado)
            cobranca.PrecoReferencia = achado->Preco;
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível carregar o cadastro de serviços. \n") + erro.Mensagem(),
                       mtAviso, mbOK);
    }
    try {
        const TDadosEmpresaAgenda &empresa = FEmpresa.Dados();
        cobranca.Pix.Chave = empresa.ChavePix;
        cobranca.Pix.Recebedor = empresa.NomeFantasia;
        cobranca.Pix.Cidade = empresa.CidadePix;
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível ler os dados da empresa. \n") + erro.Mensagem(), mtAviso,
                       mbOK);
    }
    return cobranca;
}

void TfPrincipal::Concluir(int indice)
{
    const TVisita &visita = FAgenda.Visitas()[indice];
    const std::optional<TVisita> registro = RegistrarAtendimento(this, visita, EnderecoEmpresa(), CobrancaDe(visita));
    if (registro && Executar([&] { FAgenda.Concluir(indice, *registro); }))
        MostrarAtendimento(indice);
}

void TfPrincipal::Cancelar(int indice)
{
    QString motivo;
    TAbrangencia abrangencia = abSomenteEste;
    if (PerguntarAbrangencia(indice, QStringLiteral("Cancelar"), abrangencia) &&
        InformarMotivo(FAgenda.Visitas()[indice].Cliente, motivo) &&
        Executar([&] { FAgenda.Cancelar(indice, motivo, abrangencia); })) {
        ExibirDia();
        OferecerHorarioLiberado(FAgenda.Visitas()[indice]);
    }
}

void TfPrincipal::RegistrarFalta(int indice)
{
    const TVisita &visita = FAgenda.Visitas()[indice];
    const QString pergunta =
        QStringLiteral("Registrar que %1 não compareceu ao atendimento de %2 às %3?")
            .arg(visita.Cliente, visita.Dia.toString(QStringLiteral("dd/MM/yyyy")), FormatarHora(visita.Inicio));
    if (ExibirMensagem(this, pergunta, mtConfirmacao, mbSim | mbNao) == mrSim &&
        Executar([&] { FAgenda.RegistrarFalta(indice); }))
        MostrarAtendimento(indice);
}

bool TfPrincipal::PerguntarAbrangencia(int indice, const QString &acao, TAbrangencia &abrangencia)
{
    abrangencia = abSomenteEste;
    if (FAgenda.Abrangidas(indice, abTodaSerie).size() < 2)
        return true;
    const TVinculoSerie &serie = FAgenda.Visitas()[indice].Serie;
    const QString qual = PosicaoConhecida(serie)
                             ? QStringLiteral("Este é o atendimento %1 de %2 de uma série.").arg(serie.Lugar()).arg(serie.DeQuantos())
                             : QStringLiteral("Este atendimento é de uma série.");
    const int escolha = EscolherOpcao(
        this,
        QStringLiteral("%1 %2 somente este, este e os seguintes ou toda a série? Os atendimentos já concluídos ou "
                       "cancelados não mudam.")
            .arg(qual, acao),
        {QStringLiteral("Somente este"), QStringLiteral("Este e os seguintes"), QStringLiteral("Toda a série")});
    if (escolha < 0)
        return false;
    abrangencia = TAbrangencia(escolha);
    return true;
}

void TfPrincipal::MostrarAtendimento(int indice)
{
    ExibirDia();
    const int linha = Lista->LinhaDoIndice(indice);
    if (linha < 0)
        return; // a concluded appointment the day no longer shows
    Lista->SelecionarLinha(linha);
    // Scrolls the grid to the appointment's block.
    const TGradeDia &grade = FAgenda.DoDia().Grade;
    const int topo = grade.Y(FAgenda.Visitas()[indice].Inicio);
    const int base = grade.Y(FAgenda.Visitas()[indice].Fim);
    sbxGrade->ensureVisible(TGradeDia::EsquerdaFaixas, (topo + base) / 2, 0, (base - topo) / 2);
}
