#include "core/AgendaRegras.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTest>

namespace {

// The week of 3 June 2024: Monday 3 .. Sunday 9.
const QDate Segunda(2024, 6, 3);
// Objects at namespace scope in one source file are initialised in the order they are written, so
// Segunda must stay above the days derived from it.
const QDate Terca = Segunda.addDays(1);
const QDate Quarta = Segunda.addDays(2);
const QDate Sexta = Segunda.addDays(4);
const QDate Sabado = Segunda.addDays(5);
const QDate Domingo = Segunda.addDays(6);

// A day set has one bit per weekday, numbered as Qt does from Monday = 1 to Sunday = 7. The tables
// below show it: 62 = 2+4+8+16+32 is Monday to Friday, and 128 is Sunday.
constexpr TDiasSemana SoQuarta = DiaNoConjunto(3);

// Start and end are minutes since midnight: 540 is 09:00. The client's name is the same for all,
// so an appointment differs from another only in day, times and state.
TVisita Atendimento(const QDate &dia, int inicio, int fim, TEstado estado = Agendado)
{
    return VisitaDeTeste(QStringLiteral("Cliente"), dia, inicio, fim, estado);
}

} // namespace

class tst_AgendaRegras : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs private slots in declaration order, and takes one ending in _data as the row
    // source of the slot with the same name before it. Renaming one of a pair without the other
    // leaves the test with no rows to fetch.
    void lerHora_data();
    void lerHora();
    void formatarHora_data();
    void formatarHora();
    void localAtendimento_data();
    void localAtendimento();
    void disponibilidadeValida_data();
    void disponibilidadeValida();
    void diaUtil_data();
    void diaUtil();
    void horarioNoExpediente_data();
    void horarioNoExpediente();
    void proximoDiaUtil_data();
    void proximoDiaUtil();
    void buscarConflito_data();
    void buscarConflito();
    void tipoPermitido_data();
    void tipoPermitido();
    void tipoSugerido_data();
    void tipoSugerido();
    void concluidoVisivel_data();
    void concluidoVisivel();
};

// The accepted form is exactly two digits, a colon and two digits, from 00:00 to 23:59, with
// blanks allowed only around it. An accepted text gives hours * 60 + minutes: 08:30 is 8 * 60 + 30
// = 510.
void tst_AgendaRegras::lerHora_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");
    QTest::addColumn<int>("minutos");

    QTest::newRow("brancos em volta") << " 08:30  " << true << 510;
    // Tab, carriage return and line feed are codes 9, 13 and 10, so they fall within the trimmed
    // range.
    QTest::newRow("controles em volta") << "\t08:30\r\n" << true << 510;
    QTest::newRow("meia-noite") << "00:00" << true << 0;
    QTest::newRow("23:59") << "23:59" << true << 1439;

    // A rejected text must leave the output alone: -7 is the value before the call.
    QTest::newRow("24:00") << "24:00" << false << -7;
    QTest::newRow("12:60") << "12:60" << false << -7;
    QTest::newRow("hora com um digito") << "8:30" << false << -7;
    QTest::newRow("minuto com um digito") << "08:3" << false << -7;
    QTest::newRow("com segundos") << "08:30:00" << false << -7;
    QTest::newRow("hifen") << "08-30" << false << -7;
    QTest::newRow("ponto") << "08.30" << false << -7;
    QTest::newRow("sem separador") << "0830" << false << -7;
    QTest::newRow("letra") << "12:5x" << false << -7;
    // Five characters with the colon in place, so only a check of each character as a digit
    // refuses it; a number parser that takes a sign would read 8.
    QTest::newRow("sinal") << "+8:30" << false << -7;
    QTest::newRow("vazio") << "" << false << -7;
    QTest::newRow("so brancos") << "   " << false << -7;
    // Unicode classes these as decimal digits, so a test such as QChar::isDigit would let them
    // through. Only 0 to 9 count here.
    QTest::newRow("digitos arabe-indicos") << QStringLiteral("٠٨:٣٠") << false << -7;
    // Only codes up to 32 are trimmed; a no-break space is not a blank here.
    QTest::newRow("espaco sem quebra") << QStringLiteral("\u00A008:30") << false << -7;
}

void tst_AgendaRegras::lerHora()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceito);
    QFETCH(int, minutos);

    // Starts at a value no valid time can have, so a write made before a rejection shows up in the
    // second comparison.
    int lido = -7;
    QCOMPARE(LerHora(texto, lido), aceito);
    QCOMPARE(lido, minutos);
}

void tst_AgendaRegras::formatarHora_data()
{
    QTest::addColumn<int>("minutos");
    QTest::addColumn<QString>("texto");

    QTest::newRow("0") << 0 << "00:00";
    QTest::newRow("65") << 65 << "01:05";
    QTest::newRow("1439") << 1439 << "23:59";
    // Hours are not reduced modulo 24, so the end of a day prints as 24:00. LerHora refuses that
    // text, so the two functions are not inverses beyond 1439.
    QTest::newRow("1440 sem virar o dia") << 1440 << "24:00";
    // Two digits is the least width, not a limit: 6000 / 60 = 100 keeps all three.
    QTest::newRow("6000") << 6000 << "100:00";
}

void tst_AgendaRegras::formatarHora()
{
    QFETCH(int, minutos);
    QFETCH(QString, texto);

    QCOMPARE(FormatarHora(minutos), texto);
}

void tst_AgendaRegras::localAtendimento_data()
{
    QTest::addColumn<TTipoAtendimento>("tipo");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("local");

    QTest::newRow("estabelecimento ignora endereco")
        << taEstabelecimento << "Rua A, 10" << "No estabelecimento";
    // The address comes back exactly as typed, outer spaces included; trimming it in the rule
    // would break this row.
    QTest::newRow("visita com endereco") << taVisitaExterna << " Rua A, 10 " << " Rua A, 10 ";
    QTest::newRow("visita sem endereco") << taVisitaExterna << "" << "";
}

void tst_AgendaRegras::localAtendimento()
{
    QFETCH(TTipoAtendimento, tipo);
    QFETCH(QString, endereco);
    QFETCH(QString, local);

    TVisita visita;
    visita.Endereco = endereco;
    visita.TipoAtendimento = tipo;
    QCOMPARE(LocalAtendimento(visita), local);
}

// Each row changes a few fields and leaves the others at their defaults: open 480 to 1020 (08:00
// to 17:00), break 720 to 780. Designated initialisers must follow the order in which the fields
// are declared.
void tst_AgendaRegras::disponibilidadeValida_data()
{
    QTest::addColumn<TDisponibilidade>("d");
    QTest::addColumn<bool>("valida");

    QTest::newRow("padrao") << TDisponibilidade{} << true;
    QTest::newRow("nenhum dia") << TDisponibilidade{.Dias = 0} << false;
    QTest::newRow("abertura negativa") << TDisponibilidade{.Abertura = -1} << false;
    QTest::newRow("fecha 23:59") << TDisponibilidade{.Fechamento = 1439} << true;
    QTest::newRow("fecha 24:00") << TDisponibilidade{.Fechamento = 1440} << false;
    QTest::newRow("abre quando fecha") << TDisponibilidade{.Abertura = 600, .Fechamento = 600}
                                       << false;
    QTest::newRow("duracao 0") << TDisponibilidade{.Duracao = 0} << false;
    // The duration is bounded by the day, 1 to 1439, and not by the opening hours: 1439 passes
    // although the default day is open for only 1020 - 480 = 540 minutes.
    QTest::newRow("duracao 1439") << TDisponibilidade{.Duracao = 1439} << true;
    QTest::newRow("duracao 1440") << TDisponibilidade{.Duracao = 1440} << false;
    // The break may touch both ends of the opening hours, so these limits are inclusive. One
    // minute beyond either, 479 or 1021, is refused below.
    QTest::newRow("pausa do inicio ao fim")
        << TDisponibilidade{.InicioPausa = 480, .FimPausa = 1020} << true;
    QTest::newRow("pausa vazia") << TDisponibilidade{.InicioPausa = 720, .FimPausa = 720} << false;
    QTest::newRow("pausa antes da abertura") << TDisponibilidade{.InicioPausa = 479} << false;
    QTest::newRow("pausa depois do fechamento") << TDisponibilidade{.FimPausa = 1021} << false;
    // With the break switched off its times are not looked at, so even an end before its start is
    // accepted.
    QTest::newRow("pausa invertida sem pausa")
        << TDisponibilidade{.InicioPausa = 780, .FimPausa = 720, .Pausa = false} << true;
}

void tst_AgendaRegras::disponibilidadeValida()
{
    QFETCH(TDisponibilidade, d);
    QFETCH(bool, valida);

    QCOMPARE(DisponibilidadeValida(d), valida);
}

void tst_AgendaRegras::diaUtil_data()
{
    // Kept as int because Qt Test requires a streamed value to have its column's exact type, and
    // the literals in the rows are int. The test converts it to TDiasSemana.
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("semana"); // Monday .. Sunday, 1 = working day

    QTest::newRow("62 segunda a sexta") << 62 << "1111100";
    QTest::newRow("128 so domingo") << 128 << "0000001";
    QTest::newRow("64 so sabado") << 64 << "0000010";
    QTest::newRow("nenhum") << 0 << "0000000";
}

void tst_AgendaRegras::diaUtil()
{
    QFETCH(int, dias);
    QFETCH(QString, semana);

    const TDisponibilidade d{.Dias = TDiasSemana(dias)};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(DiaUtil(d, Segunda.addDays(i)), semana[i] == u'1');
    // An invalid QDate has weekday 0, and 255 has bit 0 set as well, so a bare bit test would call
    // it a working day. The rule has to refuse the missing date itself.
    QVERIFY(!DiaUtil(TDisponibilidade{.Dias = 255}, QDate()));
}

// Periods include their start and exclude their end, so one may end at 12:00 or start at 13:00
// beside the break. Sharing even part of the break refuses it: 11:30 to 12:30 overlaps 12:00 to
// 12:30.
void tst_AgendaRegras::horarioNoExpediente_data()
{
    QTest::addColumn<bool>("pausa");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("dentro");

    // 08:00-17:00, break 12:00-13:00 when it applies.
    QTest::newRow("encosta na pausa antes") << true << Segunda << "11:00" << "12:00" << true;
    QTest::newRow("encosta na pausa depois") << true << Segunda << "13:00" << "14:00" << true;
    QTest::newRow("entra na pausa") << true << Segunda << "11:30" << "12:30" << false;
    QTest::newRow("sai da pausa") << true << Segunda << "12:30" << "13:30" << false;
    QTest::newRow("cobre a pausa") << true << Segunda << "11:00" << "14:00" << false;
    QTest::newRow("pausa desligada") << false << Segunda << "11:30" << "12:30" << true;
    QTest::newRow("ate o fechamento") << true << Segunda << "16:00" << "17:00" << true;
    QTest::newRow("passa do fechamento") << true << Segunda << "16:30" << "17:30" << false;
    QTest::newRow("antes da abertura") << true << Segunda << "07:59" << "08:30" << false;
    QTest::newRow("desde a abertura") << true << Segunda << "08:00" << "08:30" << true;
    QTest::newRow("vazio") << true << Segunda << "10:00" << "10:00" << false;
    QTest::newRow("invertido") << true << Segunda << "11:00" << "10:00" << false;
    QTest::newRow("sabado") << true << Sabado << "09:00" << "10:00" << false;
    QTest::newRow("sem dia") << true << QDate() << "09:00" << "10:00" << false;
}

void tst_AgendaRegras::horarioNoExpediente()
{
    QFETCH(bool, pausa);
    QFETCH(QDate, dia);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(bool, dentro);

    int s = 0, e = 0;
    // Stops the row if a time can't be read; otherwise both would stay 0 and an expected false
    // could pass for the wrong reason.
    QVERIFY(LerHora(inicio, s) && LerHora(fim, e));
    QCOMPARE(HorarioNoExpediente(TDisponibilidade{.Pausa = pausa}, s, e, dia), dentro);
}

// The answer is strictly after the given day, even when that day is a working day itself. With a
// single weekday in the set the search must therefore reach a full seven days ahead.
void tst_AgendaRegras::proximoDiaUtil_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QDate>("proximo");

    QTest::newRow("sexta para segunda") << 62 << Sexta << Segunda.addDays(7);
    QTest::newRow("sabado para segunda") << 62 << Sabado << Segunda.addDays(7);
    QTest::newRow("quarta para quinta") << 62 << Quarta << Quarta.addDays(1);
    QTest::newRow("so quarta, de quarta") << int(SoQuarta) << Quarta << Quarta.addDays(7);
    QTest::newRow("so quarta, de domingo") << int(SoQuarta) << Domingo << Quarta.addDays(7);
    QTest::newRow("so domingo, de domingo") << 128 << Domingo << Domingo.addDays(7);
    // With no working day there is nothing to find, so the answer is an invalid date rather than
    // an endless search.
    QTest::newRow("nenhum dia") << 0 << Terca << QDate();
    // Only the weekday counts: 1 January is a Friday here and is a working day like any other.
    QTest::newRow("31/12, quinta, para 01/01") << 62 << QDate(2026, 12, 31) << QDate(2027, 1, 1);
    QTest::newRow("01/01, sexta, para segunda") << 62 << QDate(2027, 1, 1) << QDate(2027, 1, 4);
    QTest::newRow("28/02 de ano bissexto para 29/02") << 62 << QDate(2028, 2, 28) << QDate(2028, 2, 29);
    QTest::newRow("29/02 para 01/03") << 62 << QDate(2028, 2, 29) << QDate(2028, 3, 1);
    QTest::newRow("28/02 de ano comum, sexta, para 03/03") << 62 << QDate(2025, 2, 28) << QDate(2025, 3, 3);
    // The last day a signed 32-bit count of seconds since 1970 can reach, so date arithmetic must
    // not go through one.
    QTest::newRow("19/01/2038 para 20/01") << 62 << QDate(2038, 1, 19) << QDate(2038, 1, 20);
}

void tst_AgendaRegras::proximoDiaUtil()
{
    QFETCH(int, dias);
    QFETCH(QDate, dia);
    QFETCH(QDate, proximo);

    QCOMPARE(ProximoDiaUtil(TDisponibilidade{.Dias = TDiasSemana(dias)}, dia), proximo);
}

// The answer is the lowest index in the book that clashes, or -1 for none. In the ignorar column
// -1 means that no entry is left out.
void tst_AgendaRegras::buscarConflito_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<int>("ignorar");
    QTest::addColumn<int>("conflito");

    // Against the book of buscarConflito(): 0 cancelled 15:00-16:00, 1 09:00-10:00,
    // 2 concluded 09:30-11:00 (really done 14:00-15:00), 3 Tuesday 09:00-10:00.
    QTest::newRow("sobrepoe dois, menor indice") << Segunda << "09:30" << "10:30" << -1 << 1;
    QTest::newRow("contem o atendimento") << Segunda << "08:00" << "12:00" << -1 << 1;
    QTest::newRow("encosta antes") << Segunda << "08:00" << "09:00" << -1 << -1;
    QTest::newRow("encosta em 1, concluido bloqueia") << Segunda << "10:00" << "11:00" << -1 << 2;
    QTest::newRow("encosta depois do concluido") << Segunda << "11:00" << "12:00" << -1 << -1;
    QTest::newRow("cancelado nao bloqueia") << Segunda << "15:00" << "16:00" << -1 << -1;
    QTest::newRow("horario real nao conta") << Segunda << "14:00" << "14:30" << -1 << -1;
    // Without entry 1, 09:00 to 09:30 only touches entry 2, which starts at 09:30, so nothing
    // clashes. The next row runs until 10:00 and does overlap it.
    QTest::newRow("ignora o editado") << Segunda << "09:00" << "09:30" << 1 << -1;
    QTest::newRow("ignora so o editado") << Segunda << "09:00" << "10:00" << 1 << 2;
    QTest::newRow("outro dia com o mesmo horario") << Terca << "09:00" << "10:00" << -1 << 3;
    QTest::newRow("dia sem atendimentos") << Quarta << "09:00" << "10:00" << -1 << -1;
}

void tst_AgendaRegras::buscarConflito()
{
    QFETCH(QDate, dia);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(int, ignorar);
    QFETCH(int, conflito);

    TVisitas agenda = {
        Atendimento(Segunda, 900, 960, Cancelado),
        Atendimento(Segunda, 540, 600),
        Atendimento(Segunda, 570, 660, Concluido),
        Atendimento(Terca, 540, 600),
    };
    // Real times of 14:00 to 15:00, away from the booked 09:30 to 11:00, show which pair the rule
    // uses: a proposal at 14:00 is free, while one at 10:00 clashes.
    agenda[2].InicioReal = 840;
    agenda[2].FimReal = 900;
    agenda[2].TemHorarioReal = true;
    TVisita proposta = Atendimento(dia, 0, 0);
    QVERIFY(LerHora(inicio, proposta.Inicio) && LerHora(fim, proposta.Fim));
    QCOMPARE(BuscarConflito(agenda, proposta, ignorar), conflito);
}

void tst_AgendaRegras::tipoPermitido_data()
{
    QTest::addColumn<TModoAtendimento>("modo");
    QTest::addColumn<bool>("visita");
    QTest::addColumn<bool>("estabelecimento");

    QTest::newRow("ambos") << maAmbos << true << true;
    QTest::newRow("so estabelecimento") << maSoEstabelecimento << false << true;
    QTest::newRow("so visita") << maSoVisita << true << false;
}

void tst_AgendaRegras::tipoPermitido()
{
    QFETCH(TModoAtendimento, modo);
    QFETCH(bool, visita);
    QFETCH(bool, estabelecimento);

    const TDisponibilidade d{.ModoAtendimento = modo};
    QCOMPARE(TipoPermitido(d, taVisitaExterna), visita);
    QCOMPARE(TipoPermitido(d, taEstabelecimento), estabelecimento);
}

// The preference counts only when the mode allows both kinds; a mode with a single kind overrides
// it.
void tst_AgendaRegras::tipoSugerido_data()
{
    QTest::addColumn<TModoAtendimento>("modo");
    QTest::addColumn<TTipoAtendimento>("preferido");
    QTest::addColumn<TTipoAtendimento>("sugerido");

    QTest::newRow("ambos, prefere visita") << maAmbos << taVisitaExterna << taVisitaExterna;
    QTest::newRow("ambos, prefere estabelecimento")
        << maAmbos << taEstabelecimento << taEstabelecimento;
    QTest::newRow("so estabelecimento vence a preferencia")
        << maSoEstabelecimento << taVisitaExterna << taEstabelecimento;
    QTest::newRow("so visita vence a preferencia")
        << maSoVisita << taEstabelecimento << taVisitaExterna;
}

void tst_AgendaRegras::tipoSugerido()
{
    QFETCH(TModoAtendimento, modo);
    QFETCH(TTipoAtendimento, preferido);
    QFETCH(TTipoAtendimento, sugerido);

    QCOMPARE(TipoSugerido(TDisponibilidade{.ModoAtendimento = modo, .AtendimentoPreferido = preferido}),
             sugerido);
}

// The window is today and the DiasConcluidos - 1 days before it. With 7 days and today on 5 June
// it runs from 30 May to 5 June, so 29 May is out; zero or fewer days leave it empty.
void tst_AgendaRegras::concluidoVisivel_data()
{
    QTest::addColumn<bool>("exibir");
    QTest::addColumn<int>("diasConcluidos");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<bool>("visivel");

    // Today is Wednesday.
    QTest::newRow("7 dias, hoje") << true << 7 << Quarta << true;
    QTest::newRow("7 dias, 6 atras") << true << 7 << Quarta.addDays(-6) << true;
    QTest::newRow("7 dias, 7 atras") << true << 7 << Quarta.addDays(-7) << false;
    QTest::newRow("amanha nunca") << true << 7 << Quarta.addDays(1) << false;
    QTest::newRow("1 dia, hoje") << true << 1 << Quarta << true;
    QTest::newRow("1 dia, ontem") << true << 1 << Terca << false;
    QTest::newRow("0 dias") << true << 0 << Quarta << false;
    QTest::newRow("dias negativos") << true << -3 << Quarta << false;
    QTest::newRow("exibicao desligada") << false << 7 << Quarta << false;
    QTest::newRow("sem dia") << true << 7 << QDate() << false;
}

void tst_AgendaRegras::concluidoVisivel()
{
    QFETCH(bool, exibir);
    QFETCH(int, diasConcluidos);
    QFETCH(QDate, dia);
    QFETCH(bool, visivel);

    const TDisponibilidade d{.ExibirConcluidos = exibir, .DiasConcluidos = diasConcluidos};
    // Today is passed in as Quarta, so the result doesn't depend on the machine's clock.
    QCOMPARE(ConcluidoVisivel(d, dia, Quarta), visivel);
}

// Generates a main() without an application object, which these rules don't need. The .moc include
// must come after the class, as it holds the meta-object code for a Q_OBJECT class defined in a
// source file.
QTEST_APPLESS_MAIN(tst_AgendaRegras)
#include "tst_AgendaRegras.moc"
