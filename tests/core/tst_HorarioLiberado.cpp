#include "core/HorarioLiberado.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Sexta(2026, 12, 4);

} // namespace

// When a change of an appointment leaves time to offer to the waiting list.
class tst_HorarioLiberado : public QObject {
    Q_OBJECT

private slots:
    void libera_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<bool>("libera");

        // From 09:00 to 10:00 on Friday.
        QTest::newRow("sem mudança") << Sexta << H(9) << H(10) << false;
        QTest::newRow("outro dia, mesma hora") << Sexta.addDays(3) << H(9) << H(10) << true;
        QTest::newRow("começa mais tarde") << Sexta << H(9) + 30 << H(10) << true;
        QTest::newRow("termina mais cedo") << Sexta << H(9) << H(9) + 30 << true;
        QTest::newRow("começa mais cedo e termina igual") << Sexta << H(8) << H(10) << false;
        QTest::newRow("alongado") << Sexta << H(8) << H(11) << false;
        QTest::newRow("adiantado uma hora") << Sexta << H(8) << H(9) << true;
        QTest::newRow("atrasado uma hora") << Sexta << H(10) << H(11) << true;
    }

    void libera()
    {
        QFETCH(QDate, dia);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(bool, libera);
        const TVisita antes = VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10));
        TVisita depois = antes;
        depois.Dia = dia;
        depois.Inicio = inicio;
        depois.Fim = fim;
        QCOMPARE(LiberaHorario(antes, depois), libera);
    }

    void passou_data()
    {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<bool>("passou");

        // From 09:00 to 10:00 on Friday.
        QTest::newRow("antes do início") << QDateTime(Sexta, QTime(8, 0)) << false;
        QTest::newRow("durante") << QDateTime(Sexta, QTime(9, 59, 59)) << false;
        QTest::newRow("no fim") << QDateTime(Sexta, QTime(10, 0)) << true;
        QTest::newRow("no dia seguinte") << QDateTime(Sexta.addDays(1), QTime(0, 0)) << true;
        QTest::newRow("na véspera, mais tarde") << QDateTime(Sexta.addDays(-1), QTime(23, 0)) << false;
    }

    void passou()
    {
        QFETCH(QDateTime, agora);
        QFETCH(bool, passou);
        QCOMPARE(HorarioJaPassou(VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)), agora), passou);
    }
};

QTEST_GUILESS_MAIN(tst_HorarioLiberado)
#include "tst_HorarioLiberado.moc"
