#include "Agenda.h"

#include "Calendario.h"
#include "Relogio.h"

#include <algorithm>

TAgenda::TAgenda(TGravador gravador, TLeitor leitor)
    : FGravador(std::move(gravador)), FLeitor(std::move(leitor)), FDia(Relogio::Hoje())
{
}

void TAgenda::Carregar()
{
    const QDate desde = PrimeiroDiaDoResumo(FDia);
    Carregar(FLeitor(desde, {}), desde);
}

void TAgenda::Carregar(TVisitas visitas, const QDate &desde)
{
    FVisitas = std::move(visitas);
    FCarregadoDesde = desde;
    FIndice.Reconstruir(FVisitas);
    FAlteracoes = {};
}

void TAgenda::Abranger(const QDate &dia)
{
    if (!FCarregadoDesde.isValid())
        return;
    const QDate desde = dia.isValid() ? PrimeiroDiaDoResumo(dia) : QDate();
    if (desde.isValid() && desde >= FCarregadoDesde)
        return;
    const TVisitas anteriores = FLeitor(desde, FCarregadoDesde);
    FVisitas.reserve(FVisitas.size() + anteriores.size());
    for (const TVisita &visita : anteriores) {
        FIndice.Acrescentar(int(FVisitas.size()), visita.Dia);
        FVisitas.append(visita);
    }
    FCarregadoDesde = desde;
}

void TAgenda::MostrarDia(const QDate &dia)
{
    Abranger(dia);
    FDia = dia;
}

void TAgenda::Atualizar()
{
    FDoDia = CalcularDia(FVisitas, FIndice.Posicoes(FDia), FDia, FDisponibilidade, Relogio::Hoje());
}

bool TAgenda::VisivelNoDia(const TVisita &visita) const
{
    return AtendimentoVisivel(visita, FDia, FDisponibilidade, Relogio::Hoje());
}

bool TAgenda::PodeAlterar(int indice) const
{
    if (indice < 0 || indice >= FVisitas.size())
        return false;
    const TVisita &visita = FVisitas[indice];
    return visita.Estado == Agendado && !visita.Cliente.trimmed().isEmpty() && visita.ID >= 1;
}

TVisita TAgenda::Proposta(int inicio, int limite) const
{
    TVisita visita;
    visita.TipoAtendimento = TipoSugerido(FDisponibilidade);
    visita.Dia = FDia;
    visita.Inicio = inicio >= 0 ? inicio : FDisponibilidade.Abertura;
    visita.Fim = std::min(visita.Inicio + FDisponibilidade.Duracao, limite);
    return visita;
}

int TAgenda::Criar(const TVisita &visita)
{
    const int indice = int(FVisitas.size());
    FAlteracoes.Marcar(FVisitas, indice);
    FVisitas.append(visita);
    FVisitas.last().ID = 0;
    try {
        FGravador(FVisitas, FAlteracoes);
    } catch (...) {
        FVisitas.removeLast();
        FAlteracoes.Descartar(indice);
        throw;
    }
    FIndice.Acrescentar(indice, FVisitas[indice].Dia);
    Seguir(indice);
    return indice;
}

void TAgenda::Editar(int indice, const TVisita &visita)
{
    // Editing keeps the day; moving to another day is a reschedule.
    TVisita editada = visita;
    editada.Dia = FVisitas[indice].Dia;
    Substituir(indice, editada);
}

void TAgenda::Remarcar(int indice, const TVisita &visita)
{
    Substituir(indice, visita);
}

void TAgenda::Concluir(int indice, const TVisita &registro)
{
    TVisita concluida = registro;
    concluida.Estado = Concluido;
    Substituir(indice, concluida);
}

void TAgenda::Cancelar(int indice, const QString &motivo)
{
    TVisita cancelada = FVisitas[indice];
    cancelada.Estado = Cancelado;
    cancelada.MotivoCancelamento = motivo;
    Substituir(indice, cancelada);
}

void TAgenda::Gravar()
{
    FGravador(FVisitas, FAlteracoes);
}

void TAgenda::Substituir(int indice, TVisita nova)
{
    const TVisita anterior = FVisitas[indice];
    nova.ID = anterior.ID;
    FAlteracoes.Marcar(FVisitas, indice);
    FVisitas[indice] = std::move(nova);
    try {
        FGravador(FVisitas, FAlteracoes);
    } catch (...) {
        FVisitas[indice] = anterior;
        throw;
    }
    // Only a stored change reaches the index: an undone one left it as it was.
    FIndice.Mover(indice, anterior.Dia, FVisitas[indice].Dia);
    Seguir(indice);
}

void TAgenda::Seguir(int indice)
{
    FDia = FVisitas[indice].Dia;
    Atualizar();
}
