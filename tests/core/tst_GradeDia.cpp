#include "core/GradeDia.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QPoint>
#include <QTest>
#include <limits>

namespace {

// Monday to Friday, 08:00-17:00 with a break 12:00-13:00.
TDisponibilidade Expediente()
{
    TDisponibilidade d;
    // 62 is 2 + 4 + 8 + 16 + 32, one bit for each of the five working days.
    d.Dias = 62;
    d.Abertura = 8 * 60;
    d.Fechamento = 17 * 60;
    d.Pausa = true;
    d.InicioPausa = 12 * 60;
    d.FimPausa = 13 * 60;
    d.Duracao = 45;
    return d;
}

const QDate Sexta(2026, 12, 4);
const QDate Domingo(2026, 12, 6);

TVisita Visita(int inicio, int fim, TEstado estado = Agendado, const QDate &dia = Sexta)
{
    return VisitaDeTeste(QStringLiteral("Cliente"), dia, inicio, fim, estado);
}

} // namespace

class tst_GradeDia : public QObject {
    Q_OBJECT

private slots:
    void eixo_data();
    void eixo();
    void minutoSobOPonteiro_data();
    void minutoSobOPonteiro();
    void lacuna_data();
    void lacuna();
    void linhasDoBloco_data();
    void linhasDoBloco();
};

void tst_GradeDia::eixo_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<TVisitas>("visitas");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("fim");
    QTest::addColumn<int>("topo");
    QTest::addColumn<int>("altura");

    // Nine hours are 540 pixels. With 14 above the axis and 22 below it, the height is 576.
    QTest::newRow("expediente") << Sexta << TVisitas{} << H(8) << H(17) << 14 << 576;
    // The start is rounded down to 7:00, which adds an hour: 600 + 36 = 636.
    QTest::newRow("começa 07:30") << Sexta << TVisitas{Visita(H(7, 30), H(8, 15))} << H(7) << H(17) << 14 << 636;
    QTest::newRow("termina 17:05") << Sexta << TVisitas{Visita(H(16), H(17, 5))} << H(8) << H(18) << 14 << 636;
    QTest::newRow("cancelado não alarga")
        << Sexta << TVisitas{Visita(H(6), H(19), Cancelado)} << H(8) << H(17) << 14 << 576;
    // One minute past 18:00 is enough to take the axis to 19:00: 660 + 36 = 696. A completed visit
    // counts here, unlike a cancelled one.
    QTest::newRow("concluído alarga") << Sexta << TVisitas{Visita(H(17), H(18, 1), Concluido)} << H(8) << H(19) << 14
                                      << 696;
    // On a day without working hours the axis keeps its usual range but starts 24 pixels lower,
    // below the strip at the top.
    QTest::newRow("domingo sem expediente") << Domingo << TVisitas{} << H(8) << H(17) << 38 << 624;
    // Times of a damaged file widen the axis to the whole day at most.
    constexpr int Menor = std::numeric_limits<int>::min(), Maior = std::numeric_limits<int>::max();
    // The second visit has its times reversed, so both ends must be limited to 0:00 and 24:00
    // whichever comes first. 1440 + 36 gives 1476.
    QTest::newRow("extremos do inteiro") << Sexta << TVisitas{Visita(Menor, Maior), Visita(Maior, Menor)} << 0
                                         << H(24) << 14 << 1476;
}

void tst_GradeDia::eixo()
{
    QFETCH(QDate, dia);
    QFETCH(TVisitas, visitas);

    // The visits must be included before anything is read, as they can move the start, the end and
    // the height.
    TGradeDia grade(Expediente(), dia);
    for (const TVisita &v : visitas)
        grade.Incluir(v);

    QTEST(grade.Inicio(), "inicio");
    QTEST(grade.Fim(), "fim");
    QTEST(grade.Topo(), "topo");
    QTEST(grade.Altura(), "altura");
    // The two ends of the axis fix the scale: the first minute is at Topo and the last lies as
    // many pixels lower as there are minutes between them.
    QCOMPARE(grade.Y(grade.Inicio()), grade.Topo());
    QCOMPARE(grade.Y(grade.Fim()), grade.Topo() + grade.Fim() - grade.Inicio());
}

void tst_GradeDia::minutoSobOPonteiro_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QPoint>("ponto");
    QTest::addColumn<int>("minuto");

    // The paint box is 400 wide: blocks run from x 78 to 391.
    QTest::newRow("primeira hora") << Sexta << QPoint(78, 14) << H(8);
    // Column 391 is the last one that still counts. 127 pixels below the top of the axis are 127
    // minutes after 8:00, which is 10:07.
    QTest::newRow("borda direita") << Sexta << QPoint(391, 14 + 127) << H(10, 7);
    QTest::newRow("rótulos das horas") << Sexta << QPoint(77, 100) << -1;
    QTest::newRow("margem direita") << Sexta << QPoint(392, 100) << -1;
    QTest::newRow("acima do eixo") << Sexta << QPoint(200, 13) << -1;
    // Pixel 539 is the last minute, 16:59. Pixel 540 would be 17:00, the exclusive end, and gives
    // -1 in the next row.
    QTest::newRow("último minuto") << Sexta << QPoint(200, 14 + 539) << H(16, 59);
    QTest::newRow("fim do eixo") << Sexta << QPoint(200, 14 + 540) << -1;
    // The axis begins at y 38 on this day, so that pixel is 8:00 and not 8:24. A point in the
    // strip above gives -1.
    QTest::newRow("domingo, sob a faixa") << Domingo << QPoint(200, 38) << H(8);
    QTest::newRow("domingo, na faixa") << Domingo << QPoint(200, 20) << -1;
}

void tst_GradeDia::minutoSobOPonteiro()
{
    QFETCH(QDate, dia);
    QFETCH(QPoint, ponto);
    QTEST(TGradeDia(Expediente(), dia).MinutoEm(ponto, 400), "minuto");
}

void tst_GradeDia::lacuna_data()
{
    QTest::addColumn<TVisitas>("visitas");
    QTest::addColumn<int>("minuto");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("limite");
    QTest::addColumn<int>("antes");  // the appointments' service keeps these minutes before
    QTest::addColumn<int>("depois"); // and these after

    const TVisitas manha{Visita(H(9), H(10)), Visita(H(11), H(12))};
    QTest::newRow("entre dois atendimentos") << manha << H(10, 7) << H(10) << H(11) << 0 << 0;
    // A click in the hatched time of a margin fits the gap the margins leave.
    QTest::newRow("na preparação antes do seguinte")
        << manha << H(10, 50) << H(10, 15) << H(10, 40) << 20 << 15;
    QTest::newRow("no intervalo depois do anterior")
        << manha << H(10, 7) << H(10, 15) << H(10, 40) << 20 << 15;
    QTest::newRow("entre as margens") << manha << H(10, 31) << H(10, 30) << H(10, 40) << 20 << 15;
    QTest::newRow("logo na abertura") << TVisitas{} << H(8, 5) << H(8) << H(12) << 0 << 0;
    QTest::newRow("depois da pausa") << TVisitas{} << H(13, 10) << H(13) << H(17) << 0 << 0;
    QTest::newRow("antes da pausa") << TVisitas{} << H(11, 50) << H(11, 45) << H(12) << 0 << 0;
    QTest::newRow("fim de um concluído") << TVisitas{Visita(H(14), H(14, 40), Concluido)} << H(14, 50) << H(14, 45)
                                         << H(17) << 0 << 0;
    QTest::newRow("cancelado libera o horário")
        << TVisitas{Visita(H(9), H(10, 10), Cancelado), Visita(H(10, 30), H(11), Cancelado)} << H(10, 7) << H(10)
        << H(12) << 0 << 0;
    QTest::newRow("outro dia não conta")
        << TVisitas{Visita(H(10, 20), H(11), Agendado, Sexta.addDays(1))} << H(10, 7) << H(10) << H(12) << 0 << 0;
}

void tst_GradeDia::lacuna()
{
    QFETCH(TVisitas, visitas);
    QFETCH(int, minuto);
    QFETCH(int, inicio);
    QFETCH(int, limite);
    QFETCH(int, antes);
    QFETCH(int, depois);
    TMargens m;
    if (antes > 0 || depois > 0)
        m.PorServico.insert(QStringLiteral("Corte"), {antes, depois});
    QCOMPARE(AjustarLacuna(visitas, Expediente(), Sexta, minuto, m), (TLacuna{inicio, limite}));
}

void tst_GradeDia::linhasDoBloco_data()
{
    QTest::addColumn<int>("altura");
    QTest::addColumn<int>("linhas");

    // Text 17 pixels high.
    QTest::newRow("mais baixo que o texto") << 16 << 0;
    QTest::newRow("uma linha exata") << 17 << 1;
    // A second line needs more than twice the text height: 2 x 17 is 34, but 37 still gives one
    // line and 38 is the first height to give two.
    QTest::newRow("quase duas") << 37 << 1;
    QTest::newRow("duas linhas e folga") << 38 << 2;
}

void tst_GradeDia::linhasDoBloco()
{
    QFETCH(int, altura);
    QTEST(LinhasDoBloco(altura, 17), "linhas");
}

QTEST_MAIN(tst_GradeDia)
#include "tst_GradeDia.moc"
