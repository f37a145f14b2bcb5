#include "app/DicasAgenda.h"
#include "forms/ExibirMensagem.h"

#include "tests/apoio/DialogoDeTeste.h"

#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>

namespace {

// Opens the dialog the way the main window does and answers the device-pixel
// heights of the legend strip and of the line under it.
QSize AlturasDasFaixas()
{
    QWidget dono;
    TfDicasAgenda dicas(&dono);
    dicas.show();
    // This runs in the measuring process, outside any test, so a failure ends the process instead
    // of failing a check.
    if (!QTest::qWaitForWindowExposed(&dicas))
        qFatal("o diálogo não apareceu");
    // The QSize is only a pair here: its width carries the legend's height and its height that of
    // the strip below. The size of a grabbed pixmap counts device pixels, so it grows with the
    // scale.
    return QSize(dicas.findChild<QWidget *>(QStringLiteral("LegendaGrade"))->grab().height(),
                 dicas.findChild<QWidget *>(QStringLiteral("ChanfroLegenda"))->grab().height());
}

// Shared by main(), which looks for it, and faixasEscalam(), which passes it on.
const char ArgumentoMedir[] = "--medir-faixas";

} // namespace

class tst_DicasAgenda : public QObject {
    Q_OBJECT

private slots:
    void conteudoEFoco();
    void soCresce();
    void legendaPintada();
    void faixasEscalam_data();
    void faixasEscalam();
};

// exec() does not return while the dialog is open, so the callback is registered first, collects
// its readings inside the open dialog and leaves the comparisons for afterwards.
void tst_DicasAgenda::conteudoEFoco()
{
    TVigiaDeDialogo vigia;
    QString focado;
    QStringList paragrafos;
    bool somenteLeitura = false;
    AoAbrirDialogo<TfDicasAgenda>([&](TfDicasAgenda *dicas) {
        focado = dicas->focusWidget()->objectName();
        auto *texto = dicas->findChild<QTextEdit *>(QStringLiteral("TextoDicas"));
        somenteLeitura = texto->isReadOnly();
        paragrafos = texto->toPlainText().split(u'\n');
        // This click is what makes exec() return mrFechar, so the readings above come before it.
        dicas->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });

    QWidget dono;
    TfDicasAgenda dicas(&dono);
    QCOMPARE(dicas.windowTitle(), QStringLiteral("Como usar a agenda"));
    QCOMPARE(dicas.exec(), int(mrFechar));
    QCOMPARE(focado, QStringLiteral("btnFechar"));
    QVERIFY(somenteLeitura);
    // The size is checked before the fixed positions are read: index 10 is the last heading and
    // index 11 the text under it.
    QCOMPARE(paragrafos.size(), 12);
    QCOMPARE(paragrafos[0], QStringLiteral("Configure seu expediente"));
    QCOMPARE(paragrafos[10], QStringLiteral("Calendário"));
    QCOMPARE(paragrafos[11], QStringLiteral("O número em cada dia indica quantos atendimentos estão pendentes. "
                                            "Clique no dia para consultar a agenda."));
}

// The opening size is also the minimum: a request for 600x300 leaves the dialog at 900x510, while
// 1100x700 is taken as asked.
void tst_DicasAgenda::soCresce()
{
    QWidget dono;
    TfDicasAgenda dicas(&dono);
    dicas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dicas));
    QCOMPARE(dicas.size(), QSize(900, 510));

    dicas.resize(600, 300);
    QCOMPARE(dicas.size(), QSize(900, 510));
    dicas.resize(1100, 700);
    QCOMPARE(dicas.size(), QSize(1100, 700));
}

void tst_DicasAgenda::legendaPintada()
{
    QWidget dono;
    TfDicasAgenda dicas(&dono);
    dicas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dicas));
    const QImage legenda = dicas.findChild<QWidget *>(QStringLiteral("LegendaGrade"))->grab().toImage();

    QSet<QRgb> cores;
    // One row of pixels, halfway down, is enough to meet the legend's colours. The mask drops the
    // alpha byte, so 0xFFE1842B is kept as 0xE1842B, which is QColor(225, 132, 43).
    for (int x = 0; x < legenda.width(); ++x)
        cores.insert(legenda.pixel(x, legenda.height() / 2) & 0xFFFFFF);
    for (const QColor &cor : {QColor(225, 132, 43), QColor(65, 147, 83), QColor(128, 128, 128)})
        QVERIFY2(cores.contains(cor.rgb() & 0xFFFFFF), qPrintable(cor.name()));
}

void tst_DicasAgenda::faixasEscalam_data()
{
    QTest::addColumn<QByteArray>("escala");
    QTest::addColumn<QSize>("alturas");

    // The second row is the first times 1.5: 38 becomes 57 and 12 becomes 18.
    QTest::newRow("96 ppp") << QByteArray("1") << QSize(38, 12);
    QTest::newRow("144 ppp") << QByteArray("1.5") << QSize(57, 18);
}

void tst_DicasAgenda::faixasEscalam()
{
    // The scale of a screen is fixed when the application starts, so each
    // density is measured in a process of its own.
    QFETCH(QByteArray, escala);
    QProcess medicao;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child process open its dialog without a display.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(escala));
    medicao.setProcessEnvironment(ambiente);
    medicao.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ArgumentoMedir)});
    QVERIFY(medicao.waitForFinished(30000));
    QCOMPARE(medicao.exitCode(), 0);

    // The child prints one line such as "57 18", legend first, in the order of the pair in the
    // "alturas" column.
    const QList<QByteArray> alturas = medicao.readAllStandardOutput().trimmed().split(' ');
    QCOMPARE(alturas.size(), 2);
    QTEST(QSize(alturas[0].toInt(), alturas[1].toInt()), "alturas");
}

// Written out in place of QTEST_MAIN because the measuring argument has to be caught before the
// test runner parses the command line.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], ArgumentoMedir) == 0) {
        const QSize alturas = AlturasDasFaixas();
        std::printf("%d %d\n", alturas.width(), alturas.height());
        return 0;
    }
    tst_DicasAgenda teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_DicasAgenda.moc"
