#include "core/AtendimentoEmAberto.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

// Which appointments are still open to be attended to or changed.
class tst_AtendimentoEmAberto : public QObject {
    Q_OBJECT

private slots:
    void emAberto_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<bool>("aberto");

        QTest::newRow("agendado") << int(Agendado) << QStringLiteral("Ana") << true;
        QTest::newRow("concluído") << int(Concluido) << QStringLiteral("Ana") << false;
        QTest::newRow("cancelado") << int(Cancelado) << QStringLiteral("Ana") << false;
        QTest::newRow("não compareceu") << int(NaoCompareceu) << QStringLiteral("Ana") << false;
        QTest::newRow("situação desconhecida") << 9 << QStringLiteral("Ana") << false;
        QTest::newRow("sem cliente") << int(Agendado) << QString() << false;
        QTest::newRow("cliente só de espaços") << int(Agendado) << QStringLiteral("  \t") << false;
        QTest::newRow("cliente entre espaços") << int(Agendado) << QStringLiteral(" Ana ") << true;
    }

    void emAberto()
    {
        QFETCH(int, estado);
        QFETCH(QString, cliente);
        QFETCH(bool, aberto);
        const TVisita visita = VisitaDeTeste(cliente, QDate(2026, 3, 16), H(9), H(10), TEstado(estado));
        QCOMPARE(AtendimentoEmAberto(visita), aberto);
    }
};

QTEST_GUILESS_MAIN(tst_AtendimentoEmAberto)
#include "tst_AtendimentoEmAberto.moc"
