#include "SugestoesHorario.h"

#include <QVarLengthArray>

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

// The times of the day's appointments that take time, other than the one
// being edited, in array order: every candidate is checked against these, as
// BuscarConflito checks the day, without going back to the rows each time.
struct TOcupado {
    qint32 Inicio;
    qint32 Fim;
};
using TOcupados = QVarLengthArray<TOcupado, 32>;

TOcupados Ocupados(const TVisitas &visitas, TPosicoes doDia, const QDate &dia, int ignorar)
{
    TOcupados ocupados;
    for (const int i : doDia)
        if (i != ignorar && OcupaODia(visitas[i], dia))
            ocupados.append({visitas[i].Inicio, visitas[i].Fim});
    return ocupados;
}

// Appends the free slots of [de, ate). After a free slot the next candidate
// starts where it ended; after a conflict, where the blocking appointment (the
// first in array order) ends. Either way the start moves forward, so the loop ends.
void ListarIntervalo(const TOcupados &ocupados, const TDisponibilidade &d, int duracao, int de, int ate,
                     QList<THorarioLivre> &horarios)
{
    const auto alinhar = [&d](qint64 minutos) {
        const int noDia = NoDia(minutos);
        return d.HoraCheia ? ArredondarHoraCheia(noDia) : noDia;
    };
    ate = NoDia(ate);
    int inicio = alinhar(de);
    while (inicio + duracao <= ate) {
        const int fim = inicio + duracao;
        const auto conflito = std::find_if(ocupados.cbegin(), ocupados.cend(), [&](const TOcupado &o) {
            return HorariosSobrepostos(inicio, fim, o.Inicio, o.Fim);
        });
        if (conflito == ocupados.cend())
            horarios.append({inicio, fim});
        inicio = alinhar(conflito == ocupados.cend() ? fim : conflito->Fim);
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

    const TOcupados ocupados = Ocupados(visitas, doDia, dia, ignorar);
    // Room for a day of back-to-back slots, so that listing allocates once.
    resultado.Horarios.reserve(MinutosDoDia / minutos + 1);
    if (d.Pausa) {
        ListarIntervalo(ocupados, d, minutos, d.Abertura, d.InicioPausa, resultado.Horarios);
        // A damaged break that ends before it starts must not list the
        // minutes between its ends twice: the afternoon starts after the morning.
        ListarIntervalo(ocupados, d, minutos, std::max(d.FimPausa, d.InicioPausa), d.Fechamento, resultado.Horarios);
    } else {
        ListarIntervalo(ocupados, d, minutos, d.Abertura, d.Fechamento, resultado.Horarios);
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
