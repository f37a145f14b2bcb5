#include "core/CalendarioIcs.h"

#include "core/ArquivoAtomico.h"
#include "core/ErroAgenda.h"
#include "core/FiltroProfissional.h"

#include <libical/ical.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

constexpr const char *Fuso = "America/Sao_Paulo";

struct TLiberaComponente {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using TComponente = std::unique_ptr<icalcomponent, TLiberaComponente>;

// A wall-clock time of the zone: the TZID parameter names the zone, the
// value itself carries none.
icaltimetype HoraLocal(const QDate &dia, int minutos)
{
    const QDate d = dia.addDays(minutos / 1440);
    icaltimetype t = icaltime_null_time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = minutos % 1440 / 60;
    t.minute = minutos % 60;
    t.is_date = 0;
    return t;
}

icalproperty *ComFuso(icalproperty *p)
{
    icalproperty_add_parameter(p, icalparameter_new_tzid(Fuso));
    return p;
}

void Texto(icalcomponent *evento, icalproperty *(*nova)(const char *), const QString &valor)
{
    if (!valor.isEmpty())
        icalcomponent_add_property(evento, nova(valor.toUtf8().constData()));
}

// The zone's definition from the system's time-zone data, under its plain
// name (the library's own names carry a prefix).
TComponente DefinicaoFuso()
{
    icaltimezone *zona = icaltimezone_get_builtin_timezone(Fuso);
    icalcomponent *definicao = zona ? icaltimezone_get_component(zona) : nullptr;
    if (!definicao)
        throw ErroAgenda(QStringLiteral("Os dados do fuso horário %1 não estão disponíveis neste computador.")
                             .arg(QLatin1StringView(Fuso)));
    TComponente copia(icalcomponent_new_clone(definicao));
    icalproperty *tzid = icalcomponent_get_first_property(copia.get(), ICAL_TZID_PROPERTY);
    icalproperty_set_tzid(tzid, Fuso);
    return copia;
}

// What an event says besides its times.
struct TConteudo {
    QString Resumo;
    QString Local;
    QString Descricao;
    icalproperty_status Estado = ICAL_STATUS_CONFIRMED;

    bool operator==(const TConteudo &) const = default;
};

struct THorario {
    QDate Dia;
    int Inicio = 0;
    int Fim = 0;

    bool operator==(const THorario &) const = default;
};

// Who serves it, when the book has several professionals, over the report of a concluded one.
QString Descricao(const TVisita &v, const TOpcoesCalendario &opcoes)
{
    QStringList linhas;
    if (VariosProfissionaisAtivos(opcoes.Profissionais))
        if (const QString nome = NomeDoProfissional(opcoes.Profissionais, v.IdProfissional); !nome.isEmpty())
            linhas << QStringLiteral("Profissional: ") + nome;
    if (v.Estado == Concluido && !v.Relato.isEmpty())
        linhas << v.Relato;
    return linhas.join(u'\n');
}

TConteudo Conteudo(const TVisita &v, const TOpcoesCalendario &opcoes)
{
    const bool noEstabelecimento = v.TipoAtendimento == taEstabelecimento;
    return {v.Servico.isEmpty() ? v.Cliente : v.Cliente + QStringLiteral(" - ") + v.Servico,
            noEstabelecimento && !opcoes.EnderecoEstabelecimento.isEmpty() ? opcoes.EnderecoEstabelecimento
                                                                           : LocalAtendimento(v),
            Descricao(v, opcoes), v.Estado == Cancelado ? ICAL_STATUS_CANCELLED : ICAL_STATUS_CONFIRMED};
}

// What happened, for a concluded appointment with its actual times.
THorario Horario(const TVisita &v)
{
    const bool real = v.Estado == Concluido && v.TemHorarioReal;
    return {v.Dia, real ? v.InicioReal : v.Inicio, real ? v.FimReal : v.Fim};
}

icalcomponent *Evento(const QString &uid, const THorario &horario, const TConteudo &conteudo,
                      const TOpcoesCalendario &opcoes)
{
    icalcomponent *evento = icalcomponent_new_vevent();
    icalcomponent_add_property(evento, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(
        evento, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(opcoes.GeradoEm.toSecsSinceEpoch(), 0,
                                                                       icaltimezone_get_utc_timezone())));
    icalcomponent_add_property(evento, ComFuso(icalproperty_new_dtstart(HoraLocal(horario.Dia, horario.Inicio))));
    icalcomponent_add_property(evento, ComFuso(icalproperty_new_dtend(HoraLocal(horario.Dia, horario.Fim))));
    Texto(evento, icalproperty_new_summary, conteudo.Resumo);
    Texto(evento, icalproperty_new_location, conteudo.Local);
    Texto(evento, icalproperty_new_description, conteudo.Descricao);
    icalcomponent_add_property(evento, icalproperty_new_status(conteudo.Estado));
    return evento;
}

icalcomponent *Evento(const TVisita &v, const TOpcoesCalendario &opcoes)
{
    return Evento(UidAtendimento(v.ID), Horario(v), Conteudo(v, opcoes), opcoes);
}

// The exported occurrences of one series, at their number among the dates
// of its rule (null where none was exported).
struct TSerieExportada {
    const TSerie *Serie = nullptr;
    QList<QDate> Datas;
    QList<const TVisita *> Ocorrencias;
};
using TSeriesExportadas = QHash<qint32, TSerieExportada>;

TSeriesExportadas SeriesExportadas(const TVisitas &visitas, const QList<TSerie> &series)
{
    QHash<qint32, const TSerie *> porChave;
    for (const TSerie &s : series)
        porChave.insert(s.ID, &s);
    TSeriesExportadas exportadas;
    for (const TVisita &v : visitas) {
        const TSerie *serie = v.Serie.Serie ? porChave.value(v.Serie.Serie) : nullptr;
        if (!serie)
            continue;
        auto e = exportadas.find(serie->ID);
        if (e == exportadas.end()) {
            const QList<QDate> datas = DatasDaSerie(serie->Regra, serie->Inicio).Datas;
            e = exportadas.insert(serie->ID, {serie, datas, QList<const TVisita *>(datas.size(), nullptr)});
        }
        // A number the rule's dates do not reach, or one already taken, only
        // a damaged file holds: that appointment goes on its own.
        const int n = v.Serie.Ocorrencia;
        if (n >= 1 && n <= e->Datas.size() && !e->Ocorrencias[n - 1])
            e->Ocorrencias[n - 1] = &v;
    }
    return exportadas;
}

// The series the appointment goes in, null when it goes on its own.
const TSerieExportada *SerieDe(const TVisita &v, const TSeriesExportadas &series)
{
    const auto e = series.constFind(v.Serie.Serie);
    const int n = v.Serie.Ocorrencia;
    return e != series.cend() && n >= 1 && n <= e->Ocorrencias.size() && e->Ocorrencias[n - 1] == &v ? &*e : nullptr;
}

// What most occurrences say, the earliest's on a tie, so that as few as
// possible need an event of their own.
TConteudo ConteudoDaSerie(const TSerieExportada &serie, const TOpcoesCalendario &opcoes)
{
    QList<TConteudo> conteudos;
    QList<int> vezes;
    for (const TVisita *v : serie.Ocorrencias) {
        if (!v)
            continue;
        const TConteudo c = Conteudo(*v, opcoes);
        const qsizetype i = conteudos.indexOf(c);
        if (i >= 0) {
            ++vezes[i];
        } else {
            conteudos.append(c);
            vezes.append(1);
        }
    }
    return conteudos[std::max_element(vezes.cbegin(), vezes.cend()) - vezes.cbegin()];
}

// The rule as the format says it, counting the dates rather than stating the
// last day. The weekdays are those the dates fall on: a chosen weekday the
// dates never reach changes nothing within the count.
icalrecurrencetype Repeticao(const TRegraRepeticao &regra, const QList<QDate> &datas)
{
    icalrecurrencetype r;
    icalrecurrencetype_clear(&r);
    r.interval = short(regra.Intervalo);
    r.count = int(datas.size());
    // Weeks run Monday to Sunday, as the series counts them: the format's
    // default, so the library leaves it unwritten.
    r.week_start = ICAL_MONDAY_WEEKDAY;
    switch (regra.Frequencia) {
    case frDiaria:
        r.freq = ICAL_DAILY_RECURRENCE;
        break;
    case frMensal:
        // A month without the day has no occurrence, as in the series.
        r.freq = ICAL_MONTHLY_RECURRENCE;
        r.by_month_day[0] = short(datas.first().day());
        r.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    case frSemanal: {
        r.freq = ICAL_WEEKLY_RECURRENCE;
        int n = 0;
        for (int diaSemana = 1; diaSemana <= 7; ++diaSemana)
            if (std::any_of(datas.cbegin(), datas.cend(), [&](const QDate &d) { return d.dayOfWeek() == diaSemana; }))
                r.by_day[n++] = short(diaSemana % 7 + ICAL_SUNDAY_WEEKDAY); // the library's week starts on Sunday
        r.by_day[n] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    }
    }
    return r;
}

// One repeating event at the series' time from its first date, the rule's
// dates without an appointment left out, and an event of its own, under the
// same UID, for each occurrence that no longer matches its date, time or what
// the others say.
QString UidSerie(const TSerie &serie)
{
    return QStringLiteral("serie-%1@quadrivo").arg(serie.ID);
}

void EscreverSerie(icalcomponent *calendario, const TSerieExportada &serie, const TOpcoesCalendario &opcoes)
{
    const TSerie &s = *serie.Serie;
    const QString uid = UidSerie(s);
    const TConteudo conteudo = ConteudoDaSerie(serie, opcoes);
    icalcomponent *mestre = Evento(uid, {serie.Datas.first(), s.HoraInicio, s.HoraFim}, conteudo, opcoes);
    icalcomponent_add_property(mestre, icalproperty_new_rrule(Repeticao(s.Regra, serie.Datas)));
    QList<icalcomponent *> alteradas;
    for (qsizetype i = 0; i < serie.Datas.size(); ++i) {
        const icaltimetype data = HoraLocal(serie.Datas[i], s.HoraInicio);
        const TVisita *v = serie.Ocorrencias[i];
        if (!v) {
            icalcomponent_add_property(mestre, ComFuso(icalproperty_new_exdate(data)));
            continue;
        }
        const THorario horario = Horario(*v);
        const TConteudo seu = Conteudo(*v, opcoes);
        if (horario == THorario{serie.Datas[i], s.HoraInicio, s.HoraFim} && seu == conteudo)
            continue;
        icalcomponent *alterada = Evento(uid, horario, seu, opcoes);
        icalcomponent_add_property(alterada, ComFuso(icalproperty_new_recurrenceid(data)));
        alteradas.append(alterada);
    }
    icalcomponent_add_component(calendario, mestre);
    for (icalcomponent *alterada : alteradas)
        icalcomponent_add_component(calendario, alterada);
}

// An appointment going alone: as the occurrence of its series when the
// series is known and the rule's dates reach its number, otherwise as an
// event of its own.
icalcomponent *EventoAvulso(const TVisita &v, const TOpcoesCalendario &opcoes)
{
    const auto serie = std::find_if(opcoes.SeriesDasOcorrencias.cbegin(), opcoes.SeriesDasOcorrencias.cend(),
                                    [&](const TSerie &s) { return v.Serie.Serie != 0 && s.ID == v.Serie.Serie; });
    if (serie == opcoes.SeriesDasOcorrencias.cend())
        return Evento(v, opcoes);
    const QList<QDate> datas = DatasDaSerie(serie->Regra, serie->Inicio).Datas;
    const int n = v.Serie.Ocorrencia;
    if (n < 1 || n > datas.size())
        return Evento(v, opcoes);
    icalcomponent *evento = Evento(UidSerie(*serie), Horario(v), Conteudo(v, opcoes), opcoes);
    icalcomponent_add_property(evento, ComFuso(icalproperty_new_recurrenceid(HoraLocal(datas[n - 1], serie->HoraInicio))));
    return evento;
}

} // namespace

TCalendarioComSeries ComSeriesInteiras(const TVisitas &listados, const TVisitas &livro, const QList<TSerie> &series)
{
    QSet<qint32> chaves, listadas;
    for (const TVisita &visita : listados) {
        listadas.insert(visita.ID);
        if (visita.Serie.Serie != 0)
            chaves.insert(visita.Serie.Serie);
    }
    TCalendarioComSeries calendario{listados, {}};
    for (const TSerie &serie : series)
        if (chaves.contains(serie.ID))
            calendario.Series.append(serie);
    for (const TVisita &visita : livro)
        if (visita.Serie.Serie != 0 && chaves.contains(visita.Serie.Serie) && !listadas.contains(visita.ID))
            calendario.Visitas.append(visita);
    return calendario;
}

QString UidAtendimento(qint32 id)
{
    return QStringLiteral("atendimento-%1@quadrivo").arg(id);
}

QByteArray CalendarioIcs(const TVisitas &visitas, const TOpcoesCalendario &opcoes)
{
    TComponente calendario(icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                               icalproperty_new_prodid("-//Quadrivo//Agenda//PT-BR"),
                                               icalproperty_new_calscale("GREGORIAN"), nullptr));
    icalcomponent_add_component(calendario.get(), DefinicaoFuso().release());
    const TSeriesExportadas series = SeriesExportadas(visitas, opcoes.Series);
    QSet<qint32> escritas;
    for (const TVisita &v : visitas) {
        const TSerieExportada *serie = SerieDe(v, series);
        if (!serie) {
            icalcomponent_add_component(calendario.get(), EventoAvulso(v, opcoes));
        } else if (!escritas.contains(serie->Serie->ID)) {
            escritas.insert(serie->Serie->ID);
            EscreverSerie(calendario.get(), *serie, opcoes);
        }
    }

    char *texto = icalcomponent_as_ical_string_r(calendario.get());
    QByteArray ics(texto);
    icalmemory_free_buffer(texto);
    // The library writes bare line feeds; the format asks for CRLF.
    if (!ics.contains("\r\n"))
        ics.replace("\n", "\r\n");
    return ics;
}

void GravarCalendarioIcs(const QString &arquivo, const TVisitas &visitas, const TOpcoesCalendario &opcoes)
{
    GravarArquivoAtomico(arquivo, CalendarioIcs(visitas, opcoes), QStringLiteral("o arquivo de calendário"));
}
