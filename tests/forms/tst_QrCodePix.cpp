#include "core/BrCodePix.h"
#include "forms/QrCodePix.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/RotuloDeTeste.h"

#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr qint64 Real = 10000; // prices are counted in ten-thousandths

// The longest code the program can make: every field at its limit.
TCobrancaPix MaiorCobranca()
{
    // The key is 65 letters plus the 12 of "@exemplo.com", 77 in all. The amount is 9999999999
    // reais and 99 cents; 99 * Real / 100 multiplies first and gives 9900 ten-thousandths.
    return {QString(65, u'a') + QStringLiteral("@exemplo.com"), QString(25, u'N'), QString(15, u'C'),
            9999999999 * Real + 99 * Real / 100, QString(25, u'T')};
}

} // namespace

class tst_QrCodePix : public QObject {
    Q_OBJECT

private slots:
    void imagemLidaDeVolta_data();
    void imagemLidaDeVolta();
    void copiarCodigo();
    void valorMostrado_data();
    void valorMostrado();
};

void tst_QrCodePix::imagemLidaDeVolta_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("pixelsPorModulo");

    // Real / 100 is 100 ten-thousandths, one cent. Two pixels per module is the smallest size
    // tried, and so the hardest to read.
    QTest::newRow("um centavo, menor módulo")
        << BrCodePix({QStringLiteral("12345678909"), QStringLiteral("José Ação Ltda"), QStringLiteral("São Paulo"),
                      Real / 100, QString()})
        << 2;
    QTest::newRow("sem valor") << BrCodePix({QStringLiteral("+5511987654321"), QStringLiteral("Oficina"),
                                             QStringLiteral("Rio"), 0, QStringLiteral("OS123")})
                               << 4;
    QTest::newRow("o mais longo") << BrCodePix(MaiorCobranca()) << 4;
}

void tst_QrCodePix::imagemLidaDeVolta()
{
    QFETCH(QString, codigo);
    QFETCH(int, pixelsPorModulo);
    // Without the reader the test is skipped, not failed, and the image goes unchecked.
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (leitor.isEmpty())
        QSKIP("zbarimg (pacote zbar-tools) não está instalado; scripts/test.sh o instala.");

    const QImage imagem = ImagemQrCode(codigo, pixelsPorModulo);
    QVERIFY(!imagem.isNull());
    // The quiet zone: four modules of white on every side.
    const int margem = 4 * pixelsPorModulo;
    const int lado = imagem.width();
    // Made in the image's own format so that the strips are compared like with like.
    QImage branca(lado, margem, imagem.format());
    branca.fill(Qt::white);
    // The first two strips are the top and bottom. Turning the image by 90 degrees brings its left
    // and right sides to those places, so the same two cuts serve again.
    for (const QImage &faixa : {imagem.copy(0, 0, lado, margem), imagem.copy(0, lado - margem, lado, margem),
                                imagem.transformed(QTransform().rotate(90)).copy(0, 0, lado, margem),
                                imagem.transformed(QTransform().rotate(90)).copy(0, lado - margem, lado, margem)})
        QCOMPARE(faixa, branca);
    // Deleted with its contents when the test ends, so it has to outlive the reader's run.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pix.png"));
    QVERIFY(imagem.save(arquivo));

    QProcess zbar;
    // With --raw only the decoded text is printed, without the kind of symbol before it, and -q
    // leaves out the summary. The line break at the end is trimmed below.
    zbar.start(leitor, {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo});
    QVERIFY(zbar.waitForFinished(30000));
    QCOMPARE(zbar.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), codigo);
}

void tst_QrCodePix::copiarCodigo()
{
    const QString codigo = BrCodePix(MaiorCobranca());
    TfQrPix painel(nullptr);
    // The amount is given apart from the code, and differs from the one inside it, so the label
    // must come from this argument: 150 * Real is shown as R$ 150,00.
    painel.Mostrar(codigo, 150 * Real);
    QCOMPARE(Filho<QLabel>(&painel, "lblValor")->text(), QStringLiteral("Valor: R$ 150,00"));
    QVERIFY(!Filho<QLabel>(&painel, "imgQrCode")->pixmap().isNull());

    // Emptied first, so that text left by something else can't pass for the copied code.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Filho<QPushButton>(&painel, "btnCopiarPix"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), codigo);
}

void tst_QrCodePix::valorMostrado_data()
{
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<QString>("texto");
    const QString aCombinar = QStringLiteral("Valor: a combinar no aplicativo do banco");
    QTest::newRow("um centavo") << qint64(100) << "Valor: R$ 0,01";
    QTest::newRow("com milhar") << 1500 * Real << "Valor: R$ 1.500,00";
    QTest::newRow("vazio ou zero") << qint64(0) << aCombinar;
    QTest::newRow("menos de meio centavo") << qint64(49) << aCombinar;
}

// Under the image, the amount the code carries or, when it carries none,
// that the payer types it: never "R$ 0,00" over a code without an amount.
void tst_QrCodePix::valorMostrado()
{
    QFETCH(qint64, valor);
    QFETCH(QString, texto);
    TCobrancaPix cobranca = MaiorCobranca();
    cobranca.Valor = valor;
    const QString codigo = BrCodePix(cobranca);
    // The amount's field (54) follows the currency's (53, "986") when there is one.
    QCOMPARE(codigo.contains(QStringLiteral("5303986" "54")),
             texto != QStringLiteral("Valor: a combinar no aplicativo do banco"));
    TfQrPix painel(nullptr);
    painel.setFixedWidth(230); // as wide as the record gives it
    painel.Mostrar(codigo, valor);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    const auto *rotulo = Filho<QLabel>(&painel, "lblValor");
    QCOMPARE(rotulo->text(), texto);
    QVERIFY2(TextoInteiro(rotulo), qPrintable(texto));
}

QTEST_MAIN(tst_QrCodePix)
#include "tst_QrCodePix.moc"
