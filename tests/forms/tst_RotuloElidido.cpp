#include "forms/RotuloElidido.h"

#include <QtTest>

// The status bar's server label: the state words stay whole and only the
// server's name is cut, in the middle, while the state fits.
class tst_RotuloElidido : public QObject {
    Q_OBJECT

private slots:
    void inicioInteiro_data();
    void inicioInteiro();
};

void tst_RotuloElidido::inicioInteiro_data()
{
    QTest::addColumn<QString>("amostra"); // the width of this text, in the label's font
    QTest::addColumn<QString>("comeco");  // how the visible text starts
    QTest::addColumn<bool>("cortado");
    QTest::newRow("cabe inteiro") << "Sem contato com o servidor · Servidor: 127.0.0.1/3050:agenda   "
                                  << "Sem contato com o servidor · Servidor: 127.0.0.1/3050:agenda" << false;
    QTest::newRow("só o servidor cortado") << "Sem contato com o servidor · Servidor: 12"
                                           << "Sem contato com o servidor · " << true;
    QTest::newRow("nem o estado cabe") << "Sem contato"
                                       << "Sem" << true;
}

void tst_RotuloElidido::inicioInteiro()
{
    QFETCH(QString, amostra);
    QFETCH(QString, comeco);
    QFETCH(bool, cortado);
    TRotuloElidido rotulo(nullptr, Qt::ElideMiddle);
    rotulo.setContentsMargins(0, 0, 0, 0);
    rotulo.DefinirTexto(QStringLiteral("Sem contato com o servidor · "),
                        QStringLiteral("Servidor: 127.0.0.1/3050:agenda"));
    rotulo.resize(rotulo.fontMetrics().horizontalAdvance(amostra), 20);
    const QString visivel = rotulo.TextoVisivel();
    QVERIFY2(visivel.startsWith(comeco), qPrintable(visivel));
    QCOMPARE(visivel != rotulo.text(), cortado);
    QVERIFY(rotulo.fontMetrics().horizontalAdvance(visivel) <= rotulo.contentsRect().width());
    // Cut in the middle of the name: its end still shows.
    if (cortado && comeco.endsWith(u' '))
        QVERIFY2(visivel.mid(comeco.size()).contains(u'…') && visivel.endsWith(u'a'), qPrintable(visivel));

    // A text set on its own later keeps no head of the earlier one.
    rotulo.setText(QStringLiteral("Ao vivo"));
    QCOMPARE(rotulo.TextoVisivel(), rotulo.fontMetrics().elidedText(QStringLiteral("Ao vivo"), Qt::ElideMiddle,
                                                                    rotulo.contentsRect().width()));
}

QTEST_MAIN(tst_RotuloElidido)
#include "tst_RotuloElidido.moc"
