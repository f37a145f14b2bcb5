#include "forms/PaginacaoRelatorio.h"

#include <QTest>

namespace {

// "page:band@top+height" for every band in order: C<n> header n, D<n> detail
// n, R footer.
QString Descrever(const TPaginacaoRelatorio &paginacao)
{
    // For example, "1:C1@44+70" is the second header on page 1, starting at 44 and 70 high. Whole
    // numbers are written without decimals, which keeps the expected texts short.
    QStringList partes;
    for (const TPaginacaoRelatorio::TBanda &b : paginacao.Bandas()) {
        const QString tipo = b.Tipo == TPaginacaoRelatorio::tbCabecalho ? QStringLiteral("C%1").arg(b.Indice)
                             : b.Tipo == TPaginacaoRelatorio::tbDetalhe ? QStringLiteral("D%1").arg(b.Indice)
                                                                        : QStringLiteral("R");
        partes << QStringLiteral("%1:%2@%3+%4").arg(b.Pagina).arg(tipo).arg(b.Retangulo.top()).arg(b.Retangulo.height());
    }
    return partes.join(u' ');
}

} // namespace

class tst_PaginacaoRelatorio : public QObject {
    Q_OBJECT

private slots:
    void paginar_data();
    void paginar();
};

void tst_PaginacaoRelatorio::paginar_data()
{
    QTest::addColumn<qreal>("altura");
    QTest::addColumn<QList<qreal>>("cabecalhos");
    QTest::addColumn<QList<qreal>>("detalhes");
    QTest::addColumn<int>("paginas");
    QTest::addColumn<QString>("bandas");

    // Page 300 high with a 70 header and a 22 footer: details fit from 70 to 278.
    QTest::newRow("sem detalhes") << qreal(300) << QList<qreal>{44, 70} << QList<qreal>{} << 1
                                  << "1:C0@0+44 1:C1@44+70 1:R@278+22";
    QTest::newRow("detalhes em sequência") << qreal(300) << QList<qreal>{70} << QList<qreal>{55, 60} << 1
                                           << "1:C0@0+70 1:D0@70+55 1:D1@125+60 1:R@278+22";
    // 70 + 100 + 108 is 278, just where the footer begins, so touching the footer still counts as
    // fitting.
    QTest::newRow("cabe exatamente até o rodapé") << qreal(300) << QList<qreal>{70} << QList<qreal>{100, 108} << 1
                                                  << "1:C0@0+70 1:D0@70+100 1:D1@170+108 1:R@278+22";
    // The headers end at 95 and three details reach 260. A fourth would end at 315, past 278, so
    // it moves whole to page 2 and starts at 95 again.
    QTest::newRow("não cabe: inteiro na página seguinte, cabeçalhos repetidos")
        << qreal(300) << QList<qreal>{25, 70} << QList<qreal>{55, 55, 55, 55}
        << 2 << "1:C0@0+25 1:C1@25+70 1:D0@95+55 1:D1@150+55 1:D2@205+55 1:R@278+22 "
                "2:C0@0+25 2:C1@25+70 2:D3@95+55 2:R@278+22";
    // The 500-high detail is cut to 278 - 70 = 208 and fills its page, so the one after it needs a
    // third.
    QTest::newRow("mais alto que a página: página própria, cortado no rodapé")
        << qreal(300) << QList<qreal>{70} << QList<qreal>{55, 500, 55} << 3
        << "1:C0@0+70 1:D0@70+55 1:R@278+22 2:C0@0+70 2:D1@70+208 2:R@278+22 3:C0@0+70 3:D2@70+55 3:R@278+22";
    // A fresh page is already the most room there is, so no page holding just headers and footer
    // comes before it.
    QTest::newRow("primeiro mais alto que a página") << qreal(300) << QList<qreal>{70} << QList<qreal>{500} << 1
                                                     << "1:C0@0+70 1:D0@70+208 1:R@278+22";
}

void tst_PaginacaoRelatorio::paginar()
{
    QFETCH(qreal, altura);
    QFETCH(QList<qreal>, cabecalhos);
    QFETCH(QList<qreal>, detalhes);
    QFETCH(int, paginas);
    QFETCH(QString, bandas);

    // The width of 704 appears in no expected text, since only top and height are described.
    TPaginacaoRelatorio paginacao(QSizeF(704, altura), cabecalhos, 22);
    for (qreal detalhe : detalhes)
        paginacao.Detalhe(detalhe);
    // Read straight after the last detail with no closing call, so the footer of the last page
    // must already be there.
    QCOMPARE(paginacao.Paginas(), paginas);
    QCOMPARE(Descrever(paginacao), bandas);
}

// No application object is created, as nothing here needs widgets or events.
QTEST_APPLESS_MAIN(tst_PaginacaoRelatorio)
#include "tst_PaginacaoRelatorio.moc"
