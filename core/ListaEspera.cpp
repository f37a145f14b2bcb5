#include "core/ListaEspera.h"

#include "core/RegraAgendamento.h"

#include <QHash>

#include <algorithm>
#include <optional>

const QString TextoPeriodoEspera[3] = {QStringLiteral("Qualquer"), QStringLiteral("Manhã"),
                                       QStringLiteral("Tarde")};

namespace {

// A client who asks for the morning means the time they arrive: a slot
// belongs to the part of the day it starts in.
bool NoPeriodo(const TDisponibilidade &d, TPeriodoEspera periodo, const THorarioLivre &horario)
{
    switch (periodo) {
    case peManha:
        return horario.Inicio < InicioDaTarde(d);
    case peTarde:
        return horario.Inicio >= InicioDaTarde(d);
    default:
        return true;
    }
}

// The entry's service starting at `inicio` of `dia`, where an offer books it,
// when it fits there by the editor's rules; nothing otherwise.
std::optional<THorarioLivre> CabeEm(const TEntradaEspera &entrada, int inicio, const TVisitas &visitas,
                                    TPosicoes doDia, const TDisponibilidade &d, const QDate &dia,
                                    qint32 profissional, const TMargens &m)
{
    TVisita proposta;
    proposta.IdProfissional = profissional;
    proposta.Dia = dia;
    proposta.Inicio = inicio;
    proposta.Fim = inicio + entrada.Duracao;
    proposta.Servico = entrada.Servico;
    proposta.TipoAtendimento = TipoSugerido(d);
    const THorarioLivre horario{proposta.Inicio, proposta.Fim};
    // An offer is never an exception: only a time the booking rule takes as it is.
    if (!NoPeriodo(d, entrada.Periodo, horario) || !ConferirHorario(visitas, doDia, proposta, {}, d, m).Livre())
        return std::nullopt;
    return horario;
}

// `alvo`: a start to offer first where the entry fits it (a freed start);
// -1 for none. Otherwise an entry takes the first listed slot that serves.
template <typename TServe>
QList<TEncaixeEspera> Encaixar(const TListaEspera &lista, const TVisitas &visitas, TPosicoes doDia,
                               const TDisponibilidade &d, const QDate &dia, qint32 profissional, const TMargens &m,
                               int alvo, TServe serve)
{
    // Entries of the same service and duration share one listing of the day.
    QHash<std::pair<QString, qint32>, THorariosLivres> porDuracao;
    QList<TEncaixeEspera> encaixes;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const TEntradaEspera &entrada = lista[i];
        if (!EsperaQuerODia(entrada, dia) || (entrada.IdProfissional != 0 && entrada.IdProfissional != profissional))
            continue;
        // The listed slots chain from the day's opening, so the freed start
        // itself may not be among them; where it fits, the day need not be listed.
        if (const auto noAlvo = alvo >= 0 ? CabeEm(entrada, alvo, visitas, doDia, d, dia, profissional, m) : std::nullopt) {
            encaixes.append({i, *noAlvo});
            continue;
        }
        const std::pair<QString, qint32> chave{entrada.Servico, entrada.Duracao};
        auto livres = porDuracao.constFind(chave);
        if (livres == porDuracao.cend())
            livres = porDuracao.insert(chave, ListarSugestoesHorario(visitas, doDia, d, dia,
                                                                     QString::number(entrada.Duracao), -1, m,
                                                                     entrada.Servico, TipoSugerido(d), profissional)
                                                  .Horarios);
        for (const THorarioLivre &horario : *livres)
            if (NoPeriodo(d, entrada.Periodo, horario) && serve(horario)) {
                encaixes.append({i, horario});
                break;
            }
    }
    // Equal entry times keep the list's order, which is the keys' order as read.
    std::stable_sort(encaixes.begin(), encaixes.end(), [&lista](const TEncaixeEspera &a, const TEncaixeEspera &b) {
        return lista[a.Entrada].Criada < lista[b.Entrada].Criada;
    });
    return encaixes;
}

} // namespace

int InicioDaTarde(const TDisponibilidade &d)
{
    return d.Pausa ? d.InicioPausa : 720;
}

bool EsperaQuerODia(const TEntradaEspera &entrada, const QDate &dia)
{
    return dia.isValid() && ContemDia(entrada.Dias, dia.dayOfWeek()) && (entrada.De.isNull() || dia >= entrada.De)
           && (entrada.Ate.isNull() || dia <= entrada.Ate);
}

QList<TEncaixeEspera> EsperasNoDia(const TListaEspera &lista, const TVisitas &visitas, TPosicoes doDia,
                                   const TDisponibilidade &d, const QDate &dia, qint32 profissional,
                                   const TMargens &m)
{
    return Encaixar(lista, visitas, doDia, d, dia, profissional, m, -1, [](const THorarioLivre &) { return true; });
}

QList<TEncaixeEspera> EsperasNoHorarioLiberado(const TListaEspera &lista, const TVisitas &visitas,
                                               const TDisponibilidade &d, const QDate &dia, int inicio, int fim,
                                               qint32 profissional, const TMargens &m)
{
    const QList<int> doDia = PosicoesDoDia(visitas, dia);
    return Encaixar(lista, visitas, doDia, d, dia, profissional, m, inicio, [inicio, fim](const THorarioLivre &h) {
        return HorariosSobrepostos(h.Inicio, h.Fim, inicio, fim);
    });
}

QList<qsizetype> EsperasAtendidas(const TListaEspera &lista, const TVisita &visita)
{
    QList<qsizetype> atendidas;
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].Cliente.compare(visita.Cliente, Qt::CaseInsensitive) == 0
            && lista[i].Telefone.compare(visita.Telefone, Qt::CaseInsensitive) == 0
            && lista[i].Servico.compare(visita.Servico, Qt::CaseInsensitive) == 0)
            atendidas.append(i);
    return atendidas;
}

QString ModeloOfertaPadrao()
{
    return QStringLiteral("Olá, {cliente}! Abriu um horário para {servico} em {dia}, às {hora}. Quer agendar?");
}

bool DuracaoEsperaValida(const TEntradaEspera &entrada)
{
    return entrada.Duracao >= 1 && entrada.Duracao <= MaximoDuracaoEspera;
}

bool PrazoEsperaValido(const TEntradaEspera &entrada)
{
    return entrada.De.isNull() || entrada.Ate.isNull() || entrada.De <= entrada.Ate;
}
