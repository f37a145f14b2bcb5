#include "core/MarcoMudancas.h"

#include <QtTest>

using TLinhas = QList<TLinhaMudanca>;
// Lets QTest carry lists of log rows in its data columns.
Q_DECLARE_METATYPE(TLinhas)

namespace {

// Register rows have no day of their own and carry the 1900 date in its place.
const QDate Dia1(2027, 3, 1), Dia2(2027, 3, 2), Cadastro(1900, 1, 1);

} // namespace

// Which rows of the change log are news, read after what the book already held.
class tst_MarcoMudancas : public QObject {
    Q_OBJECT

private slots:
    void registrar_data()
    {
        QTest::addColumn<TLinhas>("notadas");
        QTest::addColumn<TLinhas>("lidas");
        QTest::addColumn<QList<QDate>>("dias");
        QTest::addColumn<QString>("cadastros"); // P, C, S: which registers changed
        QTest::addColumn<qint64>("ultima");

        const TLinhas inicio{{'A', Dia1, 4}, {'C', Cadastro, 2}};
        QTest::newRow("nada de novo") << inicio << inicio << QList<QDate>{} << QString() << qint64(4);
        // The register row noted before is absent from this reading, and absence is not a change.
        QTest::newRow("dia mudou de novo") << inicio << TLinhas{{'A', Dia1, 7}} << QList<QDate>{Dia1} << QString()
                                           << qint64(7);
        QTest::newRow("dia nunca visto") << inicio << TLinhas{{'A', Dia2, 5}} << QList<QDate>{Dia2} << QString()
                                         << qint64(5);
        // Numbered before the last one seen, committed after it was read.
        QTest::newRow("gravação que terminou depois")
            << TLinhas{{'A', Dia1, 4}, {'A', Dia2, 9}} << TLinhas{{'A', Dia1, 6}, {'A', Dia2, 9}}
            << QList<QDate>{Dia1} << QString() << qint64(9);
        // Days come out once each and in date order, however the log lists them.
        QTest::newRow("dias repetidos e fora de ordem")
            << TLinhas{} << TLinhas{{'A', Dia2, 3}, {'A', Dia1, 2}, {'A', Dia2, 3}} << QList<QDate>{Dia1, Dia2}
            << QString() << qint64(3);
        QTest::newRow("cadastros") << inicio
                                   << TLinhas{{'C', Cadastro, 8}, {'S', Cadastro, 9}, {'P', Cadastro, 10}}
                                   << QList<QDate>{} << QStringLiteral("PCS") << qint64(10);
        // Same date and same number, but another table: the note for one must not hide the other.
        QTest::newRow("mesma data em outra tabela")
            << TLinhas{{'A', Cadastro, 3}} << TLinhas{{'P', Cadastro, 3}} << QList<QDate>{} << QStringLiteral("P")
            << qint64(3);
        // The start could not read the log: everything in it is news.
        QTest::newRow("sem nota inicial") << TLinhas{} << inicio << QList<QDate>{Dia1} << QStringLiteral("C")
                                          << qint64(4);
    }
    void registrar()
    {
        QFETCH(TLinhas, notadas);
        QFETCH(TLinhas, lidas);
        QFETCH(QList<QDate>, dias);
        QFETCH(QString, cadastros);
        QFETCH(qint64, ultima);

        TMarcoMudancas marco;
        marco.TomarNota(notadas);
        const TMudancas mudancas = marco.Registrar(lidas);
        QCOMPARE(mudancas.Dias, dias);
        // A letter missing from the text means that this register must be reported as unchanged,
        // so each case checks all three flags.
        QCOMPARE(mudancas.Parametros, cadastros.contains(u'P'));
        QCOMPARE(mudancas.Clientes, cadastros.contains(u'C'));
        QCOMPARE(mudancas.Servicos, cadastros.contains(u'S'));
        QCOMPARE(marco.Ultima(), ultima);
        // Fails if registering reported the news without noting it, since each later reading would
        // then report it again.
        QVERIFY(marco.Registrar(lidas).Vazia());
    }
};

QTEST_APPLESS_MAIN(tst_MarcoMudancas)
#include "tst_MarcoMudancas.moc"
