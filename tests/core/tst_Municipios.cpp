#include "core/ErroAgenda.h"
#include "core/Municipios.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

class tst_Municipios : public QObject {
    Q_OBJECT

private slots:
    void catalogo_embutido();
    void linhas_lidas_data();
    void linhas_lidas();
    void linha_invalida_data();
    void linha_invalida();
    void localizar_data();
    void localizar();
};

void tst_Municipios::catalogo_embutido()
{
    const TMunicipios municipios = CarregarMunicipios();
    QCOMPARE(municipios.size(), 5571);
    QSet<QString> ufs;
    for (qsizetype i = 0; i < municipios.size(); ++i) {
        ufs.insert(municipios[i].UF);
        // Strictly ascending codes also rule out duplicates, the same order that the parser rows
        // "fora de ordem" and "código repetido" enforce.
        if (i > 0)
            QVERIFY(municipios[i - 1].Codigo < municipios[i].Codigo);
    }
    // Brazil's 26 states and the Federal District.
    QCOMPARE(ufs.size(), 27);
    QCOMPARE(municipios.first(), (TMunicipio{1100015, QStringLiteral("RO"), QStringLiteral("Alta Floresta D'Oeste")}));
    const int sp = LocalizarMunicipio(municipios, 3550308);
    QVERIFY(sp >= 0);
    QCOMPARE(municipios[sp].Nome, QStringLiteral("São Paulo"));
    QCOMPARE(municipios[sp].UF, QStringLiteral("SP"));
}

void tst_Municipios::linhas_lidas_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<TMunicipios>("esperado");

    const TMunicipios dois{{1, QStringLiteral("AC"), QStringLiteral("Ácrelândia")}, {2, QStringLiteral("AL"), QString()}};
    // The literals are split after `\xBF` and `\x81` because a hex escape takes in every hex digit
    // that follows: the `1` or the `c` would become part of it. The second line's empty name is
    // accepted, since its separator is there.
    QTest::newRow("BOM e CR LF") << QByteArray("\xEF\xBB\xBF" "1|AC|\xC3\x81" "crel\xC3\xA2ndia\r\n2|AL|\r\n") << dois;
    QTest::newRow("sem fim de linha final") << QByteArray("1|AC|\xC3\x81" "crel\xC3\xA2ndia\r\n2|AL|") << dois;
    QTest::newRow("vazio") << QByteArray() << TMunicipios();
    QTest::newRow("só o BOM") << QByteArray("\xEF\xBB\xBF") << TMunicipios();
}

void tst_Municipios::linhas_lidas()
{
    QFETCH(QByteArray, texto);
    QFETCH(TMunicipios, esperado);
    QCOMPARE(LerMunicipios(texto), esperado);
}

void tst_Municipios::linha_invalida_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::newRow("dois campos") << QByteArray("1|AC|A\r\n2|AL\r\n3|AM|C\r\n");
    QTest::newRow("quatro campos") << QByteArray("1|AC|A\r\n2|AL|B|x\r\n");
    QTest::newRow("código não numérico") << QByteArray("1|AC|A\r\n2x|AL|B\r\n");
    QTest::newRow("código vazio") << QByteArray("|AC|A\r\n");
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a code that looks valid, so the
    // range must be checked.
    QTest::newRow("código além de 32 bits") << QByteArray("4294967297|AC|A\r\n");
    // A blank line between entries is refused, although a line end after the last entry is
    // accepted.
    QTest::newRow("linha vazia no meio") << QByteArray("1|AC|A\r\n\r\n2|AL|B\r\n");
    QTest::newRow("fora de ordem") << QByteArray("2|AC|A\r\n1|AL|B\r\n");
    QTest::newRow("código repetido") << QByteArray("1|AC|A\r\n1|AL|B\r\n");
}

void tst_Municipios::linha_invalida()
{
    QFETCH(QByteArray, texto);
    try {
        LerMunicipios(texto);
        QFAIL("o catálogo inválido foi aceito");
    } catch (const ErroAgenda &erro) {
        // The message is compared too, so another ErroAgenda does not pass for the catalogue's
        // refusal.
        QCOMPARE(erro.Mensagem(), QStringLiteral("Catálogo de municípios inválido."));
    }
}

void tst_Municipios::localizar_data()
{
    QTest::addColumn<TMunicipios>("municipios");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("indice");

    const TMunicipios catalogo = CarregarMunicipios();
    QTest::newRow("primeiro") << catalogo << catalogo.first().Codigo << 0;
    // The cast matches the `int` column; size() gives a qsizetype, and QTest checks the type of
    // the data streamed into a row.
    QTest::newRow("último") << catalogo << catalogo.last().Codigo << int(catalogo.size() - 1);
    QTest::newRow("meio") << catalogo << catalogo[2786].Codigo << 2786;
    QTest::newRow("zero") << catalogo << 0 << -1;
    // Relies on the catalogue having no entry whose code directly follows that of entry 100.
    QTest::newRow("ausente entre dois") << catalogo << catalogo[100].Codigo + 1 << -1;
    QTest::newRow("além do último") << catalogo << 9999999 << -1;
    QTest::newRow("catálogo vazio") << TMunicipios() << 1100015 << -1;
}

void tst_Municipios::localizar()
{
    QFETCH(TMunicipios, municipios);
    QFETCH(int, codigo);
    QFETCH(int, indice);
    QCOMPARE(LocalizarMunicipio(municipios, codigo), indice);
}

QTEST_APPLESS_MAIN(tst_Municipios)
#include "tst_Municipios.moc"
