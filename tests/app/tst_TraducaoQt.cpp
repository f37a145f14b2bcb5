#include "app/TraducaoQt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Runs with the machine's locale at C (see tests/CMakeLists.txt): what the
// user reads must not depend on it.
class tst_TraducaoQt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstalarTraducaoQt(*qApp); }

    // The print preview's own buttons, as the user sees them.
    void previaEmPortugues()
    {
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Print"), "Imprimir");
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Next page"), "Próxima página");
    }

    // A date picker's calendar names the month in Portuguese and starts the
    // week on Sunday, like the month grid beside it.
    void calendarioDoSeletorDeData()
    {
        QDateEdit campo(QDate(2026, 12, 15));
        campo.setCalendarPopup(true);
        QCalendarWidget *calendario = campo.calendarWidget();
        QCOMPARE(calendario->firstDayOfWeek(), Qt::Sunday);
        calendario->setSelectedDate(QDate(2026, 12, 15));
        auto *mes = calendario->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(mes);
        QCOMPARE(mes->text(), QStringLiteral("dezembro"));
        QCOMPARE(calendario->locale().dayName(7, QLocale::ShortFormat), QStringLiteral("dom."));
    }

    // The folder and file pickers list folders as "Pasta" under Portuguese
    // titles (their dates are the presenter's own).
    void seletorDePastas()
    {
        QTemporaryDir raiz;
        QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("Backup")));
        QFileSystemModel modelo;
        const QModelIndex topo = modelo.setRootPath(raiz.path());
        QTRY_COMPARE(modelo.rowCount(topo), 1);
        const QModelIndex pasta = modelo.index(0, 0, topo);
        QCOMPARE(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        QCOMPARE(modelo.index(pasta.row(), 2, topo).data().toString(), QStringLiteral("Pasta"));
    }
};

QTEST_MAIN(tst_TraducaoQt)
#include "tst_TraducaoQt.moc"
