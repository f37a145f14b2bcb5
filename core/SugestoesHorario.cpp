#include "SugestoesHorario.h"

#include "Margens.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>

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
// being edited, sorted by start, so that one forward sweep finds every slot.
// With margins each is the range it denies to the new appointment's own time
// (FaixaOcupada), so the sweep lists exactly the starts the conflict rule accepts.
struct TOcupado {
    qint64 Inicio;
    qint64 Fim;
};
using TOcupados = QVarLengthArray<TOcupado, 32>;

TOcupados Ocupados(const TVisitas &visitas, TPosicoes doDia, const QDate &dia, int ignorar, const TMargens &m,
                   const QString &servico, TTipoAtendimento tipo)
{
    TOcupados ocupados;
    const bool nulas = m.Nulas();
    for (const int i : doDia) {
        if (i == ignorar || !OcupaODia(visitas[i], dia))
            continue;
        if (nulas) {
            ocupados.append({visitas[i].Inicio, visitas[i].Fim});
        } else {
            const TFaixa faixa = FaixaOcupada(visitas[i], m, servico, tipo);
            ocupados.append({faixa.Inicio, faixa.Fim});
        }
    }
    // A day holds a few dozen appointments at most: insertion sort beats the general one there.
    for (qsizetype i = 1; i < ocupados.size(); ++i) {
        const TOcupado atual = ocupados[i];
        qsizetype j = i;
        for (; j > 0 && ocupados[j - 1].Inicio > atual.Inicio; --j)
            ocupados[j] = ocupados[j - 1];
        ocupados[j] = atual;
    }
    return ocupados;
}

// Appends the free slots of [de, ate). The candidate [inicio, fim) is free
// unless one of the appointments starting before `fim` ends after `inicio`;
// those are a prefix of `ocupados` that only grows as the candidate moves on,
// so the latest end among them (`ocupadoAte`) answers it. When it is taken,
// every start up to that end is taken too (each overlaps the appointment
// ending there, whatever its start), so the next candidate starts there;
// after a free slot, where the slot ended. Either way the start moves forward,
// so the loop ends. The list is the same as trying every aligned start.
void ListarIntervalo(const TOcupados &ocupados, const TDisponibilidade &d, int duracao, int de, int ate,
                     QList<THorarioLivre> &horarios)
{
    const auto alinhar = [&d](qint64 minutos) {
        const int noDia = NoDia(minutos);
        return d.HoraCheia ? ArredondarHoraCheia(noDia) : noDia;
    };
    ate = NoDia(ate);
    qsizetype anteriores = 0; // how many appointments start before the candidate's end
    qint64 ocupadoAte = std::numeric_limits<qint64>::min();
    int inicio = alinhar(de);
    while (inicio + duracao <= ate) {
        const int fim = inicio + duracao;
        for (; anteriores < ocupados.size() && ocupados[anteriores].Inicio < fim; ++anteriores)
            ocupadoAte = std::max<qint64>(ocupadoAte, ocupados[anteriores].Fim);
        const bool livre = ocupadoAte <= inicio;
        if (livre)
            horarios.append({inicio, fim});
        inicio = alinhar(livre ? fim : ocupadoAte);
    }
}

// The duration text as QString::toInt reads it; plain digits, which is what
// the field holds, are read without its general machinery.
bool LerDuracao(const QString &texto, int &minutos)
{
    if (texto.isEmpty() || texto.size() > 4) {
        bool numero = false;
        minutos = texto.toInt(&numero);
        return numero;
    }
    int valor = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9') {
            bool numero = false;
            minutos = texto.toInt(&numero);
            return numero;
        }
        valor = valor * 10 + (c.unicode() - u'0');
    }
    minutos = valor;
    return true;
}

} // namespace

QString THorarioLivre::Texto() const
{
    return FormatarHora(Inicio) + QStringLiteral(" - ") + FormatarHora(Fim);
}

TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar)
{
    return ListarSugestoesHorario(visitas, doDia, d, dia, duracao, ignorar, TMargens(), QString(), taEstabelecimento);
}

TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar, const TMargens &m,
                                          const QString &servico, TTipoAtendimento tipo)
{
    TSugestoesHorario resultado;
    resultado.Legenda = d.HoraCheia ? QStringLiteral("Horários livres · inícios na hora cheia")
                                    : QStringLiteral("Horários livres · horários seguidos");

    int minutos = 0;
    if (!LerDuracao(duracao, minutos) || minutos < 1 || minutos > DuracaoMaxima) {
        resultado.Mensagem = QStringLiteral("Informe a duração de 1 a 1439 minutos.");
        return resultado;
    }
    if (!DiaUtil(d, dia)) {
        resultado.Mensagem = QStringLiteral("Sem expediente neste dia.");
        return resultado;
    }

    const TOcupados ocupados = Ocupados(visitas, doDia, dia, ignorar, m, servico, tipo);
    // Room for the working hours filled with back-to-back slots, so that
    // listing allocates once, and no more than that.
    resultado.Horarios.reserve(std::max(0, NoDia(d.Fechamento) - NoDia(d.Abertura)) / minutos + 1);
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
