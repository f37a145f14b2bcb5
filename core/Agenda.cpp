#include "Agenda.h"

#include "Calendario.h"
#include "Relogio.h"

#include <QSet>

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

bool TAgenda::Renovar(const QList<QDate> &dias)
{
    bool mudou = false;
    for (const QDate &dia : dias) {
        if (FCarregadoDesde.isValid() && dia < FCarregadoDesde)
            continue;
        const TVisitas lidas = FLeitor(dia, dia.addDays(1));
        QSet<qint32> chaves;
        for (const TVisita &lida : lidas) {
            chaves.insert(lida.ID);
            mudou = Receber(lida) || mudou;
        }
        // A stored row the day no longer has went to a day memory does not
        // hold: it leaves sight (a row without a day is never shown) until
        // that day is read with it.
        const TPosicoes doDia = FIndice.Posicoes(dia);
        const QList<int> posicoes(doDia.begin(), doDia.end());
        for (const int posicao : posicoes) {
            if (FVisitas[posicao].ID == 0 || chaves.contains(FVisitas[posicao].ID))
                continue;
            FAlteracoes.Recebida(posicao);
            FIndice.Mover(posicao, dia, QDate());
            FVisitas[posicao].Dia = QDate();
            mudou = true;
        }
    }
    return mudou;
}

bool TAgenda::Receber(const TVisita &lida)
{
    // Usually the row is still on its day; one rescheduled elsewhere is
    // looked for over the whole array.
    int indice = -1;
    for (int posicao : FIndice.Posicoes(lida.Dia))
        if (FVisitas[posicao].ID == lida.ID)
            indice = posicao;
    if (indice < 0) {
        const auto achada = std::find_if(FVisitas.cbegin(), FVisitas.cend(),
                                         [&](const TVisita &visita) { return visita.ID == lida.ID; });
        if (achada != FVisitas.cend())
            indice = int(achada - FVisitas.cbegin());
    }
    if (indice < 0) {
        FIndice.Acrescentar(int(FVisitas.size()), lida.Dia);
        FVisitas.append(lida);
        return true;
    }
    FAlteracoes.Recebida(indice);
    if (FVisitas[indice] == lida)
        return false;
    FIndice.Mover(indice, FVisitas[indice].Dia, lida.Dia);
    FVisitas[indice] = lida;
    return true;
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
    FVisitas.last().Versao = 0;
    FVisitas.last().Autoria = {};
    FVisitas.last().Serie = {};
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
    nova.Versao = anterior.Versao;
    nova.Autoria = anterior.Autoria;
    nova.Serie = anterior.Serie;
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
