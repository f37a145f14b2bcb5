#include "core/SugestoesHorario.h"

#include "core/Margens.h"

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
                   const QString &servico, TTipoAtendimento tipo, qint32 profissional)
{
    TOcupados ocupados(doDia.size());
    TOcupado *const primeiro = ocupados.data();
    TOcupado *ultimo = primeiro;
    const bool nulas = m.Nulas();
    for (const int i : doDia) {
        const TVisita &v = visitas[i];
        if (i == ignorar || !OcupaODia(v, dia) || v.IdProfissional != profissional)
            continue;
        TOcupado atual{v.Inicio, v.Fim};
        if (!nulas) {
            const TFaixa faixa = FaixaOcupada(v, m, servico, tipo);
            atual = {faixa.Inicio, faixa.Fim};
        }
        // Sorted as they are read: a day holds a few dozen appointments at
        // most, mostly stored in order, where insertion beats a general sort.
        TOcupado *j = ultimo++;
        for (; j != primeiro && (j - 1)->Inicio > atual.Inicio; --j)
            *j = *(j - 1);
        *j = atual;
    }
    ocupados.resize(ultimo - primeiro);
    return ocupados;
}

// How many slots of `duracao` fit in [de, ate) at the most, whatever is booked.
int CabemNoIntervalo(int de, int ate, int duracao)
{
    return std::max(0, NoDia(ate) - NoDia(de)) / duracao;
}

// Writes the free slots of [de, ate) from `saida` on and returns where they
// end; each starts where the last one ended or later, so there are no more
// than CabemNoIntervalo of them. The candidate [inicio, fim) is free unless
// one of the appointments starting before `fim` ends after `inicio`. The
// sweep takes the appointments in order of start: while the candidate ends
// by the next one's start, only those already passed can be in its way, and
// the latest end among them (`ocupadoAte`) is behind it, so it is free. Once
// it reaches past that start, the appointment joins the passed ones; if it
// now ends after the candidate's start, every start up to that end is taken
// too (each overlaps it, whatever its own start), so the next candidate
// starts there; after a free slot, where the slot ended. The list is the same
// as trying every aligned start.
THorarioLivre *ListarIntervalo(const TOcupados &ocupados, bool horaCheia, int duracao, int de, int ate,
                               THorarioLivre *saida)
{
    const auto alinhar = [horaCheia](qint64 minutos) {
        const int noDia = NoDia(minutos);
        return horaCheia ? ArredondarHoraCheia(noDia) : noDia;
    };
    ate = NoDia(ate);
    qint64 ocupadoAte = std::numeric_limits<qint64>::min();
    int inicio = alinhar(de);
    for (const TOcupado *proximo = ocupados.begin();; ++proximo) {
        const qint64 livreAte = proximo != ocupados.end() ? std::min<qint64>(proximo->Inicio, ate) : ate;
        while (inicio + duracao <= livreAte) {
            *saida++ = {inicio, inicio + duracao};
            inicio = horaCheia ? alinhar(inicio + duracao) : inicio + duracao;
        }
        if (proximo == ocupados.end() || inicio + duracao > ate)
            return saida;
        ocupadoAte = std::max(ocupadoAte, proximo->Fim);
        if (ocupadoAte > inicio)
            inicio = alinhar(ocupadoAte);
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
    return ListarSugestoesHorario(visitas, doDia, d, dia, duracao, ignorar, TMargens(), QString(), taEstabelecimento,
                                  PrimeiroProfissional);
}

TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar, const TMargens &m,
                                          const QString &servico, TTipoAtendimento tipo, qint32 profissional)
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

    const TOcupados ocupados = Ocupados(visitas, doDia, dia, ignorar, m, servico, tipo, profissional);
    // A damaged break that ends before it starts must not list the minutes
    // between its ends twice: the afternoon starts after the morning.
    const int fimManha = d.Pausa ? d.InicioPausa : d.Fechamento;
    const int inicioTarde = std::max(d.FimPausa, d.InicioPausa);
    // Slots never overlap and each lies within its interval, so this is room
    // for them all (the sweep writes without checking it): sized once,
    // written in place, cut to what was written.
    resultado.Horarios.resize(CabemNoIntervalo(d.Abertura, fimManha, minutos)
                              + (d.Pausa ? CabemNoIntervalo(inicioTarde, d.Fechamento, minutos) : 0));
    THorarioLivre *saida =
        ListarIntervalo(ocupados, d.HoraCheia, minutos, d.Abertura, fimManha, resultado.Horarios.data());
    if (d.Pausa)
        saida = ListarIntervalo(ocupados, d.HoraCheia, minutos, inicioTarde, d.Fechamento, saida);
    resultado.Horarios.resize(saida - resultado.Horarios.data());
    if (resultado.Horarios.isEmpty())
        resultado.Mensagem = QStringLiteral("Nenhum horário livre para essa duração.");
    return resultado;
}

TSugestoesHorario ListarSugestoesHorario(const TVisitas &visitas, const TDisponibilidade &d,
                                          const QDate &dia, const QString &duracao, int ignorar)
{
    return ListarSugestoesHorario(visitas, PosicoesDoDia(visitas, dia), d, dia, duracao, ignorar);
}
