#include "core/Margens.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTest>

namespace {

const QDate Segunda(2024, 6, 3);

const QString Corte = QStringLiteral("Corte");
const QString Escova = QStringLiteral("Escova");

// The margins of Corte (the proposal's service) and Escova (the booked one's), as stored.
TMargens Margens(int preparacaoCorte, int intervaloCorte, int preparacaoEscova, int intervaloEscova,
                 int deslocamento)
{
    // Fields not named here keep their defaults; the named ones have to follow the order in which
    // the type declares them.
    TServico corte{.Nome = Corte, .PreparacaoAntes = preparacaoCorte, .IntervaloDepois = intervaloCorte};
    TServico escova{.Nome = Escova, .PreparacaoAntes = preparacaoEscova, .IntervaloDepois = intervaloEscova};
    return MargensDe({corte, escova}, TDisponibilidade{.Deslocamento = deslocamento});
}

} // namespace

class tst_Margens : public QObject {
    Q_OBJECT

private slots:
    void conflito_data();
    void conflito();
    void faixaEstendida();
};

void tst_Margens::conflito_data()
{
    QTest::addColumn<TMargens>("m");
    QTest::addColumn<TTipoAtendimento>("tipoAgendado");
    QTest::addColumn<TTipoAtendimento>("tipoProposta");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("mensagem"); // empty: no conflict

    // The day holds Ana's Escova, 10:00-11:00; the proposal is a Corte.
    const TTipoAtendimento est = taEstabelecimento, vis = taVisitaExterna;
    const TMargens nenhuma = Margens(0, 0, 0, 0, 0);
    // Begins with a space because it is joined to the end of each margin message.
    const QString entre = QStringLiteral(" entre este atendimento e o de Ana (10:00 - 11:00).");
    QTest::newRow("a zero, encosta antes") << nenhuma << vis << vis << "09:00" << "10:00" << QString();
    QTest::newRow("a zero, encosta depois") << nenhuma << vis << vis << "11:00" << "12:00" << QString();
    QTest::newRow("a zero, sobrepoe") << nenhuma << est << est << "10:30" << "11:30"
        << "Conflito com Ana, das 10:00 às 11:00. Ajuste o horário.";
    // Times that truly overlap give the plain conflict message, even where margins are broken as
    // well.
    QTest::newRow("sobrepoe com margens: o conflito de sempre") << Margens(15, 15, 15, 15, 30) << vis << vis
        << "10:30" << "11:30" << "Conflito com Ana, das 10:00 às 11:00. Ajuste o horário.";

    // The gap is 0 minutes and 15 are needed; in the next case it is exactly 15, which is enough.
    QTest::newRow("preparacao do agendado") << Margens(0, 0, 15, 0, 0) << est << est << "09:00" << "10:00"
        << "A preparação de 15 min do serviço Escova não cabe" + entre;
    QTest::newRow("preparacao do agendado, cabe") << Margens(0, 0, 15, 0, 0) << est << est << "08:45" << "09:45"
        << QString();
    // Ending at 09:55 leaves 5 of the 10 minutes needed, ending at 09:50 leaves all 10.
    QTest::newRow("intervalo da proposta") << Margens(0, 10, 0, 0, 0) << est << est << "09:00" << "09:55"
        << "O intervalo de 10 min depois do serviço Corte não cabe" + entre;
    QTest::newRow("intervalo da proposta, cabe") << Margens(0, 10, 0, 0, 0) << est << est << "09:00" << "09:50"
        << QString();
    QTest::newRow("intervalo do agendado") << Margens(0, 0, 0, 20, 0) << est << est << "11:10" << "12:00"
        << "O intervalo de 20 min depois do serviço Escova não cabe" + entre;
    QTest::newRow("preparacao da proposta") << Margens(15, 0, 0, 0, 0) << est << est << "11:10" << "12:00"
        << "A preparação de 15 min do serviço Corte não cabe" + entre;
    // The proposal comes after Ana, so what lies between them is Escova's interval and Corte's
    // preparation, both 0. The two margins of 60 face away from the gap.
    QTest::newRow("margens do lado de fora nao contam") << Margens(0, 60, 60, 0, 0) << est << est << "11:00"
        << "12:00" << QString();

    // Travel counts as soon as one of the two is a visit, whichever comes first: 20 minutes of gap
    // are too few for 30.
    QTest::newRow("deslocamento, estabelecimento e visita") << Margens(0, 0, 0, 0, 30) << est << vis << "11:20"
        << "12:00" << "O intervalo de deslocamento de 30 min entre visitas não cabe" + entre;
    QTest::newRow("deslocamento, visita e estabelecimento") << Margens(0, 0, 0, 0, 30) << vis << est << "09:00"
        << "09:40" << "O intervalo de deslocamento de 30 min entre visitas não cabe" + entre;
    QTest::newRow("deslocamento exato") << Margens(0, 0, 0, 0, 30) << vis << vis << "11:30" << "12:00" << QString();
    // The gap is 30 minutes; if each visit brought its own travel time, 60 would be needed and
    // this would conflict.
    QTest::newRow("deslocamento uma vez entre duas visitas") << Margens(0, 0, 0, 0, 30) << vis << vis << "09:00"
        << "09:30" << QString();
    QTest::newRow("sem deslocamento entre dois no estabelecimento") << Margens(0, 0, 0, 0, 30) << est << est
        << "11:00" << "12:00" << QString();
    // A type with an unknown code is treated as being away from the establishment, so travel is
    // required.
    QTest::newRow("lugar desconhecido desloca") << Margens(0, 0, 0, 0, 30) << TTipoAtendimento(7) << est
        << "11:00" << "12:00" << "O intervalo de deslocamento de 30 min entre visitas não cabe" + entre;

    // The margins add up: 10 + 30 + 15 = 55 minutes, and 11:50 leaves only 50. The message names
    // them in the order in which they fall in time.
    QTest::newRow("tudo somado") << Margens(15, 0, 0, 10, 30) << vis << est << "11:50" << "12:30"
        << "O intervalo de 10 min depois do serviço Escova, o intervalo de deslocamento de 30 min entre visitas e "
           "a preparação de 15 min do serviço Corte não cabem" + entre;
    // The gap is exactly the 55 minutes needed.
    QTest::newRow("tudo somado, cabe") << Margens(15, 0, 0, 10, 30) << vis << est << "11:55" << "12:30"
        << QString();
    // Here the proposal comes first, so its interval is named before Escova's preparation; 10 + 5
    // = 15 minutes do not fit in 10.
    QTest::newRow("duas margens") << Margens(0, 10, 5, 0, 0) << est << est << "09:00" << "09:50"
        << "O intervalo de 10 min depois do serviço Corte e a preparação de 5 min do serviço Escova não cabem"
               + entre;

    // As stored values elsewhere, a damaged margin is bounded: negative is 0, huge is MargemMaxima.
    QTest::newRow("negativa estragada") << Margens(-50, -50, -50, -50, -50) << vis << vis << "11:00" << "12:00"
        << QString();
    // The interval is cut to 240 minutes, which run from 11:00 to 15:00, so 14:59 is one minute
    // too early and 15:00 fits.
    QTest::newRow("enorme estragada") << Margens(0, 0, 0, 100000, 0) << est << est << "14:59" << "15:30"
        << "O intervalo de 240 min depois do serviço Escova não cabe" + entre;
    QTest::newRow("enorme estragada, depois do maximo") << Margens(0, 0, 0, 100000, 0) << est << est << "15:00"
        << "15:30" << QString();
}

void tst_Margens::conflito()
{
    QFETCH(TMargens, m);
    QFETCH(TTipoAtendimento, tipoAgendado);
    QFETCH(TTipoAtendimento, tipoProposta);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, mensagem);

    // Bia's cancelled appointment holds the same hour at position 0, so a search that failed to
    // skip it would return 0 and not 1.
    TVisitas dia = {VisitaDeTeste(QStringLiteral("Bia"), Segunda, H(10), H(11), Cancelado),
                    VisitaDeTeste(QStringLiteral("Ana"), Segunda, H(10), H(11))};
    dia[1].Servico = Escova;
    dia[1].TipoAtendimento = tipoAgendado;
    TVisita proposta = VisitaDeTeste(QStringLiteral("Caio"), Segunda, 0, 0);
    proposta.Servico = Corte;
    proposta.TipoAtendimento = tipoProposta;
    // Reads the times inside the check, so a mistyped hour in a case fails here and not as a
    // puzzling conflict.
    QVERIFY(LerHora(inicio, proposta.Inicio) && LerHora(fim, proposta.Fim));

    const QList<int> todos{0, 1};
    const int conflito = BuscarConflito(dia, todos, proposta, -1, m);
    QCOMPARE(conflito, mensagem.isEmpty() ? -1 : 1);
    if (conflito >= 0)
        QCOMPARE(MensagemConflito(proposta, dia[conflito], m), mensagem);
    // The one being edited keeps nothing from itself.
    QCOMPARE(BuscarConflito(dia, todos, proposta, 1, m), -1);
}

// What the grid hatches: the service's own margins, and for a visit the travel on both sides.
void tst_Margens::faixaEstendida()
{
    TVisita v = VisitaDeTeste(QStringLiteral("Ana"), Segunda, H(10), H(11));
    v.Servico = Escova;
    // Corte's margins are 0 here. Escova's give 10:00 - 15 min = 09:45 and 11:00 + 10 min = 11:10.
    const TMargens m = Margens(0, 0, 15, 10, 30);
    QCOMPARE(FaixaEstendida(v, m).Inicio, H(9, 45));
    QCOMPARE(FaixaEstendida(v, m).Fim, H(11, 10));
    // As a visit it gains 30 minutes of travel on each side, beyond the service's margins: 09:45
    // becomes 09:15 and 11:10 becomes 11:40.
    v.TipoAtendimento = taVisitaExterna;
    QCOMPARE(FaixaEstendida(v, m).Inicio, H(9, 15));
    QCOMPARE(FaixaEstendida(v, m).Fim, H(11, 40));
}

QTEST_APPLESS_MAIN(tst_Margens)
#include "tst_Margens.moc"
