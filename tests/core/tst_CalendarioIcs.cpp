#include "CalendarioIcs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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
    concluido.TemHorarioReal = true;
    concluido.InicioReal = 9 * 60 + 10;
    concluido.FimReal = 23 * 60 + 59 + 1; // ends at midnight

    TVisita cancelado = Atendimento(2147483647, Cancelado);
    cancelado.TipoAtendimento = taEstabelecimento;
    cancelado.Relato = QStringLiteral("não aparece");
    return {pendente, concluido, cancelado};
}

const TOpcoesCalendario Opcoes{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC),
                               QStringLiteral("Av. Central, 100")};

// What a reader must find in each event, in the reader-neutral form both
// readers below produce.
QJsonArray Esperado()
{
    const QString resumo = NomeDificil + QStringLiteral(" - Banho & tosa");
    auto evento = [&](const char *uid, const char *inicio, const char *fim, const QString &local,
                      const QString &descricao, const char *estado) {
        return QJsonObject{{"uid", uid},           {"summary", resumo},      {"location", local},
                           {"description", descricao}, {"status", estado},   {"start", inicio},
                           {"end", fim},           {"tzid", "America/Sao_Paulo"}};
    };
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

QString Texto(icalcomponent *evento, icalproperty_kind tipo)
{
    icalproperty *p = icalcomponent_get_first_property(evento, tipo);
    return p ? QString::fromUtf8(icalvalue_as_ical_string(icalproperty_get_value(p))) : QString();
}

QString TextoDecodificado(icalcomponent *evento, icalproperty_kind tipo)
{
    icalproperty *p = icalcomponent_get_first_property(evento, tipo);
    return p ? QString::fromUtf8(icalvalue_get_text(icalproperty_get_value(p))) : QString();
}

QString Hora(icalcomponent *evento, icalproperty_kind tipo, QString &tzid)
{
    icalproperty *p = icalcomponent_get_first_property(evento, tipo);
    tzid = QString::fromUtf8(icalproperty_get_parameter_as_string(p, "TZID"));
    const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)).toString(Qt::ISODate);
}

QJsonArray LerComLibical(const QByteArray &ics, QString &erro)
{
    icalcomponent *calendario = icalparser_parse_string(ics.constData());
    if (!calendario) {
        erro = QStringLiteral("não leu o arquivo");
        return {};
    }
    QJsonArray eventos;
    for (icalcomponent *e = icalcomponent_get_first_component(calendario, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendario, ICAL_VEVENT_COMPONENT)) {
        // The parser marks what it could not read with X-LIC-ERROR properties.
        if (icalcomponent_count_errors(e) > 0)
            erro = QString::fromUtf8(icalcomponent_as_ical_string(e));
        QString tzInicio, tzFim;
        const QString inicio = Hora(e, ICAL_DTSTART_PROPERTY, tzInicio);
        const QString fim = Hora(e, ICAL_DTEND_PROPERTY, tzFim);
        if (tzInicio != tzFim)
            erro = QStringLiteral("fusos diferentes");
        eventos.append(QJsonObject{{"uid", TextoDecodificado(e, ICAL_UID_PROPERTY)},
                                   {"summary", TextoDecodificado(e, ICAL_SUMMARY_PROPERTY)},
                                   {"location", TextoDecodificado(e, ICAL_LOCATION_PROPERTY)},
                                   {"description", TextoDecodificado(e, ICAL_DESCRIPTION_PROPERTY)},
                                   {"status", Texto(e, ICAL_STATUS_PROPERTY)},
                                   {"start", inicio},
                                   {"end", fim},
                                   {"tzid", tzInicio}});
    }
    if (!icalcomponent_get_first_component(calendario, ICAL_VTIMEZONE_COMPONENT))
        erro = QStringLiteral("sem VTIMEZONE");
    icalcomponent_free(calendario);
    return eventos;
}

// A second, independent reader: the Python icalendar package, which also
// resolves the times through the file's own zone definition.
const char *LeitorPython = R"(
import json, sys
from icalendar import Calendar
cal = Calendar.from_ical(open(sys.argv[1], 'rb').read())
assert any(c.name == 'VTIMEZONE' and str(c['TZID']) == 'America/Sao_Paulo' for c in cal.walk())
out = []
for e in cal.walk('VEVENT'):
    ini, fim = e.decoded('DTSTART'), e.decoded('DTEND')
    assert ini.utcoffset().total_seconds() == -3 * 3600, ini.utcoffset()
    out.append({'uid': str(e['UID']), 'summary': str(e['SUMMARY']), 'location': str(e.get('LOCATION', '')),
                'description': str(e.get('DESCRIPTION', '')), 'status': str(e['STATUS']),
                'start': ini.replace(tzinfo=None).isoformat(), 'end': fim.replace(tzinfo=None).isoformat(),
                'tzid': e['DTSTART'].params['TZID']})
print(json.dumps(out))
)";

} // namespace

class tst_CalendarioIcs : public QObject {
    Q_OBJECT

private slots:
    void linhasDoFormato();
    void libicalLe();
    void pythonLe();
    void mesmoArquivoEmQualquerFuso();
};

void tst_CalendarioIcs::linhasDoFormato()
{
    const QByteArray ics = CalendarioIcs(Exemplo(), Opcoes);
    QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));
    for (const QByteArray &linha : ics.split('\n')) {
        QVERIFY2(linha.isEmpty() || linha.endsWith('\r'), linha.constData());
        // Folded at 75 octets, never inside a UTF-8 sequence.
        QVERIFY2(linha.size() <= 76, linha.constData());
        QVERIFY2(QString::fromUtf8(linha).toUtf8() == linha, linha.constData());
    }
    QVERIFY(ics.contains("DTSTAMP:20250301T120000Z\r\n"));
    QCOMPARE(ics.count("BEGIN:VEVENT"), 3);
}

void tst_CalendarioIcs::libicalLe()
{
    QString erro;
    const QJsonArray lido = LerComLibical(CalendarioIcs(Exemplo(), Opcoes), erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(lido, Esperado());
}

void tst_CalendarioIcs::pythonLe()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("agenda.ics"));
    GravarCalendarioIcs(arquivo, Exemplo(), Opcoes);

    // The system's interpreter, where the distribution installs the package.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(LeitorPython), arquivo});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonArray lido = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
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
    visitas[1].Dia = QDate(2028, 2, 29);
    const qint64 instante = QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8), Qt::UTC).toSecsSinceEpoch();
    const QByteArray antes = qgetenv("TZ");
    auto restaurar = qScopeGuard([&] {
        qputenv("TZ", antes);
        tzset();
    });

    QByteArray primeiro;
    for (const char *fuso : {"UTC", "America/Sao_Paulo", "Asia/Tokyo"}) {
        qputenv("TZ", fuso);
        tzset();
        const QByteArray ics = CalendarioIcs(visitas, {QDateTime::fromSecsSinceEpoch(instante), QString()});
        if (primeiro.isEmpty())
            primeiro = ics;
        QVERIFY2(ics == primeiro, fuso);
    }
    QVERIFY(primeiro.contains("DTSTAMP:20380119T031408Z\r\n"));
    QVERIFY(primeiro.contains("DTSTART;TZID=America/Sao_Paulo:20380119T031400\r\n"));
    QVERIFY(primeiro.contains("DTSTART;TZID=America/Sao_Paulo:20280229T091000\r\n"));
    QVERIFY(primeiro.contains("DTEND;TZID=America/Sao_Paulo:20280301T000000\r\n"));
}

QTEST_APPLESS_MAIN(tst_CalendarioIcs)
#include "tst_CalendarioIcs.moc"
