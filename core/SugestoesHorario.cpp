#include "SugestoesHorario.h"

#include <algorithm>

namespace {

constexpr int DuracaoMaxima = 1439;

constexpr int MinutosDoDia = 1440;

// Slots are looked for within the day only, whatever a damaged file holds for
// the opening hours or an appointment's times: the list stays bounded and the
// arithmetic below cannot overflow.
int NoDia(qint64 minutos)
{
    return int(std::clamp<qint64>(minutos, 0, MinutosDoDia));
}

int ArredondarHoraCheia(int minutos)
{
    // Ceiling to a multiple of 60 that also holds for negative values.
    const int resto = minutos % 60;
    return resto > 0 ? minutos + 60 - resto : minutos - resto;
}

// Appends the free slots of [de, ate). After a free slot the next candidate
// starts where it ended; after a conflict, where the blocking appointment ends.
// Either way the start moves forward, so the loop ends.
void ListarIntervalo(const TVisitas &visitas, TPosicoes doDia, int ignorar, const TDisponibilidade &d,
                     TVisita &candidato, int duracao, int de, int ate,
                     QList<THorarioLivre> &horarios)
{
    const auto alinhar = [&d](qint64 minutos) {
        const int noDia = NoDia(minutos);
        return d.HoraCheia ? ArredondarHoraCheia(noDia) : noDia;
    };
    ate = NoDia(ate);
    int inicio = alinhar(de);
    while (inicio + duracao <= ate) {
        candidato.Inicio = inicio;
        candidato.Fim = inicio + duracao;
        const int conflito = BuscarConflito(visitas, doDia, candidato, ignorar);
        if (conflito < 0)
            horarios.append({candidato.Inicio, candidato.Fim});
        inicio = alinhar(conflito < 0 ? candidato.Fim : visitas[conflito].Fim);
    }
}

} // namespace

QString THorarioLivre::Texto() const
{
    return FormatarHora(Inicio) + QStringLiteral(" - ") + FormatarHora(Fim);
}

TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar)
{
    TSugestoesHorario resultado;
    resultado.Legenda = d.HoraCheia ? QStringLiteral("Horários livres · inícios na hora cheia")
                                    : QStringLiteral("Horários livres · horários seguidos");

    bool numero = false;
    const int minutos = duracao.toInt(&numero);
    if (!numero || minutos < 1 || minutos > DuracaoMaxima) {
        resultado.Mensagem = QStringLiteral("Informe a duração de 1 a 1439 minutos.");
        return resultado;
    }
    if (!DiaUtil(d, dia)) {
        resultado.Mensagem = QStringLiteral("Sem expediente neste dia.");
        return resultado;
    }

    TVisita candidato;
    candidato.Dia = dia;
    if (d.Pausa) {
        ListarIntervalo(visitas, doDia, ignorar, d, candidato, minutos, d.Abertura, d.InicioPausa,
                        resultado.Horarios);
        // A damaged break that ends before it starts must not list the
        // minutes between its ends twice: the afternoon starts after the morning.
        ListarIntervalo(visitas, doDia, ignorar, d, candidato, minutos, std::max(d.FimPausa, d.InicioPausa), d.Fechamento,
                        resultado.Horarios);
    } else {
        ListarIntervalo(visitas, doDia, ignorar, d, candidato, minutos, d.Abertura, d.Fechamento,
                        resultado.Horarios);
    }
    if (resultado.Horarios.isEmpty())
        resultado.Mensagem = QStringLiteral("Nenhum horário livre para essa duração.");
    return resultado;
}

TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar)
{
    return ListarSugestoesHorario(visitas, PosicoesDoDia(visitas, dia), d, dia, duracao, ignorar);
}
