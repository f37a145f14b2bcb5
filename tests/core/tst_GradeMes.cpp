#include "core/GradeMes.h"

#include <QTest>

// The month calendar's cells: sizes for an area, and the cell under a point.
class tst_GradeMes : public QObject {
    Q_OBJECT

private slots:
    void medidas_data();
    void medidas();
    void celulaEm_data();
    void celulaEm();
};

void tst_GradeMes::medidas_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("altura");

    // Seven columns of 36 with a line each take 259 of the 264 pixels; the 5 left over are too few
    // to widen every column by one.
    QTest::newRow("tamanho do painel") << QSize(264, 330) << 36 << 49;
    // The least sizes hold even when the grid outgrows its area: 7 * 21 = 147 pixels in a width of
    // 100.
    QTest::newRow("estreita e baixa: mínimos") << QSize(100, 150) << 20 << 28;
    QTest::newRow("exatamente nos mínimos") << QSize(148, 200) << 20 << 28;
    QTest::newRow("um pixel abaixo dos mínimos") << QSize(147, 199) << 20 << 28;
}

void tst_GradeMes::medidas()
{
    QFETCH(QSize, area);
    QFETCH(int, largura);
    QFETCH(int, altura);

    TGradeMes grade;
    grade.Redimensionar(area.width(), area.height());
    QCOMPARE(grade.LarguraColuna(), largura);
    QCOMPARE(grade.AlturaLinha(0), 24);
    QCOMPARE(grade.AlturaLinha(1), altura);
    QCOMPARE(grade.AlturaLinha(6), altura);
    // Cells follow one another with one grid line between them.
    QCOMPARE(grade.Celula(1, 0), QRect(0, 25, largura, altura));
    QCOMPARE(grade.Celula(6, 6).topLeft(), QPoint(6 * (largura + 1), 25 + 5 * (altura + 1)));
}

void tst_GradeMes::celulaEm_data()
{
    QTest::addColumn<QPoint>("ponto");
    QTest::addColumn<bool>("dentro");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");

    // Columns 36 wide, week rows 49 high (area 264 × 330).
    QTest::newRow("cabeçalho") << QPoint(10, 23) << true << 0 << 0;
    // The header covers y = 0 to 23, so 24 is the grid line, which belongs to the row above it.
    QTest::newRow("linha sob o cabeçalho") << QPoint(10, 24) << true << 0 << 0;
    QTest::newRow("primeira semana") << QPoint(10, 25) << true << 1 << 0;
    QTest::newRow("última célula") << QPoint(6 * 37 + 35, 25 + 5 * 50 + 48) << true << 6 << 6;
    QTest::newRow("à direita da grade") << QPoint(7 * 37, 100) << false << 0 << 0;
    QTest::newRow("abaixo da grade") << QPoint(10, 25 + 6 * 50) << false << 0 << 0;
    QTest::newRow("fora à esquerda") << QPoint(-1, 100) << false << 0 << 0;
}

void tst_GradeMes::celulaEm()
{
    QFETCH(QPoint, ponto);
    QFETCH(bool, dentro);

    TGradeMes grade;
    grade.Redimensionar(264, 330);
    int linha = -1;
    int coluna = -1;
    QCOMPARE(grade.CelulaEm(ponto, linha, coluna), dentro);
    if (dentro) {
        QTEST(linha, "linha");
        QTEST(coluna, "coluna");
    }
}

QTEST_MAIN(tst_GradeMes)
#include "tst_GradeMes.moc"
