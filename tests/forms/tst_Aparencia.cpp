#include "Aparencia.h"
#include "CamposHelpers.h"
#include "CorBGR.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// WCAG contrast ratio between two colours: 4.5 is the floor for body text.
double Contraste(const QColor &a, const QColor &b)
{
    auto luminancia = [](const QColor &cor) {
        auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette PaletaFusion()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

} // namespace

class tst_Aparencia : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AplicarEstiloSimples(); }
    void CadaAparencia_data();
    void CadaAparencia();
    void AparenciasDistintas();
    void NumeroForaDaFaixaNaoMuda_data();
    void NumeroForaDaFaixaNaoMuda();
    void EstiloPorNome();
    void ControleSimplesIgnoraOEstilo();
};

void tst_Aparencia::CadaAparencia_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("estilo");

    QTest::newRow("1") << 1 << "Alfazema" << "Lavender Classico";
    QTest::newRow("2") << 2 << "Ametista" << "Amethyst Kamri";
    QTest::newRow("3") << 3 << "Esmeralda" << "Emerald Light Slate";
    QTest::newRow("4") << 4 << "Gelo" << "Iceberg Classico";
    QTest::newRow("5") << 5 << "Lua" << "Luna";
    QTest::newRow("6") << 6 << "Noite" << "Cyan Night";
    QTest::newRow("7") << 7 << "Prata" << "Silver";
    QTest::newRow("8") << 8 << "Quartzo" << "Smokey Quartz Kamri";
    QTest::newRow("9") << 9 << "Safira" << "Sapphire Kamri";
    QTest::newRow("10") << 10 << "Turquesa" << "Turquoise Gray";
}

// Each appearance is listed with its caption and style name, applies, and
// stays readable, with the highlight of the focused field visible.
void tst_Aparencia::CadaAparencia()
{
    QFETCH(int, numero);
    QFETCH(QString, legenda);
    QFETCH(QString, estilo);

    QCOMPARE(Aparencias().size(), 10);
    const TAparencia &aparencia = Aparencias().at(numero - 1);
    QCOMPARE(aparencia.Numero, numero);
    QCOMPARE(aparencia.Legenda, legenda);
    QCOMPARE(aparencia.NomeEstilo, estilo);
    QVERIFY(EstilosDisponiveis().contains(estilo));

    QVERIFY(AplicarAparencia(numero));
    QCOMPARE(EstiloAtivo(), estilo);

    const QPalette paleta = QApplication::palette();
    QVERIFY(paleta != PaletaFusion());
    const struct {
        QPalette::ColorRole texto, fundo;
    } pares[] = {
        {QPalette::WindowText, QPalette::Window},   {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},   {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::Text, QPalette::ToolTipBase},
    };
    for (const auto &par : pares) {
        const double contraste = Contraste(paleta.color(par.texto), paleta.color(par.fundo));
        QVERIFY2(contraste >= 4.5, qPrintable(QStringLiteral("contraste %1 entre %2 e %3")
                                                  .arg(contraste)
                                                  .arg(paleta.color(par.texto).name(), paleta.color(par.fundo).name())));
    }

    // The maroon of warnings and of the cancellation notice, on the window.
    QLabel aviso;
    TextoMarrom(&aviso);
    const double contrasteAviso =
        Contraste(aviso.palette().color(QPalette::WindowText), aviso.palette().color(QPalette::Window));
    QVERIFY2(contrasteAviso >= 4.5, qPrintable(QStringLiteral("aviso com contraste %1").arg(contrasteAviso)));

    QWidget janela;
    janela.resize(240, 80);
    auto *campo = new QLineEdit(&janela);
    campo->setGeometry(10, 10, 200, 25);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QColor guardada;
    RealcarControle(campo, guardada);
    const QImage imagem = campo->grab().toImage();
    QCOMPARE(QColor(imagem.pixel(imagem.width() / 2, imagem.height() / 2)), paleta.color(QPalette::ToolTipBase));
}

void tst_Aparencia::AparenciasDistintas()
{
    QSet<QPair<QRgb, QRgb>> vistas;
    for (const TAparencia &aparencia : Aparencias()) {
        QVERIFY(AplicarAparencia(aparencia.Numero));
        const QPalette paleta = QApplication::palette();
        vistas.insert({paleta.color(QPalette::Window).rgb(), paleta.color(QPalette::Highlight).rgb()});
    }
    QCOMPARE(vistas.size(), Aparencias().size());
}

void tst_Aparencia::NumeroForaDaFaixaNaoMuda_data()
{
    QTest::addColumn<int>("numero");
    QTest::newRow("zero") << 0;
    QTest::newRow("onze") << 11;
    QTest::newRow("negativo") << -1;
}

void tst_Aparencia::NumeroForaDaFaixaNaoMuda()
{
    QFETCH(int, numero);
    QVERIFY(AplicarAparencia(3));
    const QPalette antes = QApplication::palette();
    const QString folhaAntes = qApp->styleSheet();

    QVERIFY(!AplicarAparencia(numero));
    QCOMPARE(EstiloAtivo(), QStringLiteral("Emerald Light Slate"));
    QCOMPARE(QApplication::palette(), antes);
    QCOMPARE(qApp->styleSheet(), folhaAntes);
}

void tst_Aparencia::EstiloPorNome()
{
    QVERIFY(AplicarEstilo(QStringLiteral("cyan NIGHT")));
    QCOMPARE(EstiloAtivo(), QStringLiteral("Cyan Night"));

    QVERIFY(!AplicarEstilo(QStringLiteral("Cyan Nights")));
    QCOMPARE(EstiloAtivo(), QStringLiteral("Cyan Night"));

    QVERIFY(AplicarEstilo(NomeEstiloSimples));
    QCOMPARE(EstiloAtivo(), NomeEstiloSimples);
    QCOMPARE(QApplication::palette(), PaletaFusion());
    QVERIFY(qApp->styleSheet().isEmpty());
}

void tst_Aparencia::ControleSimplesIgnoraOEstilo()
{
    QWidget janela;
    auto *simples = new QPushButton(QStringLiteral("Salvar"), &janela);
    auto *comum = new QPushButton(QStringLiteral("Voltar"), &janela);
    ManterEstiloSimples(simples);

    QVERIFY(AplicarAparencia(6));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(simples->palette().color(QPalette::Button), PaletaFusion().color(QPalette::Button));
    QCOMPARE(comum->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
}

QTEST_MAIN(tst_Aparencia)
#include "tst_Aparencia.moc"
