#include "core/Agenda.h"

#include "core/AtendimentoEmAberto.h"
#include "core/Calendario.h"
#include "core/ErroAgenda.h"
#include "core/RegraAgendamento.h"
#include "core/Relogio.h"

#include <QSet>

#include <algorithm>

TAgenda::TAgenda(TGravador gravador, TLeitor leitor, TGravadorSerie gravadorSerie)
    : FGravador(std::move(gravador)), FLeitor(std::move(leitor)), FGravadorSerie(std::move(gravadorSerie)),
      FDia(Relogio::Hoje())
{
}

void TAgenda::Carregar()
{
    const QDate desde = InicioDaPrimeiraTela(FDia);
    Carregar(FLeitor(desde, {}), desde);
}

QDate TAgenda::InicioDaPrimeiraTela(const QDate &dia)
{
    return PrimeiroDiaDoResumo(dia);
}

// Replaces the whole book, so positions obtained earlier no longer mean anything and pending marks
// are dropped with them. An invalid desde means that nothing earlier is left to read.
void TAgenda::Carregar(TVisitas visitas, const QDate &desde)
{
    FVisitas = std::move(visitas);
    FCarregadoDesde = desde;
    FIndice.Reconstruir(FVisitas);
    FAlteracoes = {};
}

// Reads only the missing stretch before what is loaded. With the book loaded from 1 March and a
// start of 1 January worked out for dia, it asks for 1 January up to, but not including, 1 March.
// An invalid dia asks for everything earlier. The rows go to the end of the array, which keeps old
// positions valid but means the array is not in date order.
void TAgenda::Abranger(const QDate &dia)
{
    if (!FCarregadoDesde.isValid())
        return;
    const QDate desde = dia.isValid() ? PrimeiroDiaDoResumo(dia) : QDate();
    if (desde.isValid() && desde >= FCarregadoDesde)
        return;
    // Read before anything changes: if the reader throws, the array, the index and FCarregadoDesde
    // still agree.
    const TVisitas anteriores = FLeitor(desde, FCarregadoDesde);
    FVisitas.reserve(FVisitas.size() + anteriores.size());
    for (const TVisita &visita : anteriores) {
        FIndice.Acrescentar(int(FVisitas.size()), visita.Dia);
        FVisitas.append(visita);
    }
    FCarregadoDesde = desde;
}

// Reads the given days again and merges them into memory, telling whether anything differs. FDoDia
// is not recomputed here, so the caller runs Atualizar when this gives true.
bool TAgenda::Renovar(const QList<QDate> &dias)
{
    bool mudou = false;
    for (const QDate &dia : dias) {
        // Days before the loaded stretch are not in memory; Abranger reads them when they are
        // first needed.
        if (FCarregadoDesde.isValid() && dia < FCarregadoDesde)
            continue;
        const TVisitas lidas = FLeitor(dia, dia.addDays(1));
        QSet<qint32> chaves;
        for (const TVisita &lida : lidas) {
            chaves.insert(lida.ID);
            // Receber stands first in the expression so that it still runs once mudou is true.
            mudou = Receber(lida) || mudou;
        }
        // A stored row the day no longer has went to a day memory does not
        // hold: it leaves sight (a row without a day is never shown) until
        // that day is read with it.
        const TPosicoes doDia = FIndice.Posicoes(dia);
        // A copy, because Mover changes the index while the loop goes over this day's positions.
        const QList<int> posicoes(doDia.begin(), doDia.end());
        for (const int posicao : posicoes) {
            // A row with ID 0 has no stored key yet, so its absence from the rows read proves
            // nothing.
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

// Merges one stored row by its ID: appended if unknown, replaced if different, with true in both
// cases. An equal row gives false.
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
    // The index needs the old day to find the entry, so it moves before the row is overwritten.
    FIndice.Mover(indice, FVisitas[indice].Dia, lida.Dia);
    FVisitas[indice] = lida;
    return true;
}

// Loads first, so a failed read leaves the shown day as it was. FDoDia still describes the
// previous day until Atualizar runs.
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
    return AtendimentoEmAberto(visita) && visita.ID >= 1;
}

TProfissionais TAgenda::ProfissionaisAtivos() const
{
    TProfissionais ativos;
    for (const TProfissional &p : FProfissionais)
        if (p.Ativo && !p.Excluido)
            ativos.append(p);
    return ativos;
}

QList<qint32> TAgenda::ColunasDoDia() const
{
    QList<qint32> colunas;
    for (const TProfissional &p : ProfissionaisAtivos())
        colunas.append(p.ID);
    if (colunas.isEmpty())
        colunas.append(PrimeiroProfissional);
    return colunas;
}

TDisponibilidade TAgenda::DisponibilidadeDe(qint32 id) const
{
    const TProfissional *p = ProfissionalDe(FProfissionais, id);
    return p ? DisponibilidadeDoProfissional(FDisponibilidade, *p) : FDisponibilidade;
}

TVisita TAgenda::Proposta(int inicio, int limite, qint32 profissional) const
{
    TVisita visita;
    if (profissional == 0)
        profissional = ColunasDoDia().first();
    const TDisponibilidade d = DisponibilidadeDe(profissional);
    visita.IdProfissional = profissional;
    visita.TipoAtendimento = TipoSugerido(d);
    visita.Dia = FDia;
    visita.Inicio = inicio >= 0 ? inicio : d.Abertura;
    visita.Fim = std::min(visita.Inicio + d.Duracao, limite);
    return visita;
}

int TAgenda::Criar(const TVisita &visita, bool excecao)
{
    const TConferenciaHorario conferencia = Conferir(visita);
    if (!conferencia.Aceita(excecao))
        throw ErroRegraAgenda(conferencia.Recusa());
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

int TAgenda::CriarSerie(const TVisita &modelo, const TPedidoSerie &pedido)
{
    if (pedido.Escolhidas.isEmpty())
        throw ErroRegraAgenda(QStringLiteral("Escolha ao menos um atendimento da série."));
    QList<TOcorrencia> escolhidas = pedido.Escolhidas;
    SituarOcorrencias(
        escolhidas, FVisitas, [this](const QDate &dia) { return FIndice.Posicoes(dia); },
        DisponibilidadeDe(modelo.IdProfissional), {}, modelo, FMargens);
    for (const TOcorrencia &escolhida : std::as_const(escolhidas))
        RecusarOcorrencia(escolhida, pedido.Excecao, QStringLiteral("Nada foi agendado."));
    const int primeiro = int(FVisitas.size());
    TSerie serie = pedido.Serie;
    for (const TOcorrencia &ocorrencia : pedido.Escolhidas) {
        FAlteracoes.Marcar(FVisitas, FVisitas.size());
        TVisita visita = modelo;
        visita.ID = 0;
        visita.Versao = 0;
        visita.Autoria = {};
        visita.Estado = Agendado;
        visita.Dia = ocorrencia.Dia;
        visita.Inicio = ocorrencia.Inicio;
        visita.Fim = ocorrencia.Fim;
        visita.Serie = {0, ocorrencia.Numero, serie.Total};
        FVisitas.append(std::move(visita));
    }
    try {
        FGravadorSerie(FVisitas, FAlteracoes, serie);
    } catch (...) {
        FVisitas.resize(primeiro);
        FAlteracoes.Descartar(primeiro);
        throw;
    }
    for (int i = primeiro; i < FVisitas.size(); ++i)
        FIndice.Acrescentar(i, FVisitas[i].Dia);
    Seguir(primeiro);
    return primeiro;
}

QList<int> TAgenda::Abrangidas(int indice, TAbrangencia abrangencia) const
{
    const TVisita &visita = FVisitas[indice];
    if (abrangencia == abSomenteEste || visita.Serie.Serie == 0)
        return {indice};
    const QDate hoje = Relogio::Hoje();
    QList<int> abrangidas;
    for (int i = 0; i < FVisitas.size(); ++i) {
        const TVisita &outra = FVisitas[i];
        if (i == indice || (outra.Serie.Serie == visita.Serie.Serie && outra.Estado == Agendado && outra.Dia >= hoje &&
                            (abrangencia == abTodaSerie || outra.Serie.Ocorrencia > visita.Serie.Ocorrencia)))
            abrangidas.append(i);
    }
    std::sort(abrangidas.begin(), abrangidas.end(),
              [this](int a, int b) { return FVisitas[a].Serie.Ocorrencia < FVisitas[b].Serie.Ocorrencia; });
    return abrangidas;
}

TConferenciaHorario TAgenda::Conferir(const TVisita &proposta, int indice) const
{
    const std::span<const int> ignorar = indice >= 0 ? std::span<const int>(&indice, 1) : std::span<const int>();
    return ConferirHorario(FVisitas, FIndice.Posicoes(proposta.Dia), proposta, ignorar,
                           DisponibilidadeDe(proposta.IdProfissional), FMargens,
                           indice >= 0 ? &FVisitas[indice] : nullptr);
}

QList<TOcorrencia> TAgenda::ConferirMudanca(int indice, const TVisita &visita, TAbrangencia abrangencia) const
{
    QList<TOcorrencia> destinos;
    const QList<std::pair<int, TVisita>> novas = Destinos(indice, visita, Abrangidas(indice, abrangencia), destinos);
    QList<TOcorrencia> mudadas;
    for (qsizetype k = 0; k < destinos.size(); ++k)
        if (TomaNovoHorario(novas[k].second, &FVisitas[novas[k].first]))
            mudadas.append(destinos[k]);
    return mudadas;
}

void TAgenda::RecusarOcorrencia(const TOcorrencia &destino, bool excecao, const QString &nada) const
{
    if (OcorrenciaAgendavel(destino, FDisponibilidade, excecao))
        return;
    QString motivo = destino.Detalhe;
    if (destino.Situacao == soForaDoExpediente)
        motivo += FDisponibilidade.PermitirForaExpediente ? QStringLiteral(" Só pode ser salvo como exceção.")
                                                          : QStringLiteral(" Os parâmetros operacionais não permitem "
                                                                           "exceções.");
    throw ErroRegraAgenda(QStringLiteral("O %1º atendimento da série não pode ir para %2, das %3 às %4: %5 %6")
                              .arg(destino.Numero)
                              .arg(destino.Dia.toString(QStringLiteral("dd/MM/yyyy")), FormatarHora(destino.Inicio),
                                   FormatarHora(destino.Fim), motivo, nada));
}

QList<std::pair<int, TVisita>> TAgenda::Destinos(int indice, const TVisita &nova, const QList<int> &abrangidas,
                                                 QList<TOcorrencia> &destinos) const
{
    const TVisita &anterior = FVisitas[indice];
    const qint64 dias = anterior.Dia.daysTo(nova.Dia);
    // A new time is the time the user typed, so every occurrence takes it, even
    // one that had been moved on its own; an unchanged time keeps each one's.
    const bool novoHorario = nova.Inicio != anterior.Inicio || nova.Fim != anterior.Fim;
    QList<std::pair<int, TVisita>> novas;
    destinos.clear();
    for (const int i : abrangidas) {
        TVisita outra = FVisitas[i];
        if (i == indice) {
            outra = nova;
        } else {
            outra.Cliente = nova.Cliente;
            outra.Telefone = nova.Telefone;
            outra.Servico = nova.Servico;
            outra.IdProfissional = nova.IdProfissional;
            outra.Endereco = nova.Endereco;
            outra.TipoAtendimento = nova.TipoAtendimento;
            outra.Dia = outra.Dia.addDays(dias);
            if (novoHorario) {
                outra.Inicio = nova.Inicio;
                outra.Fim = nova.Fim;
            }
        }
        destinos.append({outra.Serie.Ocorrencia, outra.Dia, outra.Inicio, outra.Fim, soLivre, {}});
        novas.append({i, std::move(outra)});
    }
    // The rows that move keep no time of their own where they were.
    QList<int> movidas = abrangidas;
    std::sort(movidas.begin(), movidas.end());
    SituarOcorrencias(
        destinos, FVisitas, [this](const QDate &dia) { return FIndice.Posicoes(dia); },
        DisponibilidadeDe(nova.IdProfissional), movidas, nova, FMargens);
    return novas;
}

QList<std::pair<int, TVisita>> TAgenda::Acompanhar(int indice, const TVisita &nova, const QList<int> &abrangidas,
                                                   bool excecao) const
{
    QList<TOcorrencia> destinos;
    QList<std::pair<int, TVisita>> novas = Destinos(indice, nova, abrangidas, destinos);
    // Each row is checked where it lands, the one the user edited as well as
    // those carried along; one that keeps its day and time is not (it may
    // stand outside hours or margins changed since it was booked).
    if (novas.size() == 1) {
        const TConferenciaHorario c = Conferir(nova, indice);
        if (!c.Aceita(excecao))
            throw ErroRegraAgenda(c.Recusa());
        return novas;
    }
    for (qsizetype k = 0; k < destinos.size(); ++k)
        if (TomaNovoHorario(novas[k].second, &FVisitas[novas[k].first]))
            RecusarOcorrencia(destinos[k], excecao, QStringLiteral("Nada foi alterado."));
    return novas;
}

void TAgenda::Editar(int indice, const TVisita &visita, TAbrangencia abrangencia, bool excecao)
{
    // Editing keeps the day; moving to another day is a reschedule.
    TVisita editada = visita;
    editada.Dia = FVisitas[indice].Dia;
    Remarcar(indice, editada, abrangencia, excecao);
}

void TAgenda::Remarcar(int indice, const TVisita &visita, TAbrangencia abrangencia, bool excecao)
{
    SubstituirVarias(Acompanhar(indice, visita, Abrangidas(indice, abrangencia), excecao));
    Seguir(indice);
}

void TAgenda::Concluir(int indice, const TVisita &registro)
{
    TVisita concluida = registro;
    concluida.Estado = Concluido;
    Substituir(indice, concluida);
}

QString TAgenda::RecusaFalta(int indice) const
{
    const TVisita &visita = FVisitas[indice];
    if (QDateTime(visita.Dia, QTime(0, 0)).addSecs(qint64(visita.Inicio) * 60) <= Relogio::Agora())
        return {};
    return QStringLiteral("A falta só pode ser registrada a partir do horário do atendimento, %1 às %2.")
        .arg(visita.Dia.toString(QStringLiteral("dd/MM/yyyy")), FormatarHora(visita.Inicio));
}

void TAgenda::RegistrarFalta(int indice)
{
    if (const QString recusa = RecusaFalta(indice); !recusa.isEmpty())
        throw ErroRegraAgenda(recusa);
    TVisita falta = FVisitas[indice];
    falta.Estado = NaoCompareceu;
    Substituir(indice, falta);
}

// Days and times stay as they are, so Acompanhar's checks are not needed. One writer call covers
// all the cancelled appointments.
void TAgenda::Cancelar(int indice, const QString &motivo, TAbrangencia abrangencia)
{
    QList<std::pair<int, TVisita>> canceladas;
    for (const int i : Abrangidas(indice, abrangencia)) {
        TVisita cancelada = FVisitas[i];
        cancelada.Estado = Cancelado;
        cancelada.MotivoCancelamento = motivo;
        canceladas.append({i, std::move(cancelada)});
    }
    SubstituirVarias(std::move(canceladas));
    Seguir(indice);
}

void TAgenda::Gravar()
{
    FGravador(FVisitas, FAlteracoes);
}

// An unchanged value causes no write. Atualizar is used instead of Seguir so that the shown day
// does not jump to this appointment's.
void TAgenda::DefinirConfirmacao(int indice, TConfirmacao confirmacao)
{
    if (FVisitas[indice].Confirmacao == confirmacao)
        return;
    TVisita marcada = FVisitas[indice];
    marcada.Confirmacao = confirmacao;
    SubstituirVarias({{indice, std::move(marcada)}});
    Atualizar();
}

// Acts only while nothing was asked, so a reminder never replaces an answer already recorded.
void TAgenda::MarcarLembreteEnviado(int indice)
{
    if (FVisitas[indice].Confirmacao == cfNaoPerguntado)
        DefinirConfirmacao(indice, cfLembreteEnviado);
}

void TAgenda::Substituir(int indice, TVisita nova)
{
    SubstituirVarias({{indice, std::move(nova)}});
    Seguir(indice);
}

void TAgenda::SubstituirVarias(QList<std::pair<int, TVisita>> novas)
{
    QList<std::pair<int, TVisita>> anteriores;
    for (auto &[i, nova] : novas) {
        const TVisita &anterior = FVisitas[i];
        nova.ID = anterior.ID;
        nova.Versao = anterior.Versao;
        nova.Autoria = anterior.Autoria;
        nova.Serie = anterior.Serie;
        // What the client confirmed was a day and a time: moved elsewhere,
        // the appointment is not confirmed any more.
        if (nova.Confirmacao == anterior.Confirmacao && (nova.Dia != anterior.Dia || nova.Inicio != anterior.Inicio))
            nova.Confirmacao = cfNaoPerguntado;
        anteriores.append({i, anterior});
        FAlteracoes.Marcar(FVisitas, i);
        FVisitas[i] = nova;
    }
    try {
        FGravador(FVisitas, FAlteracoes);
    } catch (...) {
        for (const auto &[i, anterior] : anteriores)
            FVisitas[i] = anterior;
        throw;
    }
    for (const auto &[i, anterior] : anteriores)
        FIndice.Mover(i, anterior.Dia, FVisitas[i].Dia);
}

// Takes the day from the array, so it must run after the change is stored.
void TAgenda::Seguir(int indice)
{
    FDia = FVisitas[indice].Dia;
    Atualizar();
}
