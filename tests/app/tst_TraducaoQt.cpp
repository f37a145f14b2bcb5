#include "TraducaoQt.h"

#include <QApplication>
#include <QTest>

class tst_TraducaoQt : public QObject {
    Q_OBJECT

private slots:
    // The print preview's own buttons, as the user sees them.
    void previaEmPortugues()
    {
        InstalarTraducaoQt(*qApp);
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Print"), "Imprimir");
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Next page"), "Próxima página");
    }
};

QTEST_MAIN(tst_TraducaoQt)
#include "tst_TraducaoQt.moc"
