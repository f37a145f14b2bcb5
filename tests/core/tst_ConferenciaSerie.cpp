#include "core/ConferenciaSerie.h"
#include "core/IndiceDias.h"
#include "core/RegraRepeticao.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTest>

Q_DECLARE_METATYPE(TVisitas)

namespace {

// A series of `vezes` weekly occurrences from `inicio`, from `de` to `ate`,
// checked against `livro` under the usual working hours.
QList<TOcorrencia> Conferir(const TVisitas &livro, const QDate &inicio, int vezes, int de, int ate, int ignorar = -1,
                            TFrequencia frequencia = frSemanal)
{
    // The index and the lambda that reads it live just for this call, which is enough because the
    // result is a list of its own. The rule has interval 1, no weekdays chosen and an end by
    // count.
    TIndiceDias indice;
    indice.Reconstruir(livro);
    const TDatasSerie datas = DatasDaSerie({frequencia, 1, 0, vezes, {}}, inicio);
    return ConferirSerie(livro, [&](const QDate &dia) { return indice.Posicoes(dia); }, ExpedienteDeTeste(),
                         VisitaDeTeste(QStringLiteral("Nova"), inicio, de, ate), datas.Datas, ignorar);
}

// One letter per occurrence: L free, C conflict, F outside the working hours, H holiday.
QString Situacoes(const QList<TOcorrencia> &ocorrencias)
{
    QString letras;
    // The situation is used as an index into the letters, so their order must follow the enum:
    // soLivre, soConflito, soForaDoExpediente, soFeriado.
    for (const TOcorrencia &o : ocorrencias)
        letras += QStringLiteral("LCFH").at(o.Situacao);
    return letras;
}

const QDate Terca(2027, 3, 2);

} // namespace

class tst_ConferenciaSerie : public QObject {
    Q_OBJECT

private slots:
    void situacoes_data();
    void situacoes();
    void agendavel();
    void moverParaHorarioLivre();
    void margens();
};

void tst_ConferenciaSerie::situacoes_data()
{
    QTest::addColumn<TVisitas>("livro");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<int>("vezes");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ignorar");
    // Passed as an int and cast back to TFrequencia in the test, so the enum needs no metatype
    // declaration.
    QTest::addColumn<int>("frequencia");
    QTest::addColumn<QString>("esperadas");
    QTest::addColumn<int>("numero");   // the occurrence whose detail is checked
    QTest::addColumn<QString>("detalhe");

    // Fourteen days after the start is the 3rd weekly date, 16/03. Bia's 09:30 to 10:30 overlaps
    // the new 09:00 to 10:00 by half an hour.
    const TVisitas biaNaTerceira{VisitaDeTeste(QStringLiteral("Bia"), Terca.addDays(14), H(9, 30), H(10, 30))};
    QTest::newRow("conflito na 3ª de 24") << biaNaTerceira << Terca << 24 << H(9) << -1 << int(frSemanal)
                                         << "LLC" + QString(21, u'L') << 3
                                         << "Conflito com Bia, das 09:30 às 10:30. Ajuste o horário.";
    // `ignorar` is 0, the position of the only appointment in the book; the other rows pass -1,
    // which leaves none out.
    QTest::newRow("o atendimento que vira série não conflita consigo")
        << biaNaTerceira << Terca << 4 << H(9) << 0 << int(frSemanal) << "LLLL" << 3 << "";
    QTest::newRow("cancelado não ocupa")
        << TVisitas{VisitaDeTeste(QStringLiteral("Bia"), Terca, H(9), H(10), Cancelado)} << Terca << 2 << H(9) << -1
        << int(frSemanal) << "LL" << 1 << "";
    // Starts on a Friday and repeats daily, so the 2nd and 3rd fall on Saturday and Sunday, and
    // Monday is free again.
    QTest::newRow("fim de semana sem expediente")
        << TVisitas{} << QDate(2027, 3, 5) << 4 << H(9) << -1 << int(frDiaria) << "LFFL" << 2
        << "Não há expediente configurado para sábado (06/03/2027).";
    // From 11:30 to 12:30 the booking runs half an hour into the break, which is enough to put it
    // outside the hours.
    QTest::newRow("no intervalo") << TVisitas{} << Terca << 2 << H(11, 30) << -1 << int(frSemanal) << "FF" << 1
                                  << "O horário escolhido coincide com o intervalo de 12:00 a 13:00.";
    // The start is within the hours, but the end at 17:30 is past closing time, so both ends
    // count.
    QTest::newRow("depois do fechamento") << TVisitas{} << Terca << 1 << H(16, 30) << -1 << int(frSemanal) << "F"
                                          << 1 << "O expediente deste dia vai de 08:00 a 17:00.";
    // One week after 14/04 is 21/04, the holiday. It gets a situation of its own, which
    // agendavel() shows can still be booked.
    QTest::newRow("feriado avisa") << TVisitas{} << QDate(2027, 4, 14) << 2 << H(9) << -1 << int(frSemanal) << "LH"
                                   << 2 << "Feriado nacional: Tiradentes";
}

void tst_ConferenciaSerie::situacoes()
{
    QFETCH(TVisitas, livro);
    QFETCH(QDate, inicio);
    QFETCH(int, vezes);
    QFETCH(int, de);
    QFETCH(int, ignorar);
    QFETCH(int, frequencia);
    QFETCH(QString, esperadas);
    QFETCH(int, numero);
    QFETCH(QString, detalhe);
    const QList<TOcorrencia> ocorrencias = Conferir(livro, inicio, vezes, de, de + 60, ignorar, TFrequencia(frequencia));
    QCOMPARE(Situacoes(ocorrencias), esperadas);
    QCOMPARE(ocorrencias[numero - 1].Numero, numero);
    QCOMPARE(ocorrencias[numero - 1].Detalhe, detalhe);
    // Checking must not change the length: the occurrences keep the 60 minutes of the model,
    // whatever their situation.
    for (const TOcorrencia &o : ocorrencias)
        QCOMPARE(o.Fim - o.Inicio, 60);
}

// A conflict is never stored; a time outside the hours only as an exception
// the user approved, where the parameters allow exceptions.
void tst_ConferenciaSerie::agendavel()
{
    TDisponibilidade d = ExpedienteDeTeste();
    for (const bool permitir : {false, true}) {
        for (const bool excecao : {false, true}) {
            d.PermitirForaExpediente = permitir;
            const auto agendavel = [&](TSituacaoOcorrencia situacao) {
                TOcorrencia ocorrencia;
                ocorrencia.Situacao = situacao;
                return OcorrenciaAgendavel(ocorrencia, d, excecao);
            };
            QVERIFY(agendavel(soLivre));
            QVERIFY(agendavel(soFeriado));
            QVERIFY(!agendavel(soConflito));
            QCOMPARE(agendavel(soForaDoExpediente), permitir && excecao);
        }
    }
}

// The conflicting occurrence moves to the free start nearest its own (10:00,
// 45 minutes after it, rather than 08:00, 75 before) and is free there; on a
// day with no room it stays as it was.
void tst_ConferenciaSerie::moverParaHorarioLivre()
{
    TVisitas livro{VisitaDeTeste(QStringLiteral("Bia"), Terca, H(9), H(10))};
    // Fills the second Tuesday with one-hour bookings from 08:00 to 17:00. Noon is left out
    // because it is the break, so no start remains on that day.
    for (int h = 8; h < 17; ++h)
        if (h != 12)
            livro << VisitaDeTeste(QStringLiteral("Cheio"), Terca.addDays(7), H(h), H(h + 1));
    TIndiceDias indice;
    // Rebuilt after the last insertion; an index made earlier would lack the bookings added to the
    // book since.
    indice.Reconstruir(livro);
    const TPosicoesDoDia doDia = [&](const QDate &dia) { return indice.Posicoes(dia); };
    // On the first date 09:15 to 10:15 meets Bia's 09:00 to 10:00, and on the second it meets the
    // bookings of 09:00 and 10:00.
    QList<TOcorrencia> ocorrencias = Conferir(livro, Terca, 2, H(9, 15), H(10, 15));
    QCOMPARE(Situacoes(ocorrencias), QStringLiteral("CC"));

    QVERIFY(MoverParaHorarioLivre(ocorrencias[0], livro, doDia, ExpedienteDeTeste(),
                                  VisitaDeTeste(QStringLiteral("Nova"), Terca, H(9, 15), H(10, 15))));
    QCOMPARE(ocorrencias[0].Inicio, H(10));
    // The end moves with the start, so the hour's length is kept.
    QCOMPARE(ocorrencias[0].Fim, H(11));
    QCOMPARE(ocorrencias[0].Situacao, soLivre);

    // A copy of the whole occurrence, so the comparison below notices a change in any compared
    // field after a failed move, not just in the times.
    const TOcorrencia antes = ocorrencias[1];
    QVERIFY(!MoverParaHorarioLivre(ocorrencias[1], livro, doDia, ExpedienteDeTeste(),
                                  VisitaDeTeste(QStringLiteral("Nova"), Terca, H(9, 15), H(10, 15))));
    QCOMPARE(ocorrencias[1], antes);
}

// The margins keep an occurrence off as they keep a single booking off, in
// the same sentence; without them the same series is free.
void tst_ConferenciaSerie::margens()
{
    const TVisitas livro{VisitaDeTeste(QStringLiteral("Bia"), Terca.addDays(7), H(9), H(10))};
    TIndiceDias indice;
    indice.Reconstruir(livro);
    const TPosicoesDoDia doDia = [&](const QDate &dia) { return indice.Posicoes(dia); };
    const TDatasSerie datas = DatasDaSerie({frSemanal, 1, 0, 2, {}}, Terca);
    // Starts at 10:00, exactly when Bia ends a week later. Without margins, bookings that just
    // touch do not conflict, hence "LL".
    TVisita modelo = VisitaDeTeste(QStringLiteral("Nova"), Terca, H(10), H(11));
    modelo.TipoAtendimento = taVisitaExterna;
    QCOMPARE(Situacoes(ConferirSerie(livro, doDia, ExpedienteDeTeste(), modelo, datas.Datas)), QStringLiteral("LL"));
    TMargens m;
    m.Deslocamento = 30;
    // The same dates with 30 minutes of travel required: the gap to Bia is 0, so the second
    // occurrence becomes a conflict. The -1 again leaves no appointment out.
    const QList<TOcorrencia> ocorrencias = ConferirSerie(livro, doDia, ExpedienteDeTeste(), modelo, datas.Datas, -1, m);
    QCOMPARE(Situacoes(ocorrencias), QStringLiteral("LC"));
    QCOMPARE(ocorrencias[1].Detalhe, QStringLiteral("O intervalo de deslocamento de 30 min entre visitas não cabe entre "
                                                    "este atendimento e o de Bia (09:00 - 10:00)."));
    // Copied because the list is const and the move changes the occurrence in place.
    TOcorrencia segunda = ocorrencias[1];
    QVERIFY(MoverParaHorarioLivre(segunda, livro, doDia, ExpedienteDeTeste(), modelo, m));
    // 10:30 is Bia's end at 10:00 plus the 30 minutes. Before her the visit would have to end by
    // 08:30 and so start at 07:30, before the hours open at 08:00.
    QCOMPARE(segunda.Inicio, H(10, 30));
    QCOMPARE(segunda.Situacao, soLivre);
}

QTEST_GUILESS_MAIN(tst_ConferenciaSerie)
#include "tst_ConferenciaSerie.moc"
