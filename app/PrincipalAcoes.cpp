// The main window's actions on appointments: new, edit, reschedule,
// conclude and cancel. Every change is made on Visitas,
// written at once and undone in memory when the write fails.

#include "Principal.h"

#include "AgendaBanco.h"
#include "CaixaPintura.h"
#include "DataCurta.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "Icones.h"
#include "ListaDia.h"
#include "Mod_Agendamento.h"
#include "MotivoCancelamento.h"
#include "RegistroAtendimento.h"
#include "SelecaoAgendamento.h"

#include <QAction>
#include <QListWidget>
#include <QScrollArea>

#include <algorithm>
#include <optional>

namespace {

// The service record of `visita`; the concluded appointment, or nothing when the user went back.
std::optional<TVisita> RegistrarAtendimento(QWidget *dono, const TVisita &visita, bool somenteConsulta)
{
    const auto registro = TAgendamentoForm::CreateRegistro(dono, visita, somenteConsulta);
    if (registro->exec() != mrOK)
        return std::nullopt;
    return registro->Visita;
}

// The appointment editor over `visita`, offering the clients and services of
// the registers; the edited appointment, or nothing when the user went back.
// A register that cannot be read is reported and left out: the editor still opens.
std::optional<TVisita> EditarAtendimento(QWidget *dono, const TVisitas &visitas, const TDisponibilidade &d,
                                         int indice, const TVisita &visita, bool remarcar)
{
    TfAgendamento editor(dono);
    editor.Preparar(visitas, d, indice, visita, remarcar);
    try {
        TClientes clientes;
        CarregarClientes(clientes);
        editor.SugerirClientes(clientes);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(dono, QStringLiteral("Não foi possível carregar o cadastro de clientes. \n") + erro.Mensagem(),
                       mtAviso, mbOK);
    }
    try {
        TServicos servicos;
        CarregarServicos(servicos);
        editor.SugerirServicos(servicos);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(dono,
                       QStringLiteral("Não foi possível carregar os serviços. Você ainda pode descrever um serviço "
                                      "avulso.\n")
                           + erro.Mensagem(),
                       mtAviso, mbOK);
    }
    if (editor.exec() != mrOK)
        return std::nullopt;
    return editor.Visita;
}

} // namespace

void TfPrincipal::ConectarAcoesAtendimento()
{
    connect(actNovo, &QAction::triggered, this, &TfPrincipal::NovaVisita);
    connect(actEditar, &QAction::triggered, this, &TfPrincipal::EditarVisita);
    connect(actRemarcar, &QAction::triggered, this, &TfPrincipal::RemarcarVisita);
    connect(actConcluir, &QAction::triggered, this, [this] { AlterarEstado(actConcluir); });
    connect(actCancelar, &QAction::triggered, this, [this] { AlterarEstado(actCancelar); });
}

void TfPrincipal::NovaVisita()
{
    Editar(-1, false, -1, 1439, false);
}

void TfPrincipal::EditarVisita()
{
    const int indice = EscolherAgendamento(QStringLiteral("Editar"), imEditar);
    if (PodeAlterar(indice))
        Editar(indice, false, -1, 1439, false);
}

void TfPrincipal::RemarcarVisita()
{
    const int indice = EscolherAgendamento(QStringLiteral("Remarcar"), imRemarcar);
    if (PodeAlterar(indice))
        Editar(indice, false, -1, 1439, true);
}

void TfPrincipal::AlterarEstado(const QAction *acao)
{
    // The action's data says which: 1 concludes, 2 cancels.
    if (acao->data().toInt() == 1) {
        const int indice = EscolherAgendamento(QStringLiteral("Concluir"), imConcluir);
        if (PodeAlterar(indice))
            Editar(indice, true, -1, 1439, false);
        return;
    }

    const int indice = EscolherAgendamento(QStringLiteral("Cancelar"), imCancelar);
    if (!PodeAlterar(indice))
        return;
    QString motivo;
    if (!InformarMotivo(Visitas[indice].Cliente, motivo))
        return;
    const TVisita anterior = Visitas[indice];
    Visitas[indice].Estado = Cancelado;
    Visitas[indice].MotivoCancelamento = motivo;
    if (Gravar()) {
        Atualizar();
        return;
    }
    Visitas[indice] = anterior;
    Quadro->update(); // the grid may have painted the change while the error was shown
}

bool TfPrincipal::PodeAlterar(int indice) const
{
    if (indice < 0 || indice >= Visitas.size())
        return false;
    const TVisita &visita = Visitas[indice];
    return visita.Estado == Agendado && !visita.Cliente.trimmed().isEmpty() && visita.ID >= 1;
}

int TfPrincipal::EscolherAgendamento(const QString &acao, int imagem)
{
    const int selecionada = Selecionada();
    TSelecaoAgendamentoForm selecao(this, acao, imagem, FDataAgenda);
    for (int linha = 0; linha < Lista->rowCount(); ++linha) {
        const int indice = Lista->Indice(linha);
        if (PodeAlterar(indice))
            selecao.Adicionar(indice, Visitas[indice]);
    }
    if (selecao.Opcoes->count() == 0) {
        ExibirMensagem(this,
                       QStringLiteral("Não há atendimentos agendados para ") + DataCurta(FDataAgenda)
                           + QStringLiteral(". Escolha outro dia ou faça um novo agendamento."),
                       mtInformacao, mbOK);
        return -1;
    }
    return selecao.Escolher(selecionada);
}

bool TfPrincipal::InformarMotivo(const QString &cliente, QString &motivo)
{
    TMotivoCancelamentoForm dialogo(this, cliente);
    return dialogo.Informar(motivo);
}

void TfPrincipal::Editar(int indice, bool registrar, int inicioSugerido, int limite, bool remarcar)
{
    TVisita anterior;
    if (indice < 0) {
        anterior.TipoAtendimento = TipoSugerido(Disponibilidade);
        anterior.Dia = FDataAgenda;
        anterior.Inicio = inicioSugerido >= 0 ? inicioSugerido : Disponibilidade.Abertura;
        anterior.Fim = std::min(anterior.Inicio + Disponibilidade.Duracao, limite);
    } else {
        anterior = Visitas[indice];
        registrar = registrar || anterior.Estado != Agendado;
    }

    std::optional<TVisita> resultado =
        registrar ? RegistrarAtendimento(this, anterior, !PodeAlterar(indice))
                  : EditarAtendimento(this, Visitas, Disponibilidade, indice, anterior, remarcar);
    if (!resultado)
        return;
    // The identity is the book's, never the dialog's.
    resultado->ID = anterior.ID;

    const bool nova = indice < 0;
    if (nova) {
        indice = int(Visitas.size());
        Visitas.append(*resultado);
    } else {
        Visitas[indice] = *resultado;
    }
    if (!Gravar()) {
        if (nova)
            Visitas.removeLast();
        else
            Visitas[indice] = anterior;
        Quadro->update(); // the grid may have painted the change while the error was shown
        return;
    }

    // After a reschedule the view follows the appointment to its new day.
    FDataAgenda = Visitas[indice].Dia;
    Atualizar();
    const int linha = Lista->LinhaDoIndice(indice);
    if (linha < 0)
        return; // a concluded appointment the day no longer shows
    Lista->SelecionarLinha(linha);
    // Scrolls the grid to the appointment's block.
    const int topo = FGrade.Y(Visitas[indice].Inicio);
    const int base = FGrade.Y(Visitas[indice].Fim);
    Grade->ensureVisible(TGradeDia::EsquerdaFaixas, (topo + base) / 2, 0, (base - topo) / 2);
}
