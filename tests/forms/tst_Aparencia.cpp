#include "forms/Adm_PainelNegocio.h"
#include "forms/Aparencia.h"
#include "forms/Cad_Clientes.h"
#include "forms/CamposHelpers.h"
#include "forms/CorBGR.h"
#include "tests/apoio/ContrasteDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

namespace {

// The caption drawn on a button: its right half, where the text runs past
// the centre and the glyph on the left is not; the frame stays out. Taken
// from the window, so whatever shows through the button is seen as well.
TTintaDesenhada LegendaDoBotao(QPushButton *botao)
{
    // The button's origin is mapped to window coordinates because the window is what is grabbed.
    // For a button of 100 by 30 at scale 1, the part examined starts at (50, 4) and measures 46 by
    // 22.
    QWidget *janela = botao->window();
    const QImage imagem = janela->grab(QRect(botao->mapTo(janela, QPoint()), botao->size())).toImage();
    return TintaDesenhada(imagem, QRect(imagem.width() / 2, 4, imagem.width() / 2 - 4, imagem.height() - 8));
}

// The text of an input field, its frame (drawn in the selection colour when
// focused) left out.
TTintaDesenhada TextoDoCampo(QWidget *campo)
{
    // Four pixels go from each side: a field of 200 by 25 leaves 192 by 17 at scale 1.
    const QImage imagem = campo->grab().toImage();
    return TintaDesenhada(imagem, imagem.rect().adjusted(4, 4, -4, -4));
}

QString Descricao(const TTintaDesenhada &tinta)
{
    return QStringLiteral("contraste %1 entre %2 e %3")
        .arg(tinta.Contraste)
        .arg(tinta.Tinta.name(), tinta.Fundo.name());
}

// Asks a newly created style, so the result does not depend on the palette the application has at
// the moment. The factory hands over ownership, and the palette is returned by value, so it
// outlives the style.
QPalette PaletaFusion()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

} // namespace

class tst_Aparencia : public QObject {
    Q_OBJECT

private slots:
    // Runs after each data row as well as after each plain test.
    void cleanup() { AplicarEstiloSimples(); }
    void CadaAparencia_data();
    void CadaAparencia();
    void AparenciasDistintas();
    void NumeroForaDaFaixaNaoMuda_data();
    void NumeroForaDaFaixaNaoMuda();
    void EstiloPorNome();
    void ControleSimplesIgnoraOEstilo();
};

// The number counts from 1 and the caption is separate from the style name: number 6 is captioned
// "Noite" and activates "Cyan Night".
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
        {QPalette::WindowText, QPalette::Window},       {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},       {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::Text, QPalette::ToolTipBase},
        {QPalette::ButtonText, QPalette::ToolTipBase}, // a highlighted drop-down list
    };
    for (const auto &par : pares) {
        const double contraste = ContrasteWcag(paleta.color(par.texto), paleta.color(par.fundo));
        QVERIFY2(contraste >= 4.5, qPrintable(QStringLiteral("contraste %1 entre %2 e %3")
                                                  .arg(contraste)
                                                  .arg(paleta.color(par.texto).name(), paleta.color(par.fundo).name())));
    }

    // The maroon of warnings and of the cancellation notice, on the window.
    QLabel aviso;
    TextoMarrom(&aviso);
    const double contrasteAviso =
        ContrasteWcag(aviso.palette().color(QPalette::WindowText), aviso.palette().color(QPalette::Window));
    QVERIFY2(contrasteAviso >= 4.5, qPrintable(QStringLiteral("aviso com contraste %1").arg(contrasteAviso)));

    QWidget janela;
    janela.resize(240, 80);
    auto *campo = new QLineEdit(&janela);
    campo->setGeometry(10, 10, 200, 25);
    campo->setPlaceholderText(QStringLiteral("Nome, telefone ou município"));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // The hint reads on the field, and again on the highlight, which shows
    // against the field's own colour; typed text is covered by the pairs above.
    const TTintaDesenhada dica = TextoDoCampo(campo);
    QCOMPARE(dica.Fundo, paleta.color(QPalette::Base));
    QVERIFY2(dica.Contraste >= 4.5, qPrintable(QStringLiteral("dica: ") + Descricao(dica)));
    QColor guardada;
    RealcarControle(campo, guardada);
    const TTintaDesenhada dicaRealcada = TextoDoCampo(campo);
    QCOMPARE(dicaRealcada.Fundo, paleta.color(QPalette::ToolTipBase));
    QVERIFY(dicaRealcada.Fundo != dica.Fundo);
    QVERIFY2(dicaRealcada.Contraste >= 4.5, qPrintable(QStringLiteral("dica realçada: ") + Descricao(dicaRealcada)));
    RestaurarCorControle(campo, guardada);
    QCOMPARE(TextoDoCampo(campo).Tinta, dica.Tinta);

    // The register's footer and "Limpar" keep the plain look, face included,
    // on both pages.
    TfClientes cadastro(nullptr);
    cadastro.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cadastro));
    const auto legivel = [&cadastro](const char *nome) {
        const TTintaDesenhada tinta = LegendaDoBotao(Filho<QPushButton>(&cadastro, nome));
        QVERIFY2(tinta.Contraste >= 4.5, qPrintable(QLatin1String(nome) + QStringLiteral(": ") + Descricao(tinta)));
    };
    legivel("btnNovo");
    legivel("btnFechar");
    Filho<QPushButton>(&cadastro, "btnNovo")->click();
    legivel("btnSalvar");
    legivel("btnVoltar");
    legivel("btnLimparMunicipio");

    // The business panel's charts: titles, labels and the legend read on the
    // chart's background, which is what is drawn there, and each set's bars
    // stand out from it (3:1, as marks) in a colour of its own.
    TVisita concluido;
    concluido.Dia = QDate(2026, 3, 2);
    concluido.Inicio = 540;
    concluido.Estado = Concluido;
    concluido.Servico = QStringLiteral("Corte");
    concluido.Pagamento = {.Registrado = true, .Valor = 500000};
    TVisita cancelado = concluido;
    cancelado.Estado = Cancelado;
    TVisita falta = concluido;
    falta.Estado = NaoCompareceu;
    const TVisitas agenda{concluido, cancelado, falta};
    TfPainelNegocio painel(nullptr);
    painel.Preparar([&agenda](const QDate &) -> const TVisitas & { return agenda; }, concluido.Dia);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    const QList<QChartView *> vistas = painel.findChildren<QChartView *>();
    QVERIFY(!vistas.isEmpty());
    for (QChartView *vista : vistas) {
        const QString nome = vista->objectName();
        QChart *grafico = vista->chart();
        const QColor fundo = grafico->backgroundBrush().color();
        vista->resize(500, 360);
        const QImage imagem = vista->grab().toImage();
        QCOMPARE(TintaDesenhada(imagem, imagem.rect()).Fundo, fundo);
        QList<std::pair<QString, QColor>> textos{{QStringLiteral("título"), grafico->titleBrush().color()},
                                                 {QStringLiteral("legenda"), grafico->legend()->labelColor()}};
        for (QAbstractAxis *eixo : grafico->axes())
            textos << std::pair{QStringLiteral("rótulos do eixo"), eixo->labelsBrush().color()}
                   << std::pair{QStringLiteral("título do eixo"), eixo->titleBrush().color()};
        for (const auto &[parte, cor] : textos)
            QVERIFY2(ContrasteWcag(cor, fundo) >= 4.5,
                     qPrintable(QStringLiteral("%1, %2: contraste %3 entre %4 e %5")
                                    .arg(nome, parte)
                                    .arg(ContrasteWcag(cor, fundo))
                                    .arg(cor.name(), fundo.name())));
        QSet<QRgb> cores;
        for (QAbstractSeries *serie : grafico->series())
            for (QBarSet *conjunto : qobject_cast<QAbstractBarSeries *>(serie)->barSets()) {
                const QColor barra = conjunto->brush().color();
                QVERIFY2(ContrasteWcag(barra, fundo) >= 3,
                         qPrintable(QStringLiteral("%1, barras de %2: contraste %3 entre %4 e %5")
                                        .arg(nome, conjunto->label())
                                        .arg(ContrasteWcag(barra, fundo))
                                        .arg(barra.name(), fundo.name())));
                QVERIFY2(!cores.contains(barra.rgb()), qPrintable(nome + QStringLiteral(": cor repetida")));
                cores.insert(barra.rgb());
            }
        QVERIFY(!cores.isEmpty());
    }
}

void tst_Aparencia::AparenciasDistintas()
{
    // Keyed on window and highlight colour together: two appearances may share one of them, but
    // sharing both shrinks the set below the number of appearances.
    QSet<QPair<QRgb, QRgb>> vistas;
    for (const TAparencia &aparencia : Aparencias()) {
        QVERIFY(AplicarAparencia(aparencia.Numero));
        const QPalette paleta = QApplication::palette();
        vistas.insert({paleta.color(QPalette::Window).rgb(), paleta.color(QPalette::Highlight).rgb()});
    }
    QCOMPARE(vistas.size(), Aparencias().size());
}

// Zero and eleven are the neighbours of the valid range 1 to 10.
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
    // Starts from a real appearance and not from the plain look, so a refused number that fell
    // back to the plain style would be noticed.
    QVERIFY(AplicarAparencia(3));
    const QPalette antes = QApplication::palette();
    const QString folhaAntes = qApp->styleSheet();

    QVERIFY(!AplicarAparencia(numero));
    // Name, palette and style sheet are compared separately, as a refusal could leave one of them
    // half changed.
    QCOMPARE(EstiloAtivo(), QStringLiteral("Emerald Light Slate"));
    QCOMPARE(QApplication::palette(), antes);
    QCOMPARE(qApp->styleSheet(), folhaAntes);
}

void tst_Aparencia::EstiloPorNome()
{
    // The name is matched without regard to case, but the active style is reported in its listed
    // spelling.
    QVERIFY(AplicarEstilo(QStringLiteral("cyan NIGHT")));
    QCOMPARE(EstiloAtivo(), QStringLiteral("Cyan Night"));

    // One letter too many is refused, so a matching beginning is not enough, and the style in
    // force stays.
    QVERIFY(!AplicarEstilo(QStringLiteral("Cyan Nights")));
    QCOMPARE(EstiloAtivo(), QStringLiteral("Cyan Night"));

    // Going back to the plain style must undo both parts of the previous one, the palette and the
    // style sheet.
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
    // Marked before the appearance is applied, so the test shows that the mark survives a later
    // change of style.
    ManterEstiloSimples(simples);

    QVERIFY(AplicarAparencia(6));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(simples->palette().color(QPalette::Button), PaletaFusion().color(QPalette::Button));
    // The unmarked button is the control: it has to follow the application's palette.
    QCOMPARE(comum->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
}

QTEST_MAIN(tst_Aparencia)
#include "tst_Aparencia.moc"
