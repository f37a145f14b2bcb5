/*
 * Gives each occurrence of a series its situation and the sentence that explains it, through one
 * shared routine, Situar. ConferirSerie builds the list from the model's time and the days given;
 * SituarOcorrencias judges occurrences at times already set, also against each other;
 * MoverParaHorarioLivre changes one occurrence's time and judges it anew. OcorrenciaAgendavel then
 * reads the stored situation, so an occurrence has to be situated before it is asked.
 */
#include "ConferenciaSerie.h"

#include "FeriadosNacionais.h"
#include "SugestoesHorario.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The occurrence as the appointment it would become.
TVisita Proposta(const TOcorrencia &ocorrencia, const TVisita &modelo)
{
    // Only the day and time come from the occurrence; client, service and place stay the model's,
    // for the conflict test and its message.
    TVisita proposta = modelo;
    proposta.Dia = ocorrencia.Dia;
    proposta.Inicio = ocorrencia.Inicio;
    proposta.Fim = ocorrencia.Fim;
    return proposta;
}

std::span<const int> Ignorando(const int &ignorar)
{
    // The span points at the caller's own int, hence the reference parameter: that int must
    // outlive the span.
    return ignorar >= 0 ? std::span<const int>(&ignorar, 1) : std::span<const int>();
}

void Situar(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
            std::span<const int> ignorar, const TVisita &modelo, const TMargens &m)
{
    const TVisita proposta = Proposta(ocorrencia, modelo);
    // The first match wins, so the order ranks the situations: a conflict can never be booked, a
    // holiday only warns. An overlap on a holiday is reported as a conflict.
    const int conflito = BuscarConflito(visitas, doDia(ocorrencia.Dia), proposta, ignorar, m);
    if (conflito >= 0) {
        ocorrencia.Situacao = soConflito;
        ocorrencia.Detalhe = MensagemConflito(proposta, visitas[conflito], m);
    } else if (!HorarioNoExpediente(d, ocorrencia.Inicio, ocorrencia.Fim, ocorrencia.Dia)) {
        ocorrencia.Situacao = soForaDoExpediente;
        ocorrencia.Detalhe = ExplicarForaExpediente(d, ocorrencia.Dia, ocorrencia.Inicio, ocorrencia.Fim).Motivo;
    } else if (const QString feriado = AvisoFeriado(ocorrencia.Dia); !feriado.isEmpty()) {
        ocorrencia.Situacao = soFeriado;
        ocorrencia.Detalhe = feriado;
    } else {
        ocorrencia.Situacao = soLivre;
        // An occurrence may be judged more than once, so the sentence of an earlier result has to
        // go.
        ocorrencia.Detalhe.clear();
    }
}

} // namespace

QList<TOcorrencia> ConferirSerie(const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
                                 const TVisita &modelo, const QList<QDate> &dias, int ignorar, const TMargens &m)
{
    QList<TOcorrencia> ocorrencias;
    ocorrencias.reserve(dias.size());
    for (const QDate &dia : dias) {
        TOcorrencia ocorrencia;
        // Taken before the append, so the first occurrence gets 1.
        ocorrencia.Numero = int(ocorrencias.size()) + 1;
        ocorrencia.Dia = dia;
        ocorrencia.Inicio = modelo.Inicio;
        ocorrencia.Fim = modelo.Fim;
        Situar(ocorrencia, visitas, doDia, d, Ignorando(ignorar), modelo, m);
        ocorrencias.append(std::move(ocorrencia));
    }
    return ocorrencias;
}

void SituarOcorrencias(QList<TOcorrencia> &ocorrencias, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                       const TDisponibilidade &d, std::span<const int> movidas, const TVisita &modelo,
                       const TMargens &m)
{
    for (qsizetype k = 0; k < ocorrencias.size(); ++k) {
        TOcorrencia &ocorrencia = ocorrencias[k];
        Situar(ocorrencia, visitas, doDia, d, movidas, modelo, m);
        // A conflict with the book keeps its own message.
        if (ocorrencia.Situacao == soConflito)
            continue;
        // Only earlier occurrences are compared, so of two that overlap the first keeps its
        // situation and the later one is marked.
        for (qsizetype j = 0; j < k; ++j) {
            const TOcorrencia &outra = ocorrencias[j];
            if (outra.Dia == ocorrencia.Dia
                && HorariosSobrepostos(ocorrencia.Inicio, ocorrencia.Fim, outra.Inicio, outra.Fim)) {
                ocorrencia.Situacao = soConflito;
                ocorrencia.Detalhe = MensagemConflito(modelo.Cliente, outra.Inicio, outra.Fim);
                break;
            }
        }
    }
}

bool OcorrenciaAgendavel(const TOcorrencia &ocorrencia, const TDisponibilidade &d)
{
    switch (ocorrencia.Situacao) {
    case soLivre:
    case soFeriado:
        return true;
    case soForaDoExpediente:
        return d.PermitirForaExpediente;
    case soConflito:
        break;
    }
    // A value outside the enum also ends here and is refused.
    return false;
}

bool MoverParaHorarioLivre(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                           const TDisponibilidade &d, const TVisita &modelo, const TMargens &m, int ignorar)
{
    // The length is kept and passed as text: 540 to 600 asks for slots of "60".
    const int duracao = ocorrencia.Fim - ocorrencia.Inicio;
    const TSugestoesHorario livres =
        ListarSugestoesHorario(visitas, doDia(ocorrencia.Dia), d, ocorrencia.Dia, QString::number(duracao), ignorar,
                               m, modelo.Servico, modelo.TipoAtendimento);
    const THorarioLivre *melhor = nullptr;
    // The strict comparison keeps the first listed slot on a tie: for a start of 600, with 570
    // listed before 630, 570 stays.
    for (const THorarioLivre &horario : livres.Horarios)
        if (!melhor || std::abs(horario.Inicio - ocorrencia.Inicio) < std::abs(melhor->Inicio - ocorrencia.Inicio))
            melhor = &horario;
    if (!melhor)
        return false;
    ocorrencia.Inicio = melhor->Inicio;
    ocorrencia.Fim = melhor->Fim;
    // The new time is judged like any other and may still be a holiday, so true means moved, not
    // free of warnings.
    Situar(ocorrencia, visitas, doDia, d, Ignorando(ignorar), modelo, m);
    return true;
}
