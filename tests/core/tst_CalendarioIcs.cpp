#include "core/CalendarioIcs.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <libical/ical.h>

namespace {

// A name with every character the format must escape or fold with care.
const QString NomeDificil = QString::fromUtf8("Conceição, Maria; \"Zé\"\nda Silva \xF0\x9F\x90\xB6\xF0\x9F\x90\xB6"
                                              "\xF0\x9F\x90\xB6 e um sobrenome comprido para dobrar a linha");

TVisita Atendimento(qint32 id, TEstado estado)
{
    TVisita v;
    v.ID = id;
    v.Cliente = NomeDificil;
    v.Servico = QStringLiteral("Banho & tosa");
    v.Dia = QDate(2025, 3, 4);
    // Times are minutes from midnight: 540 is 09:00 and 585 is 09:45.
    v.Inicio = 9 * 60;
    v.Fim = 9 * 60 + 45;
    v.Estado = estado;
    return v;
}

// One appointment of each state: pending at a client's address, concluded at
// the premises with its actual times and report, cancelled.
TVisitas Exemplo()
{
    TVisita pendente = Atendimento(11, Agendado);
    pendente.TipoAtendimento = taVisitaExterna;
    pendente.Endereco = QStringLiteral("Rua das Flores, 10; fundos");

    TVisita concluido = Atendimento(12, Concluido);
    concluido.TipoAtendimento = taEstabelecimento;
    concluido.Relato = QStringLiteral("Tudo certo.\nVoltar em 30 dias, sem falta; ok?");
    // With this flag the actual times take the place of the booked ones: Esperado has 09:10 to
    // midnight for this appointment, not 09:00 to 09:45.
    concluido.TemHorarioReal = true;
    concluido.InicioReal = 9 * 60 + 10;
    concluido.FimReal = 23 * 60 + 59 + 1; // ends at midnight

    // The largest id a qint32 holds, which must reach the UID with all its digits.
    TVisita cancelado = Atendimento(2147483647, Cancelado);
    cancelado.TipoAtendimento = taEstabelecimento;
    // This report must not be exported: Esperado has an empty description for the cancelled
    // appointment, while the concluded one keeps its text.
    cancelado.Relato = QStringLiteral("não aparece");
    return {pendente, concluido, cancelado};
}

// A fixed stamp makes the DTSTAMP line predictable. The address is the one expected for
// appointments at the premises, which have none of their own in Exemplo.
const TOpcoesCalendario Opcoes{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC),
                               QStringLiteral("Av. Central, 100")};

// What a reader must find in each event, in the reader-neutral form both
// readers below produce.
QJsonArray Esperado()
{
    const QString resumo = NomeDificil + QStringLiteral(" - Banho & tosa");
    // Summary and zone are the same in all three events, so they are filled in here. The order of
    // the keys does not matter, since QJsonObject compares by key and value.
    auto evento = [&](const char *uid, const char *inicio, const char *fim, const QString &local,
                      const QString &descricao, const char *estado) {
        return QJsonObject{{"uid", uid},           {"summary", resumo},      {"location", local},
                           {"description", descricao}, {"status", estado},   {"start", inicio},
                           {"end", fim},           {"tzid", "America/Sao_Paulo"}};
    };
    // The second event ends at minute 1440 of 04/03, which must come out as 00:00 of 05/03 and not
    // as an hour 24.
    return {
        evento("atendimento-11@quadrivo", "2025-03-04T09:00:00", "2025-03-04T09:45:00",
               QStringLiteral("Rua das Flores, 10; fundos"), QString(), "CONFIRMED"),
        evento("atendimento-12@quadrivo", "2025-03-04T09:10:00", "2025-03-05T00:00:00",
               QStringLiteral("Av. Central, 100"), QStringLiteral("Tudo certo.\nVoltar em 30 dias, sem falta; ok?"),
               "CONFIRMED"),
        evento("atendimento-2147483647@quadrivo", "2025-03-04T09:00:00", "2025-03-04T09:45:00",
               QStringLiteral("Av. Central, 100"), QString(), "CANCELLED"),
    };
}

// Gives the value as written in the file, which suits STATUS, a keyword and not free text. libical
// returns a temporary buffer that it manages itself, and fromUtf8 copies it at once.
QString Texto(icalcomponent *evento, icalproperty_kind tipo)
{
    icalproperty *p = icalcomponent_get_first_property(evento, tipo);
    return p ? QString::fromUtf8(icalvalue_as_ical_string(icalproperty_get_value(p))) : QString();
}

// Gives the text with the escapes undone, so a comma, semicolon or line break compares with the
// original string. A missing property reads as an empty string, which makes an absent DESCRIPTION
// equal to an empty one.
QString TextoDecodificado(icalcomponent *evento, icalproperty_kind tipo)
{
    icalproperty *p = icalcomponent_get_first_property(evento, tipo);
    return p ? QString::fromUtf8(icalvalue_get_text(icalproperty_get_value(p))) : QString();
}

// Writes the wall clock without zone or offset, as in 2025-03-04T09:00:00. The same form is the
// key that matches rule dates with excluded and changed ones, so a change here affects both the
// comparison and the lookups.
QString Iso(const icaltimetype &t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)).toString(Qt::ISODate);
}

// Returns the time and hands back its TZID through the parameter; a time without one leaves it
// empty. The event must have the property asked for, as there is no check for a missing one.
QString Hora(icalcomponent *evento, icalproperty_kind tipo, QString &tzid)
{
    icalproperty *p = icalcomponent_get_first_property(evento, tipo);
    tzid = QString::fromUtf8(icalproperty_get_parameter_as_string(p, "TZID"));
    return Iso(icalvalue_get_datetime(icalproperty_get_value(p)));
}

// Takes the texts from the event but the times from the caller, so that one repeating event can
// yield a record for each date of its rule.
QJsonObject Registro(icalcomponent *e, const QString &inicio, const QString &fim, const QString &tzid)
{
    return QJsonObject{{"uid", TextoDecodificado(e, ICAL_UID_PROPERTY)},
                       {"summary", TextoDecodificado(e, ICAL_SUMMARY_PROPERTY)},
                       {"location", TextoDecodificado(e, ICAL_LOCATION_PROPERTY)},
                       {"description", TextoDecodificado(e, ICAL_DESCRIPTION_PROPERTY)},
                       {"status", Texto(e, ICAL_STATUS_PROPERTY)},
                       {"start", inicio},
                       {"end", fim},
                       {"tzid", tzid}};
}

// The event at its own times; `erro` when its start and end are in different zones.
QJsonObject Registro(icalcomponent *e, QString &erro)
{
    QString tzInicio, tzFim;
    const QString inicio = Hora(e, ICAL_DTSTART_PROPERTY, tzInicio);
    const QString fim = Hora(e, ICAL_DTEND_PROPERTY, tzFim);
    if (tzInicio != tzFim)
        erro = QStringLiteral("fusos diferentes");
    // The record has a single zone field, filled from the start, which is why a different zone at
    // the end has to be reported through `erro`.
    return Registro(e, inicio, fim, tzInicio);
}

// Every occurrence, in the file's order: a repeating event's rule expanded
// by the library, its excluded dates left out and its changed occurrences
// (RECURRENCE-ID) in their place.
QJsonArray LerComLibical(const QByteArray &ics, QString &erro)
{
    // The parsed tree belongs to this function until icalcomponent_free below. The component
    // pointers kept in `alteradas` point into it and must not be used after that.
    icalcomponent *calendario = icalparser_parse_string(ics.constData());
    if (!calendario) {
        erro = QStringLiteral("não leu o arquivo");
        return {};
    }
    // Filled in a pass of its own before the rules are expanded, so a changed occurrence is found
    // wherever it stands in the file.
    QHash<QString, icalcomponent *> alteradas; // by UID and the rule's date-time they replace
    for (icalcomponent *e = icalcomponent_get_first_component(calendario, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendario, ICAL_VEVENT_COMPONENT))
        if (icalproperty *p = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            alteradas.insert(TextoDecodificado(e, ICAL_UID_PROPERTY) + u' ' + Iso(icalproperty_get_recurrenceid(p)), e);
    QJsonArray eventos;
    for (icalcomponent *e = icalcomponent_get_first_component(calendario, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendario, ICAL_VEVENT_COMPONENT)) {
        // The parser marks what it could not read with X-LIC-ERROR properties.
        if (icalcomponent_count_errors(e) > 0)
            erro = QString::fromUtf8(icalcomponent_as_ical_string(e));
        // Changed occurrences are not added here; they enter the array when the expansion reaches
        // the date they replace. That keeps the output in the order of the rule.
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            continue;
        // For a repeating event this record is not appended; it supplies the UID and the zone used
        // in the expansion below.
        const QJsonObject evento = Registro(e, erro);
        icalproperty *regra = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
        if (!regra) {
            eventos.append(evento);
            continue;
        }
        const icaltimetype inicio =
            icalproperty_get_dtstart(icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY));
        // The rule yields starts alone, so the length of the first occurrence gives the ends of
        // the others. From 23:00 to 00:00 is one hour, and a start on 02/03 at 23:00 then ends on
        // 03/03 at 00:00.
        const icaldurationtype duracao =
            icaltime_subtract(icalproperty_get_dtend(icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY)), inicio);
        QSet<QString> excluidas;
        // libical keeps the cursor of this loop inside the component, so the body must not look up
        // another property of `e`.
        for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY))
            excluidas.insert(Iso(icalproperty_get_exdate(p)));
        icalrecur_iterator *datas = icalrecur_iterator_new(icalproperty_get_rrule(regra), inicio);
        int n = 0;
        // The limit stops a rule that has no end. Excluded dates count towards it too, because
        // `continue` still runs the increment.
        for (icaltimetype t = icalrecur_iterator_next(datas); !icaltime_is_null_time(t) && n < 1000;
             t = icalrecur_iterator_next(datas), ++n) {
            if (excluidas.contains(Iso(t)))
                continue;
            // take() removes the entry, so whatever is left in the hash afterwards matched no date
            // of its rule. When the key is absent it returns a null pointer and the occurrence is
            // built from the rule.
            if (icalcomponent *alterada = alteradas.take(evento["uid"].toString() + u' ' + Iso(t)))
                eventos.append(Registro(alterada, erro));
            else
                eventos.append(Registro(e, Iso(t), Iso(icaltime_add(t, duracao)), evento["tzid"].toString()));
        }
        icalrecur_iterator_free(datas);
    }
    // A leftover means that a RECURRENCE-ID names a date the rule does not produce, or one that
    // was also excluded. A later problem overwrites an earlier one in `erro`, so the caller sees
    // the last.
    if (!alteradas.isEmpty())
        erro = QStringLiteral("ocorrência alterada fora da regra: ") + alteradas.keys().join(u',');
    // The events name their zone by TZID, and the file has to carry the definition that the name
    // refers to.
    if (!icalcomponent_get_first_component(calendario, ICAL_VTIMEZONE_COMPONENT))
        erro = QStringLiteral("sem VTIMEZONE");
    icalcomponent_free(calendario);
    return eventos;
}

// A second, independent reader: the Python icalendar package, which also
// resolves the times through the file's own zone definition, with the rules
// expanded by dateutil, as LerComLibical does.
const char *LeitorPython = R"(
import itertools, json, sys
from dateutil.rrule import rrulestr
from icalendar import Calendar
cal = Calendar.from_ical(open(sys.argv[1], 'rb').read())
assert any(c.name == 'VTIMEZONE' and str(c['TZID']) == 'America/Sao_Paulo' for c in cal.walk())
def registro(e, ini, fim):
    assert ini.utcoffset().total_seconds() == -3 * 3600, ini.utcoffset()
    return {'uid': str(e['UID']), 'summary': str(e['SUMMARY']), 'location': str(e.get('LOCATION', '')),
            'description': str(e.get('DESCRIPTION', '')), 'status': str(e['STATUS']),
            'start': ini.replace(tzinfo=None).isoformat(), 'end': fim.replace(tzinfo=None).isoformat(),
            'tzid': e['DTSTART'].params['TZID']}
eventos = cal.walk('VEVENT')
alteradas = {(str(e['UID']), e.decoded('RECURRENCE-ID')): e for e in eventos if 'RECURRENCE-ID' in e}
out = []
for e in eventos:
    if 'RECURRENCE-ID' in e:
        continue
    ini, fim = e.decoded('DTSTART'), e.decoded('DTEND')
    if 'RRULE' not in e:
        out.append(registro(e, ini, fim))
        continue
    ex = e.get('EXDATE', [])
    excluidas = {d.dt for x in (ex if isinstance(ex, list) else [ex]) for d in x.dts}
    for t in itertools.islice(rrulestr(e['RRULE'].to_ical().decode(), dtstart=ini), 1000):
        if t in excluidas:
            continue
        a = alteradas.pop((str(e['UID']), t), None)
        out.append(registro(a, a.decoded('DTSTART'), a.decoded('DTEND')) if a else registro(e, t, t + (fim - ini)))
assert not alteradas, alteradas
print(json.dumps(out))
)";

// Reads the calendar `ics` with LeitorPython.
void LerComPython(const QByteArray &ics, QJsonArray &lido)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("agenda.ics"));
    QFile saida(arquivo);
    QVERIFY(saida.open(QIODevice::WriteOnly) && saida.write(ics) == ics.size());
    saida.close();

    // The system's interpreter, where the distribution installs the package.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(LeitorPython), arquivo});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    lido = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Writes the file of `visitas` and reads it back with LeitorPython.
void LerComPython(const TVisitas &visitas, const TOpcoesCalendario &opcoes, QJsonArray &lido)
{
    LerComPython(CalendarioIcs(visitas, opcoes), lido);
}

// Ocorrencias writes this key out in the UID "serie-7@quadrivo", so the two change together. The
// keys 8 and 9, derived from it, stand for other series.
constexpr qint32 ChaveSerie = 7;
// Weekdays are numbered from Monday as 1 and combined as bits, so 2 and 4 are Tuesday and
// Thursday, and 7 below is Sunday.
constexpr TDiasSemana TercaEQuinta = DiaNoConjunto(2) | DiaNoConjunto(4);
constexpr TDiasSemana SegundaEDomingo = DiaNoConjunto(1) | DiaNoConjunto(7);

// The rule ends either by count or by date: the rows pass `vezes` with a null `ate`, or 0 with a
// last day.
TSerie Serie(TFrequencia frequencia, int intervalo, TDiasSemana dias, int vezes, QDate ate, QDate inicio,
             int horaInicio, int horaFim)
{
    TSerie serie{ChaveSerie, {frequencia, intervalo, dias, vezes, ate}, inicio, horaInicio, horaFim, 0};
    // The total comes from expanding the rule, so it is also right for a series that ends by date.
    // It has to be set after the rule and the start, which the expansion reads.
    serie.Total = int(DatasDaSerie(serie.Regra, inicio).Datas.size());
    return serie;
}

// The book's occurrences of `serie` at the series' time, but for `movida`, a
// day later and an hour earlier, and `cancelada`, without `pulada`; and
// first an appointment of a series the export is not given, that goes on
// its own.
TVisitas Livro(const TSerie &serie, int pulada, int movida, int cancelada)
{
    TVisita outra;
    outra.ID = 500;
    outra.Cliente = QStringLiteral("Bia");
    outra.Dia = serie.Inicio;
    outra.Inicio = 8 * 60;
    outra.Fim = 8 * 60 + 30;
    outra.Endereco = QStringLiteral("Rua B, 2");
    // Occurrence 1 of 3 in series 8, which the options do not list. Ocorrencias therefore expects
    // it under the UID of the appointment itself.
    outra.Serie = {ChaveSerie + 1, 1, 3};
    TVisitas livro{outra};
    const QList<QDate> datas = DatasDaSerie(serie.Regra, serie.Inicio).Datas;
    // Occurrences are numbered from 1, so a 0 in `pulada`, `movida` or `cancelada` matches none of
    // them.
    for (int n = 1; n <= datas.size(); ++n) {
        if (n == pulada)
            continue;
        TVisita v;
        v.ID = 100 + n;
        v.Cliente = QStringLiteral("Ana Lima");
        v.Servico = QStringLiteral("Pilates");
        v.TipoAtendimento = taEstabelecimento;
        v.Dia = datas[n - 1];
        v.Inicio = serie.HoraInicio;
        v.Fim = serie.HoraFim;
        // The number is the place in the rule and does not close up after a gap: with the 3rd
        // skipped, the next one is still the 4th. A moved occurrence keeps its number as well.
        v.Serie = {serie.ID, n, serie.Total};
        // Both ends move by the same hour, so the length stays. The 4th of the first row goes from
        // 31/12 at 09:00 to 01/01 at 08:00.
        if (n == movida) {
            v.Dia = v.Dia.addDays(1);
            v.Inicio -= 60;
            v.Fim -= 60;
        }
        if (n == cancelada)
            v.Estado = Cancelado;
        livro.append(v);
    }
    return livro;
}

// Every appointment of the book at its own day and time, as the readers give them.
QJsonArray Ocorrencias(const TVisitas &livro)
{
    auto hora = [](const QDate &dia, int minutos) {
        // Adding seconds to midnight, instead of building a QTime from the minutes, lets 1440 roll
        // over: 24/02 plus 1440 minutes is 25/02 at 00:00.
        return QDateTime(dia, QTime(0, 0)).addSecs(minutos * 60).toString(Qt::ISODate);
    };
    QJsonArray ocorrencias;
    for (const TVisita &v : livro) {
        // A moved or cancelled occurrence still belongs to the series here, since its separate
        // event carries the UID of the series and differs by RECURRENCE-ID.
        const bool daSerie = v.Serie.Serie == ChaveSerie;
        ocorrencias.append(QJsonObject{
            {"uid", daSerie ? QStringLiteral("serie-7@quadrivo") : UidAtendimento(v.ID)},
            {"summary", daSerie ? QStringLiteral("Ana Lima - Pilates") : v.Cliente},
            {"location", daSerie ? Opcoes.EnderecoEstabelecimento : v.Endereco},
            {"description", QString()},
            {"status", v.Estado == Cancelado ? "CANCELLED" : "CONFIRMED"},
            {"start", hora(v.Dia, v.Inicio)},
            {"end", hora(v.Dia, v.Fim)},
            {"tzid", "America/Sao_Paulo"}});
    }
    return ocorrencias;
}

} // namespace

// Lets a TSerie travel in a test data column. The macro has to stay at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(TSerie)

class tst_CalendarioIcs : public QObject {
    Q_OBJECT

private slots:
    void linhasDoFormato();
    void libicalLe();
    void pythonLe();
    void profissionalNaDescricao_data();
    void profissionalNaDescricao();
    void mesmoArquivoEmQualquerFuso();
    void serieLidaComoOLivro_data();
    void serieLidaComoOLivro();
    void ocorrenciaSozinhaAtualizaASerie();
};

void tst_CalendarioIcs::linhasDoFormato()
{
    const QByteArray ics = CalendarioIcs(Exemplo(), Opcoes);
    QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));
    // Splitting at the line feed leaves the carriage return on each piece, so the limit below is
    // 76: 75 octets and the '\r'. The last piece is empty, as the text ends with a line break.
    for (const QByteArray &linha : ics.split('\n')) {
        QVERIFY2(linha.isEmpty() || linha.endsWith('\r'), linha.constData());
        // Folded at 75 octets, never inside a UTF-8 sequence.
        QVERIFY2(linha.size() <= 76, linha.constData());
        // A sequence cut by a fold would decode to replacement characters and encode back to other
        // bytes, so equality shows that the line holds whole characters.
        QVERIFY2(QString::fromUtf8(linha).toUtf8() == linha, linha.constData());
    }
    QVERIFY(ics.contains("DTSTAMP:20250301T120000Z\r\n"));
    QCOMPARE(ics.count("BEGIN:VEVENT"), 3);
}

void tst_CalendarioIcs::libicalLe()
{
    QString erro;
    const QJsonArray lido = LerComLibical(CalendarioIcs(Exemplo(), Opcoes), erro);
    // Checked before the arrays, so that a reading problem is shown by its own message and not as
    // a difference in the data.
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(lido, Esperado());
}

// With more than one active professional the description opens with who
// serves the event, above a concluded one's report; both readers agree.
void tst_CalendarioIcs::profissionalNaDescricao_data()
{
    QTest::addColumn<bool>("segundoAtivo");
    QTest::addColumn<QStringList>("descricoes");
    QTest::newRow("um ativo: como antes")
        << false << QStringList{"", "Tudo certo.\nVoltar em 30 dias, sem falta; ok?", ""};
    QTest::newRow("dois ativos")
        << true
        << QStringList{"Profissional: Bia; \"Ramos\"",
                       "Profissional: Salão\nTudo certo.\nVoltar em 30 dias, sem falta; ok?",
                       "Profissional: Bia; \"Ramos\""};
}

void tst_CalendarioIcs::profissionalNaDescricao()
{
    QFETCH(bool, segundoAtivo);
    QFETCH(QStringList, descricoes);
    TProfissional primeiro;
    primeiro.ID = 1;
    primeiro.Nome = QStringLiteral("Salão");
    primeiro.Ativo = true;
    TProfissional bia = primeiro;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia; \"Ramos\"");
    bia.Ativo = segundoAtivo;
    TVisitas visitas = Exemplo();
    visitas[0].IdProfissional = 2;
    visitas[2].IdProfissional = 2;
    TOpcoesCalendario opcoes = Opcoes;
    opcoes.Profissionais = {primeiro, bia};
    const QByteArray ics = CalendarioIcs(visitas, opcoes);

    QString erro;
    const QJsonArray libical = LerComLibical(ics, erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QJsonArray python;
    LerComPython(ics, python);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(python, libical);
    QStringList lidas;
    for (const QJsonValue &evento : libical)
        lidas << evento[QStringLiteral("description")].toString();
    QCOMPARE(lidas, descricoes);
}

void tst_CalendarioIcs::pythonLe()
{
    QJsonArray lido;
    LerComPython(Exemplo(), Opcoes, lido);
    // Without this return the test would go on to compare an array that the failed helper never
    // filled.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lido, Esperado());
}

// The machine's zone changes nothing: the times are the zone's wall clock as
// stored, and the stamp, taken from the local clock as the program takes it,
// is the same instant in UTC. Also past the 32-bit end of 2038 and on a 29/02.
void tst_CalendarioIcs::mesmoArquivoEmQualquerFuso()
{
    TVisitas visitas = Exemplo();
    visitas[0].Dia = QDate(2038, 1, 19);
    visitas[0].Inicio = 3 * 60 + 14;
    // This appointment has actual times and ends at minute 1440, so on the leap day its end must
    // fall on 01/03.
    visitas[1].Dia = QDate(2028, 2, 29);
    // 03:14:08 is second 2147483648 of the epoch, the first that a signed 32-bit counter cannot
    // hold.
    const qint64 instante = QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8), Qt::UTC).toSecsSinceEpoch();
    const QByteArray antes = qgetenv("TZ");
    auto restaurar = qScopeGuard([&] {
        qputenv("TZ", antes);
        tzset();
    });

    QByteArray primeiro;
    for (const char *fuso : {"UTC", "America/Sao_Paulo", "Asia/Tokyo"}) {
        qputenv("TZ", fuso);
        // Makes the C library read TZ again; without it the new value might not take effect.
        tzset();
        // The QDateTime is built inside the loop because fromSecsSinceEpoch gives local time, and
        // it has to be the local time of the zone just set. In Tokyo the same instant reads
        // 12:14:08, yet the stamp must stay 031408Z.
        const QByteArray ics = CalendarioIcs(visitas, {QDateTime::fromSecsSinceEpoch(instante), QString()});
        // The output under the first zone becomes the reference for the other two.
        if (primeiro.isEmpty())
            primeiro = ics;
        QVERIFY2(ics == primeiro, fuso);
    }
    QVERIFY(primeiro.contains("DTSTAMP:20380119T031408Z\r\n"));
    QVERIFY(primeiro.contains("DTSTART;TZID=America/Sao_Paulo:20380119T031400\r\n"));
    QVERIFY(primeiro.contains("DTSTART;TZID=America/Sao_Paulo:20280229T091000\r\n"));
    QVERIFY(primeiro.contains("DTEND;TZID=America/Sao_Paulo:20280301T000000\r\n"));
}

void tst_CalendarioIcs::serieLidaComoOLivro_data()
{
    QTest::addColumn<TSerie>("serie");
    // This column and the two after it hold occurrence numbers counted from 1, with 0 for none.
    QTest::addColumn<int>("pulada");
    QTest::addColumn<int>("movida");
    QTest::addColumn<int>("cancelada");

    // 22/12/2026 to 07/01/2027; the 4th, on 31/12, moves to 01/01.
    QTest::newRow("terças e quintas, virada do mês e do ano, uma pulada e uma movida")
        << Serie(frSemanal, 1, TercaEQuinta, 6, {}, QDate(2026, 12, 22), 9 * 60, 9 * 60 + 45) << 3 << 4 << 0;
    // 03, 11, 17, 25 and 31/01/2027: the weeks start on Monday, not on Sunday.
    QTest::newRow("a cada 2 semanas, segunda e domingo, uma cancelada")
        << Serie(frSemanal, 2, SegundaEDomingo, 5, {}, QDate(2027, 1, 3), 14 * 60, 15 * 60) << 0 << 0 << 2;
    // The dates are 24/02, 27/02, 02/03, 05/03 and 08/03, as 11/03 would pass the limit. The 2nd
    // moves to 28/02, from 22:00 to 23:00.
    QTest::newRow("a cada 3 dias até um dia, terminando à meia-noite")
        << Serie(frDiaria, 3, 0, 0, QDate(2027, 3, 9), QDate(2027, 2, 24), 23 * 60, 24 * 60) << 0 << 2 << 0;
    // 31/01, 31/03, 31/05, 31/07 and 31/08/2027, without the first.
    QTest::newRow("todo mês no dia 31, meses sem ele de fora, a primeira pulada")
        << Serie(frMensal, 1, 0, 5, {}, QDate(2027, 1, 31), 9 * 60, 10 * 60) << 1 << 0 << 4;
}

// Each reader expands the one repeating event of the series back into the
// book's occurrences, and the events of their own are only those of the
// occurrences changed since.
void tst_CalendarioIcs::serieLidaComoOLivro()
{
    QFETCH(TSerie, serie);
    QFETCH(int, pulada);
    QFETCH(int, movida);
    QFETCH(int, cancelada);
    const TVisitas livro = Livro(serie, pulada, movida, cancelada);
    TOpcoesCalendario opcoes = Opcoes;
    // A series in the options with no appointment in the book. It must produce no event, which the
    // count below confirms.
    TSerie semOcorrencias = serie;
    semOcorrencias.ID = ChaveSerie + 2;
    opcoes.Series = {semOcorrencias, serie};
    const QJsonArray esperado = Ocorrencias(livro);

    const QByteArray ics = CalendarioIcs(livro, opcoes);
    // The two fixed events are the appointment of the other series and the repeating event itself.
    // A moved or cancelled occurrence adds one, a skipped one adds none. The sum takes them as
    // separate events, so a row should not move and cancel the same occurrence.
    QCOMPARE(ics.count("BEGIN:VEVENT"), 2 + (movida > 0) + (cancelada > 0));
    QString erro;
    const QJsonArray libical = LerComLibical(ics, erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(libical, esperado);
    QJsonArray python;
    LerComPython(livro, opcoes, python);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(python, esperado);
}

// The series went to a calendar whole; then its 3rd occurrence moved and was
// exported alone: its file names the series' UID and the date it replaces,
// so the calendar holding both files shows the series with that occurrence
// moved, and no second event.
void tst_CalendarioIcs::ocorrenciaSozinhaAtualizaASerie()
{
    const TSerie serie = Serie(frSemanal, 1, TercaEQuinta, 6, {}, QDate(2026, 12, 22), 9 * 60, 9 * 60 + 45);
    const TVisitas antes = Livro(serie, 0, 0, 0);
    const TVisitas depois = Livro(serie, 0, 3, 0);
    TOpcoesCalendario inteira = Opcoes;
    inteira.Series = {serie};
    TOpcoesCalendario sozinha = Opcoes;
    sozinha.SeriesDasOcorrencias = {serie};
    const TVisita movida = depois[3]; // Bia's first, then the occurrences in order
    QCOMPARE(movida.Serie.Ocorrencia, 3);

    const QByteArray daOcorrencia = CalendarioIcs({movida}, sozinha);
    QCOMPARE(daOcorrencia.count("BEGIN:VEVENT"), 1);
    QVERIFY(daOcorrencia.contains("UID:serie-7@quadrivo\r\n"));
    QVERIFY(daOcorrencia.contains("RECURRENCE-ID;TZID=America/Sao_Paulo:20261229T090000\r\n"));
    // Without its series the occurrence still goes, as an event of its own.
    QVERIFY(CalendarioIcs({movida}, Opcoes).contains("UID:" + UidAtendimento(movida.ID).toUtf8() + "\r\n"));

    // Both files in one calendar, as a calendar program merges what it imports.
    QByteArray juntos = CalendarioIcs(antes, inteira);
    const qsizetype inicio = daOcorrencia.indexOf("BEGIN:VEVENT");
    const qsizetype fim = daOcorrencia.indexOf("END:VEVENT") + qsizetype(strlen("END:VEVENT\r\n"));
    juntos.insert(juntos.lastIndexOf("END:VCALENDAR"), daOcorrencia.mid(inicio, fim - inicio));
    QString erro;
    const QJsonArray libical = LerComLibical(juntos, erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(libical, Ocorrencias(depois));
    QJsonArray python;
    LerComPython(juntos, python);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(python, Ocorrencias(depois));
}

QTEST_APPLESS_MAIN(tst_CalendarioIcs)
#include "tst_CalendarioIcs.moc"
