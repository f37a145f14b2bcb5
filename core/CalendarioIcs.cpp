#include "CalendarioIcs.h"

#include "ArquivoAtomico.h"
#include "ErroAgenda.h"

#include <libical/ical.h>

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

icalcomponent *Evento(const TVisita &v, const TOpcoesCalendario &opcoes)
{
    icalcomponent *evento = icalcomponent_new_vevent();
    icalcomponent_add_property(evento, icalproperty_new_uid(UidAtendimento(v.ID).toUtf8().constData()));
    icalcomponent_add_property(
        evento, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(opcoes.GeradoEm.toSecsSinceEpoch(), 0,
                                                                       icaltimezone_get_utc_timezone())));
    // What happened, for a concluded appointment with its actual times.
    const bool real = v.Estado == Concluido && v.TemHorarioReal;
    icalcomponent_add_property(evento, ComFuso(icalproperty_new_dtstart(HoraLocal(v.Dia, real ? v.InicioReal : v.Inicio))));
    icalcomponent_add_property(evento, ComFuso(icalproperty_new_dtend(HoraLocal(v.Dia, real ? v.FimReal : v.Fim))));
    Texto(evento, icalproperty_new_summary, v.Servico.isEmpty() ? v.Cliente : v.Cliente + QStringLiteral(" - ") + v.Servico);
    const bool noEstabelecimento = v.TipoAtendimento == taEstabelecimento;
    Texto(evento, icalproperty_new_location,
          noEstabelecimento && !opcoes.EnderecoEstabelecimento.isEmpty() ? opcoes.EnderecoEstabelecimento
                                                                         : LocalAtendimento(v));
    if (v.Estado == Concluido)
        Texto(evento, icalproperty_new_description, v.Relato);
    icalcomponent_add_property(
        evento, icalproperty_new_status(v.Estado == Cancelado ? ICAL_STATUS_CANCELLED : ICAL_STATUS_CONFIRMED));
    return evento;
}

} // namespace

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
    for (const TVisita &v : visitas)
        icalcomponent_add_component(calendario.get(), Evento(v, opcoes));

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
