#include "core/Csv.h"

#include <QTest>

// Test data columns store values by metatype, so the cell type is declared as one at global scope,
// ahead of its use in addColumn and QFETCH.
Q_DECLARE_METATYPE(TCelulaCsv)

class tst_Csv : public QObject {
    Q_OBJECT

private slots:
    void celula_data();
    void celula();
    void arquivo();
};

void tst_Csv::celula_data()
{
    QTest::addColumn<TCelulaCsv>("celula");
    QTest::addColumn<QString>("campo");

    QTest::newRow("texto simples") << CelulaTexto(QStringLiteral("Conceição")) << QStringLiteral("Conceição");
    // The semicolon separates fields, so text holding one is quoted. A comma is not a separator
    // here and stays unquoted, as a later row shows.
    QTest::newRow("ponto e vírgula") << CelulaTexto(QStringLiteral("Rua A; 1")) << QStringLiteral("\"Rua A; 1\"");
    // A quote inside a quoted field is written twice: Diz "oi" has two inner quotes, which become
    // four, plus the outer pair.
    QTest::newRow("aspas dobradas") << CelulaTexto(QStringLiteral("Diz \"oi\"")) << QStringLiteral("\"Diz \"\"oi\"\"\"");
    QTest::newRow("quebra de linha") << CelulaTexto(QStringLiteral("a\r\nb")) << QStringLiteral("\"a\r\nb\"");
    QTest::newRow("só LF") << CelulaTexto(QStringLiteral("a\nb")) << QStringLiteral("\"a\nb\"");
    // A blank at either end makes the field quoted, so that it is visibly part of the text.
    QTest::newRow("branco no início") << CelulaTexto(QStringLiteral(" a")) << QStringLiteral("\" a\"");
    QTest::newRow("branco no fim") << CelulaTexto(QStringLiteral("a ")) << QStringLiteral("\"a \"");
    QTest::newRow("vírgula não cita") << CelulaTexto(QStringLiteral("a, b")) << QStringLiteral("a, b");
    QTest::newRow("vazio") << CelulaTexto(QString()) << QString();

    // Free text that a spreadsheet would run as a formula is shown instead.
    QTest::newRow("igual") << CelulaTexto(QStringLiteral("=1+1")) << QStringLiteral("'=1+1");
    QTest::newRow("mais") << CelulaTexto(QStringLiteral("+55 11 98765-4321")) << QStringLiteral("'+55 11 98765-4321");
    QTest::newRow("menos") << CelulaTexto(QStringLiteral("-x")) << QStringLiteral("'-x");
    QTest::newRow("arroba") << CelulaTexto(QStringLiteral("@SOMA(A1)")) << QStringLiteral("'@SOMA(A1)");
    // A leading tab gets the apostrophe but no quotes, whereas a leading CR further down needs
    // both, being a line break too.
    QTest::newRow("tabulação") << CelulaTexto(QStringLiteral("\t=1")) << QStringLiteral("'\t=1");
    // The apostrophe goes inside the quotes, so it is the first character of the text once the
    // field is read.
    QTest::newRow("fórmula com ponto e vírgula") << CelulaTexto(QStringLiteral("=A1;B1"))
                                                 << QStringLiteral("\"'=A1;B1\"");
    QTest::newRow("CR no início") << CelulaTexto(QStringLiteral("\r=1")) << QStringLiteral("\"'\r=1\"");
    QTest::newRow("sinal no meio") << CelulaTexto(QStringLiteral("a=b")) << QStringLiteral("a=b");

    // Numbers and dates stay what the spreadsheet reads as such.
    QTest::newRow("valor") << CelulaValor(12345600) << QStringLiteral("1234,56");
    // Amounts are counted in ten-thousandths: -50000 is -5,00 and 100 is 0,01. The leading minus
    // gets no apostrophe, since the guard is for free text.
    QTest::newRow("valor negativo") << CelulaValor(-50000) << QStringLiteral("-5,00");
    QTest::newRow("centavo") << CelulaValor(100) << QStringLiteral("0,01");
    QTest::newRow("inteiro negativo") << CelulaInteiro(-3) << QStringLiteral("-3");
    QTest::newRow("data") << CelulaData(QDate(2026, 3, 5)) << QStringLiteral("05/03/2026");
    // An invalid date gives an empty field, not a placeholder.
    QTest::newRow("sem data") << CelulaData(QDate()) << QString();
}

void tst_Csv::celula()
{
    QFETCH(TCelulaCsv, celula);
    QFETCH(QString, campo);
    const QByteArray csv = TabelaCsv({QStringLiteral("A")}, {{celula}});
    // The first three bytes are the UTF-8 byte order mark. They are cut off before the text is
    // compared; arquivo() checks them.
    QCOMPARE(QString::fromUtf8(csv.sliced(3)), QStringLiteral("A\r\n") + campo + QStringLiteral("\r\n"));
}

void tst_Csv::arquivo()
{
    const QByteArray csv = TabelaCsv({QStringLiteral("Cliente"), QStringLiteral("Valor; R$")},
                                     {{CelulaTexto(QStringLiteral("José")), CelulaValor(10000)},
                                      {CelulaTexto(QStringLiteral("Ana")), CelulaTexto(QString())}});
    // The mark is a literal of its own because a hex escape takes in all hex digits that follow:
    // joined to "Cliente", the C would become part of \xBF. The last row shows that an empty final
    // cell keeps its separator, and the header that column titles are quoted like text.
    QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                             "Cliente;\"Valor; R$\"\r\n"
                             "Jos\xC3\xA9;1,00\r\n"
                             "Ana;\r\n"));
}

QTEST_APPLESS_MAIN(tst_Csv)
#include "tst_Csv.moc"
