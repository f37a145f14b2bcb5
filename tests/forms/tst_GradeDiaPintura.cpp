#include "core/Agenda.h"
#include "core/Relogio.h"
#include "forms/CorBGR.h"
#include "forms/FonteSegoe.h"
#include "forms/GradeDiaPintura.h"
#include "forms/MarcaConfirmacao.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/ContrasteDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include "forms/Aparencia.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>
#include <limits>

namespace {

const QDate Sexta(2026, 12, 4);
constexpr int Largura = 400; // blocks run from x 78 to 391

// Minute m of a day whose axis starts at 08:00.
int Y(int minuto)
{
    // One pixel per minute below a top margin of 14: 09:00 is 540 - 480 + 14 = 74.
    return minuto - H(8) + 14;
}

// The grid as the main window shows it: the plain window colour under every appearance.
class TQuadroDeTeste : public QWidget
{
public:
    TQuadroDeTeste(const TAgenda &agenda, QWidget *dono) : QWidget(dono), FAgenda(agenda)
    {
        // The height is taken once, so the agenda must already show its day when the widget is
        // created.
        setFixedSize(Largura, agenda.DoDia().Grade.Altura());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        pintor.setFont(FonteSegoeUI(13));
        // The style's standard palette does not follow the palette set on the application, which
        // keeps the ground the same under each appearance. The -1 selects no block.
        PintarDia(pintor, FAgenda, width(), -1, style()->standardPalette().color(QPalette::Base));
    }

private:
    // Not owned: the agenda has to outlive the widget.
    const TAgenda &FAgenda;
};

} // namespace

// The day grid painted from the book's value into an image: no window, no database.
class tst_GradeDiaPintura : public QObject {
    Q_OBJECT

private slots:
    // Runs after each row, so a fixed time never reaches the next test.
    void cleanup() { Relogio::Liberar(); }
    void cores_data();
    void cores();
    void blocoComValoresDanificados_data();
    void blocoComValoresDanificados();
    void textosLegiveis();
    void serie();
    void confirmacao_data();
    void confirmacao();
    void margensHachuradas();
};

void tst_GradeDiaPintura::cores_data()
{
    QTest::addColumn<QPoint>("ponto");
    QTest::addColumn<QColor>("cor");

    // Inside the blocks but far to the right of the short names, so the samples meet the fill and
    // not a letter.
    const int x = 370;
    QTest::newRow("livre") << QPoint(x, Y(H(8, 30))) << QColor(Qt::white);
    QTest::newRow("pausa") << QPoint(x, Y(H(12, 30))) << QColor(227, 231, 235);
    QTest::newRow("linha da hora") << QPoint(x, Y(H(11))) << QColor(192, 203, 210);
    // Caio's visit covers this time but is cancelled, so the free colour must show through.
    QTest::newRow("cancelado não desenhado") << QPoint(x, Y(H(14, 30))) << QColor(Qt::white);
    QTest::newRow("pendente") << QPoint(x, Y(H(10, 15))) << QColor(255, 240, 213);
    // Bia comes first in the array, so Ana, later, covers her where they meet.
    QTest::newRow("o posterior cobre") << QPoint(x, Y(H(9, 45))) << QColor(241, 255, 240);
    // 78 is the left edge of the blocks, where the outline of the selected one runs; 16:30 lies
    // halfway down Davi's.
    QTest::newRow("contorno do selecionado") << QPoint(78, Y(H(16, 30))) << QColor(65, 102, 144);
    // One pixel past the last column of the blocks, at a time when Bia's is beside it.
    QTest::newRow("margem direita limpa") << QPoint(392, Y(H(10, 15))) << QColor(Qt::white);
}

void tst_GradeDiaPintura::cores()
{
    QFETCH(QPoint, ponto);
    Relogio::Fixar(QDateTime(Sexta, QTime(10, 0)));
    TAgenda agenda({});
    agenda.DefinirDisponibilidade(ExpedienteDeTeste());
    // The order matters twice: a later visit is painted over an earlier one, and the index 3 given
    // to PintarDia below picks Davi. Bia and Ana share 09:30 to 10:00, so 09:45 shows who covers
    // whom and 10:15 shows Bia alone.
    agenda.Carregar({VisitaDeTeste("Bia", Sexta, H(9, 30), H(10, 30)),
                     VisitaDeTeste("Ana", Sexta, H(9), H(10), Concluido),
                     VisitaDeTeste("Caio", Sexta, H(14), H(15), Cancelado), VisitaDeTeste("Davi", Sexta, H(16), H(17))});
    agenda.MostrarDia(Sexta);
    agenda.Atualizar();

    // A new QImage holds undefined pixels and is not filled here, so the white samples also prove
    // that PintarDia paints the ground.
    QImage imagem(Largura, agenda.DoDia().Grade.Altura(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter pintor(&imagem);
        pintor.setFont(FonteSegoeUI(13));
        PintarDia(pintor, agenda, Largura, 3, Qt::white);
    }
    QTEST(QColor(imagem.pixel(ponto)), "cor");
}

void tst_GradeDiaPintura::blocoComValoresDanificados_data()
{
    QTest::addColumn<TVisita>("visita");
    QTest::addColumn<QColor>("cor");
    // The distance between these two does not fit in an int, so the row that uses both also checks
    // that no length overflows.
    constexpr int Menor = std::numeric_limits<int>::min(), Maior = std::numeric_limits<int>::max();
    const QColor neutra = CorBGR(CoresGrade::EstadoDesconhecido);
    const auto visita = [](int inicio, int fim, TEstado estado = Agendado) {
        return VisitaDeTeste(QStringLiteral("Ana"), Sexta, inicio, fim, estado);
    };
    QTest::newRow("estado no maior smallint") << visita(H(9), H(10), TEstado(32767)) << neutra;
    QTest::newRow("estado no menor smallint") << visita(H(9), H(10), TEstado(-32768)) << neutra;
    // The first value past the known states, where a range check that is off by one would show.
    QTest::newRow("estado logo após Não compareceu") << visita(H(9), H(10), TEstado(4)) << neutra;
    QTest::newRow("fim no maior inteiro") << visita(H(9), Maior) << CorBGR(CoresGrade::Estado[Agendado]);
    QTest::newRow("do menor ao maior inteiro") << visita(Menor, Maior, Concluido)
                                               << CorBGR(CoresGrade::Estado[Concluido]);
}

// Blocks from a damaged file paint within the grid, an unknown state in the
// neutral colour.
void tst_GradeDiaPintura::blocoComValoresDanificados()
{
    QFETCH(TVisita, visita);
    QFETCH(QColor, cor);
    // Added to each row: a damaged attendance type must not change the colour of the block.
    visita.TipoAtendimento = TTipoAtendimento(-1);
    TGradeDia grade(ExpedienteDeTeste(), Sexta);
    grade.Incluir(visita);
    // A whole day at one pixel per minute takes 1440 rows plus the margin, so 1500 leaves room for
    // it, while an end at the largest int must not stretch the grid.
    QVERIFY(grade.Altura() <= 1500);

    QImage imagem(Largura, grade.Altura(), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    TPintorGrade(pintor, grade, imagem.width(), Qt::white).PintarBloco(visita, false);
    // The painter lives until the end of the function, so it is ended by hand before the image is
    // read.
    pintor.end();
    // The smallest int is clamped to the start of the grid, where the visible part of that block
    // begins. For the 09:00 blocks, 40 rows further down is 09:40, still inside.
    const int y = grade.Y(std::clamp(visita.Inicio, grade.Inicio(), grade.Fim())) + 40;
    QCOMPARE(imagem.pixelColor(TGradeDia::EsquerdaFaixas + 200, y), cor);
}


// The grid keeps its own light colours under every appearance: each text it
// writes reads (4.5:1) on what lies under it.
void tst_GradeDiaPintura::textosLegiveis()
{
    Relogio::Fixar(QDateTime(Sexta, QTime(10, 0)));
    TAgenda agenda({});
    agenda.DefinirDisponibilidade(ExpedienteDeTeste());
    // Three visits for three grounds: concluded, selected (index 1, Bia) and unknown state.
    TVisita ana = VisitaDeTeste("Ana", Sexta, H(9), H(10), Concluido);
    TVisita bia = VisitaDeTeste("Bia", Sexta, H(10), H(11));
    // A damaged state: the grey of unknown states.
    TVisita caio = VisitaDeTeste("Caio", Sexta, H(14), H(15), TEstado(7));
    agenda.Carregar({ana, bia, caio});
    agenda.MostrarDia(Sexta);
    agenda.Atualizar();
    QImage imagem(Largura, agenda.DoDia().Grade.Altura(), QImage::Format_RGB32);
    {
        QPainter pintor(&imagem);
        pintor.setFont(FonteSegoeUI(13));
        PintarDia(pintor, agenda, Largura, 1, Qt::white);
    }

    // Each line of text has its own area, so a clear first line cannot hide a faint second one.
    // Ana's first covers rows 76 to 103 and her second starts at row 104.
    const struct {
        const char *nome;
        QRect area;
    } textos[] = {
        {"hora", QRect(9, Y(H(11)) - 8, 60, 16)},
        {"pausa", QRect(80, Y(H(12)) + 2, 300, 56)},
        {"concluído, 1ª linha", QRect(80, Y(H(9)) + 2, 300, 28)},
        {"concluído, 2ª linha", QRect(80, Y(H(9, 30)), 300, 28)},
        {"selecionado, 1ª linha", QRect(80, Y(H(10)) + 2, 300, 28)},
        {"selecionado, 2ª linha", QRect(80, Y(H(10, 30)), 300, 28)},
        {"desconhecido, 1ª linha", QRect(80, Y(H(14)) + 2, 300, 28)},
        {"desconhecido, 2ª linha", QRect(80, Y(H(14, 30)), 300, 28)},
    };
    for (const auto &texto : textos) {
        const TTintaDesenhada tinta = TintaDesenhada(imagem, texto.area);
        // An area with nothing drawn has a contrast of 1, so a missing text fails here as well as
        // a pale one.
        QVERIFY2(tinta.Contraste >= 4.5, qPrintable(QStringLiteral("%1: contraste %2 entre %3 e %4")
                                                        .arg(QString::fromUtf8(texto.nome))
                                                        .arg(tinta.Contraste)
                                                        .arg(tinta.Tinta.name(), tinta.Fundo.name())));
    }
}

// An appointment of a series carries the repeat mark at the end of its
// first line, and its hint says its place in the series; one of its own neither.
void tst_GradeDiaPintura::serie()
{
    Relogio::Fixar(QDateTime(Sexta, QTime(10, 0)));
    TAgenda agenda({});
    agenda.DefinirDisponibilidade(ExpedienteDeTeste());
    TVisita ana = VisitaDeTeste("Ana", Sexta, H(9), H(10));
    // The last two numbers come back in the hint checked below as 3 de 10.
    ana.Serie = {7, 3, 10};
    // Half an hour is 30 rows, enough for one line only, so the mark has to find its place in that
    // layout too.
    TVisita bia = VisitaDeTeste("Bia", Sexta, H(10), H(10, 30));
    bia.Serie = {7, 4, 10};
    const TVisita caio = VisitaDeTeste("Caio", Sexta, H(14), H(15));
    agenda.Carregar({ana, bia, caio});
    agenda.MostrarDia(Sexta);
    agenda.Atualizar();
    QImage imagem(Largura, agenda.DoDia().Grade.Altura(), QImage::Format_RGB32);
    {
        QPainter pintor(&imagem);
        pintor.setFont(FonteSegoeUI(13));
        PintarDia(pintor, agenda, Largura, -1, Qt::white);
    }
    Capturar(imagem, QStringLiteral("grade-com-serie"));

    // The right end of each first line, where the mark goes.
    const auto marca = [&](int inicio, int fim) {
        // The area hangs from the middle of the block. For 09:00 to 10:00 the middle is row 104
        // and the area covers rows 92 to 105, the end of the first line; for half an hour it
        // covers the middle of the single line.
        const int meio = (Y(inicio) + Y(fim)) / 2;
        return TintaDesenhada(imagem, QRect(Largura - 40, meio - 12, 30, 14)).Contraste;
    };
    QVERIFY2(marca(H(9), H(10)) >= 3, "a série de duas linhas sem a marca");
    QVERIFY2(marca(H(10), H(10, 30)) >= 3, "a série de uma linha sem a marca");
    // Exactly 1: in an area of one plain colour, ink and ground are the same.
    QCOMPARE(marca(H(14), H(15)), 1.0);

    QVERIFY(DicaDoBloco(ana).endsWith(QStringLiteral("\nSérie: 3 de 10")));
    QVERIFY(!DicaDoBloco(caio).contains(QStringLiteral("Série")));
}

// The client's answer shows as a mark at the end of the first line, left of
// the series mark, readable on every block colour; not asked shows none.
void tst_GradeDiaPintura::confirmacao_data()
{
    // An int column, so that a code outside the enum can be a row.
    QTest::addColumn<int>("confirmacao");
    QTest::addColumn<bool>("marca");
    QTest::newRow("não perguntado") << int(cfNaoPerguntado) << false;
    QTest::newRow("lembrete enviado") << int(cfLembreteEnviado) << true;
    QTest::newRow("confirmado") << int(cfConfirmado) << true;
    QTest::newRow("recusado") << int(cfRecusado) << true;
    QTest::newRow("código desconhecido") << 9 << false;
}

void tst_GradeDiaPintura::confirmacao()
{
    QFETCH(int, confirmacao);
    QFETCH(bool, marca);
    Relogio::Fixar(QDateTime(Sexta, QTime(10, 0)));
    TAgenda agenda({});
    agenda.DefinirDisponibilidade(ExpedienteDeTeste());
    TVisita ana = VisitaDeTeste("Ana", Sexta, H(9), H(10));
    ana.Serie = {7, 3, 10};
    ana.Confirmacao = TConfirmacao(confirmacao);
    agenda.Carregar({ana});
    agenda.MostrarDia(Sexta);
    agenda.Atualizar();
    QImage imagem(Largura, agenda.DoDia().Grade.Altura(), QImage::Format_RGB32);
    {
        QPainter pintor(&imagem);
        pintor.setFont(FonteSegoeUI(13));
        PintarDia(pintor, agenda, Largura, -1, Qt::white);
    }
    const int meio = (Y(H(9)) + Y(H(10))) / 2;
    const double contraste = TintaDesenhada(imagem, QRect(Largura - 62, meio - 12, 20, 14)).Contraste;
    if (marca)
        QVERIFY2(contraste >= 3, qPrintable(QStringLiteral("contraste %1").arg(contraste)));
    else
        QCOMPARE(contraste, 1.0);
    QCOMPARE(DicaDoBloco(ana).contains(QStringLiteral("\nConfirmação: ")), confirmacao != cfNaoPerguntado);
    // A booking from the booking page says so, below its confirmation.
    QVERIFY(!DicaDoBloco(ana).contains(QStringLiteral("internet")));
    ana.PelaInternet = true;
    QVERIFY(DicaDoBloco(ana).endsWith(QStringLiteral("\nAgendado pela internet")));

    for (const quint32 estado : CoresGrade::Estado) {
        const QColor cor = CorMarcaConfirmacao(TConfirmacao(confirmacao), CorBGR(CoresGrade::Texto));
        const double c = ContrasteWcag(cor, CorBGR(estado));
        QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("contraste %1 sobre %2").arg(c).arg(estado, 0, 16)));
    }
}

// The time kept around a block is hatched, only where a margin is not 0:
// Ana's Escova keeps 15 minutes before and 30 after; Bia's visit adds the
// travel on both sides; Caio's Corte keeps nothing.
void tst_GradeDiaPintura::margensHachuradas()
{
    Relogio::Fixar(QDateTime(Sexta, QTime(8, 0)));
    TAgenda agenda({});
    const TDisponibilidade d = ExpedienteDeTeste();
    agenda.DefinirDisponibilidade(d);
    TVisita ana = VisitaDeTeste("Ana", Sexta, H(9), H(10));
    ana.Servico = QStringLiteral("Escova");
    TVisita bia = VisitaDeTeste("Bia", Sexta, H(13, 30), H(14, 15));
    bia.TipoAtendimento = taVisitaExterna;
    bia.Endereco = QStringLiteral("Rua das Flores, 12");
    const TVisita caio = VisitaDeTeste("Caio", Sexta, H(15, 30), H(16, 30));
    // A copy with 20 minutes of travel, used only to work out the margins; the agenda keeps the
    // working hours without it.
    TDisponibilidade comDeslocamento = d;
    comDeslocamento.Deslocamento = 20;
    agenda.DefinirMargens(MargensDe({{.Nome = "Escova", .PreparacaoAntes = 15, .IntervaloDepois = 30}}, comDeslocamento));
    agenda.Carregar({ana, bia, caio});
    agenda.MostrarDia(Sexta);
    agenda.Atualizar();

    // Declared after the agenda, so the window and its grid widget are destroyed before the agenda
    // they read.
    QWidget janela;
    auto *leiaute = new QVBoxLayout(&janela);
    leiaute->addWidget(new QLabel(QStringLiteral("Agenda de sexta-feira"), &janela));
    auto *quadro = new TQuadroDeTeste(agenda, &janela);
    leiaute->addWidget(quadro);
    // grab() renders the widget without the window being shown.
    const QImage imagem = quadro->grab().toImage();

    const QColor hachura = CorBGR(CoresGrade::Margem);
    // Hatching leaves gaps between its lines, so a single pixel decides nothing and the whole
    // range is searched for one of that colour. The last row is left out: 08:45 to 09:00 looks at
    // rows 59 to 73, and Ana's block starts at 74.
    const auto hachurado = [&](int inicio, int fim) {
        for (int y = Y(inicio); y < Y(fim); ++y)
            for (int x = 100; x < 380; ++x)
                if (QColor(imagem.pixel(x, y)) == hachura)
                    return true;
        return false;
    };
    QVERIFY(hachurado(H(8, 45), H(9)));
    // Stops one minute short of the margin, so together with the check above it places the start
    // of the hatching at 08:45 or later.
    QVERIFY(!hachurado(H(8, 15), H(8, 44)));
    QVERIFY(hachurado(H(10), H(10, 30)));
    QVERIFY(!hachurado(H(10, 31), H(11)));
    // 20 minutes of travel before 13:30 start at 13:10; the 20 after 14:15 end at 14:35.
    QVERIFY(hachurado(H(13, 10), H(13, 30)));
    QVERIFY(hachurado(H(14, 15), H(14, 35)));
    // Reaches half an hour beyond the visit on both sides and covers the block itself.
    QVERIFY(!hachurado(H(15), H(17)));

    for (const int aparencia : {5, 6}) { // a light one and a dark one
        QVERIFY(AplicarAparencia(aparencia));
        janela.show();
        Capturar(janela, QStringLiteral("grade-margens-%1").arg(aparencia == 6 ? "escura" : "clara"));
    }
    // An appearance applies to the whole application, so the plain style is put back.
    AplicarEstiloSimples();
}

QTEST_MAIN(tst_GradeDiaPintura)
#include "tst_GradeDiaPintura.moc"
