#include "core/Preco.h"

#include <QTest>

#include <limits>

class tst_Preco : public QObject {
    Q_OBJECT

private slots:
    void ler_data();
    void ler();
    void textos_data();
    void textos();
    void decimal_data();
    void decimal();
};

void tst_Preco::ler_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("leitura");
    QTest::addColumn<qint64>("valor");

    // An empty or blank field is a valid price of zero, not an error.
    QTest::newRow("vazio") << QString() << int(lpValido) << qint64(0);
    QTest::newRow("só brancos") << QStringLiteral("  ") << int(lpValido) << qint64(0);
    QTest::newRow("inteiro") << QStringLiteral("10") << int(lpValido) << qint64(100000);
    QTest::newRow("uma casa") << QStringLiteral("10,5") << int(lpValido) << qint64(105000);
    QTest::newRow("duas casas") << QStringLiteral(" 10,50 ") << int(lpValido) << qint64(105000);
    // Digits past the second place are accepted when they are zeros, as they change nothing;
    // 10,505 is refused.
    QTest::newRow("zeros além da segunda casa") << QStringLiteral("10,500") << int(lpValido) << qint64(105000);
    QTest::newRow("três casas") << QStringLiteral("10,505") << int(lpInvalido) << qint64(0);
    QTest::newRow("negativo") << QStringLiteral("-1") << int(lpInvalido) << qint64(0);
    // The sign alone is not refused: the amount is zero, unlike in "-1".
    QTest::newRow("zero negativo") << QStringLiteral("-0,00") << int(lpValido) << qint64(0);
    QTest::newRow("ponto decimal") << QStringLiteral("10.50") << int(lpInvalido) << qint64(0);
    QTest::newRow("separador de milhar") << QStringLiteral("1.234,50") << int(lpInvalido) << qint64(0);
    QTest::newRow("letras") << QStringLiteral("dez") << int(lpInvalido) << qint64(0);
    QTest::newRow("só a vírgula") << QStringLiteral(",") << int(lpInvalido) << qint64(0);
    // The largest whole number of cents in a qint64: the limit ends in 5807, so 5800 fits, while
    // one more cent would need 5900.
    QTest::newRow("maior que cabe") << QStringLiteral("922337203685477,58") << int(lpValido)
                                    << qint64(9223372036854775800);
    QTest::newRow("um centavo além") << QStringLiteral("922337203685477,59") << int(lpGrandeDemais) << qint64(0);
    QTest::newRow("dezoito noves") << QStringLiteral("999999999999999,99") << int(lpGrandeDemais) << qint64(0);
    // Longer than a qint64 can hold in any form, yet it must be reported as too large and not as
    // malformed.
    QTest::newRow("vinte e cinco dígitos") << QStringLiteral("1234567890123456789012345") << int(lpGrandeDemais)
                                           << qint64(0);
}

void tst_Preco::ler()
{
    QFETCH(QString, texto);
    QFETCH(int, leitura);
    QFETCH(qint64, valor);
    // Starts at a value that no row expects, which shows that LerPreco writes zero when it refuses
    // a text.
    qint64 lido = -1;
    QCOMPARE(int(LerPreco(texto, lido)), leitura);
    QCOMPARE(lido, valor);
}

void tst_Preco::textos_data()
{
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<QString>("edicao");
    QTest::addColumn<QString>("grade");

    QTest::newRow("zero") << qint64(0) << QStringLiteral("0,00") << QStringLiteral("0,00");
    QTest::newRow("milhar") << qint64(12345000) << QStringLiteral("1234,50") << QStringLiteral("1.234,50");
    // 100050 is 10,0050, and the half cent rounds up to 10,01; 100049 stays at 10,00.
    QTest::newRow("quatro casas arredonda") << qint64(100050) << QStringLiteral("10,01") << QStringLiteral("10,01");
    QTest::newRow("quatro casas trunca") << qint64(100049) << QStringLiteral("10,00") << QStringLiteral("10,00");
    QTest::newRow("máximo") << PrecoMaximo << QStringLiteral("922337203685477,58")
                            << QStringLiteral("922.337.203.685.477,58");
}

void tst_Preco::textos()
{
    QFETCH(qint64, valor);
    QFETCH(QString, edicao);
    QFETCH(QString, grade);
    QCOMPARE(TextoPreco(valor), edicao);
    QCOMPARE(TextoPrecoGrade(valor), grade);
    qint64 relido = 0;
    // Only acceptance is checked, because the edited text may be rounded: 100050 becomes 10,01,
    // which is 100100.
    QCOMPARE(LerPreco(edicao, relido), lpValido);
}

void tst_Preco::decimal_data()
{
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<QString>("texto");

    QTest::newRow("zero") << qint64(0) << QStringLiteral("0.00");
    QTest::newRow("centavos") << qint64(1500000) << QStringLiteral("150.00");
    QTest::newRow("sem milhar") << qint64(12345000) << QStringLiteral("1234.50");
    QTest::newRow("quatro casas exatas") << qint64(1234) << QStringLiteral("0.1234");
    // Two places are written when the rest are zero, and all four otherwise, so 100050 gives
    // 10.0050.
    QTest::newRow("terceira casa") << qint64(100050) << QStringLiteral("10.0050");
    QTest::newRow("negativo") << qint64(-25000) << QStringLiteral("-2.50");
    QTest::newRow("máximo") << PrecoMaximo << QStringLiteral("922337203685477.58");
    // This value has no positive counterpart in qint64, so its sign cannot be removed by plain
    // negation. Its last four digits, 5808, are the decimals.
    QTest::newRow("menor qint64") << std::numeric_limits<qint64>::min()
                                  << QStringLiteral("-922337203685477.5808");
}

// Files for other programs carry the exact amount: no rounding, no double.
void tst_Preco::decimal()
{
    QFETCH(qint64, valor);
    QFETCH(QString, texto);
    QCOMPARE(TextoDecimal(valor), texto);
}

QTEST_APPLESS_MAIN(tst_Preco)
#include "tst_Preco.moc"
