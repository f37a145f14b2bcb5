#include "core/Relogio.h"
#include "forms/CalendarioMensal.h"
#include "forms/FonteSegoe.h"
#include "tests/apoio/ContrasteDeTeste.h"

#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A Wednesday in a month that begins on a Sunday, so the grid for March starts at 01/03 itself and
// its last days, up to 11/04, are grey.
const QDate Hoje(2026, 3, 18);

QWidget *Grade(const TfraCalendarioMensal &calendario)
{
    return calendario.findChild<QWidget *>(QStringLiteral("grdMes"));
}

// Centre of the week cell showing `dia` in the month on display.
QPoint CentroDoDia(const TfraCalendarioMensal &calendario, const QDate &dia)
{
    // Row 0 is the header, so weeks start at row 1. For 10/03 in the March grid the distance is 9,
    // giving row 2, column 2. The day must be among those on display, otherwise the cell is
    // meaningless.
    const qint64 indice = calendario.Resumo()[0].Data.daysTo(dia);
    return calendario.Geometria().Celula(1 + int(indice / 7), int(indice % 7)).center();
}

QRect CelulaDoDia(const TfraCalendarioMensal &calendario, const QDate &dia)
{
    const qint64 indice = calendario.Resumo()[0].Data.daysTo(dia);
    return calendario.Geometria().Celula(1 + int(indice / 7), int(indice % 7));
}

QImage Pintura(TfraCalendarioMensal &calendario)
{
    QWidget *grade = Grade(calendario);
    // The image has the size of the grid widget alone, so positions from Geometria() apply to it
    // without any offset.
    QImage imagem(grade->size(), QImage::Format_RGB32);
    grade->render(&imagem);
    return imagem;
}

// Some pixel of `area` has `cor`, give or take the smoothing of text edges.
bool TemCor(const QImage &imagem, const QRect &area, const QColor &cor, int tolerancia = 0)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Each channel is compared on its own. With the default tolerance of 0 only the exact
            // colour counts, which suits solid frames but not smoothed text.
            const QColor pixel = imagem.pixelColor(x, y);
            if (qAbs(pixel.red() - cor.red()) <= tolerancia && qAbs(pixel.green() - cor.green()) <= tolerancia
                && qAbs(pixel.blue() - cor.blue()) <= tolerancia)
                return true;
        }
    return false;
}

// The tolerance used when looking for text, where few pixels may reach the full colour.
constexpr int Suavizado = 24;

} // namespace

class tst_CalendarioMensal : public QObject {
    Q_OBJECT

    std::unique_ptr<TfraCalendarioMensal> FCalendario;

    // A frame showing `dia` whose owner refreshes it on every choice, as the main window does.
    TfraCalendarioMensal &Mostrar(const QDate &dia, const QList<QDate> &datas = {})
    {
        FCalendario = std::make_unique<TfraCalendarioMensal>();
        TfraCalendarioMensal *calendario = FCalendario.get();
        // `datas` is captured by value because the connection outlives this call. The frame is
        // also the context object, so the connection ends with it.
        connect(calendario, &TfraCalendarioMensal::OnSelecionar, calendario,
                [calendario, datas] { calendario->Atualizar(calendario->DataSelecionada(), datas); });
        calendario->Atualizar(dia, datas);
        calendario->show();
        // qFatal() is used since QVERIFY returns without a value, which a function returning a
        // reference cannot do.
        if (!QTest::qWaitForWindowExposed(calendario))
            qFatal("o calendário não apareceu");
        return *calendario;
    }

private slots:
    // The hour is far from midnight; a test about the change of day fixes the clock again itself.
    void init() { Relogio::Fixar(QDateTime(Hoje, QTime(10, 0))); }
    void cleanup()
    {
        // The frame goes first, so it cannot paint or react with the real clock once that is
        // released.
        FCalendario.reset();
        Relogio::Liberar();
    }

    void teclas_data();
    void teclas();
    void setaParaCimaMudaOMesDepoisDoDono();
    void cliques_data();
    void cliques();
    void botoesESeletor();
    void semDonoAtualizaSozinho();
    void pintura();
    void selecionadoVenceHoje();
    void legivel();
    void viradaDoAnoComOCalendarioAberto();
};

void tst_CalendarioMensal::teclas_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
    QTest::addColumn<QDate>("fim");

    const Qt::KeyboardModifiers nenhum = Qt::NoModifier;
    // A month step keeps the day number where the target month has it and otherwise takes that
    // month's last day: 31/01 becomes 28/02, or 29/02 in 2024.
    QTest::newRow("Page Down em 31/01: 28/02") << QDate(2026, 1, 31) << int(Qt::Key_PageDown) << nenhum
                                               << QDate(2026, 2, 28);
    QTest::newRow("Page Down em 31/01 de ano bissexto: 29/02") << QDate(2024, 1, 31) << int(Qt::Key_PageDown)
                                                               << nenhum << QDate(2024, 2, 29);
    // The modifiers in these rows change nothing: Page Up with Ctrl still moves one month, and the
    // arrows with Shift or Alt one day.
    QTest::newRow("Page Up em 31/03 com Ctrl: 28/02") << QDate(2026, 3, 31) << int(Qt::Key_PageUp)
                                                      << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                      << QDate(2026, 2, 28);
    QTest::newRow("Home: hoje") << QDate(2025, 7, 9) << int(Qt::Key_Home) << nenhum << Hoje;
    QTest::newRow("esquerda com Shift: dia anterior")
        << QDate(2026, 3, 1) << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QDate(2026, 2, 28);
    QTest::newRow("direita com Alt: dia seguinte")
        << QDate(2026, 12, 31) << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier) << QDate(2027, 1, 1);
    QTest::newRow("acima: semana anterior") << QDate(2026, 3, 3) << int(Qt::Key_Up) << nenhum << QDate(2026, 2, 24);
    QTest::newRow("abaixo: semana seguinte") << QDate(2026, 3, 28) << int(Qt::Key_Down) << nenhum
                                             << QDate(2026, 4, 4);
}

void tst_CalendarioMensal::teclas()
{
    QFETCH(QDate, inicio);
    QFETCH(int, tecla);
    QFETCH(Qt::KeyboardModifiers, modificadores);
    QFETCH(QDate, fim);

    TfraCalendarioMensal &calendario = Mostrar(inicio);
    QSignalSpy escolhas(&calendario, &TfraCalendarioMensal::OnSelecionar);
    QTest::keyClick(Grade(calendario), Qt::Key(tecla), modificadores);
    // Exactly one signal per key, although the owner calls Atualizar() from within it: the refresh
    // must not count as another choice.
    QCOMPARE(escolhas.size(), 1);
    QCOMPARE(calendario.DataSelecionada(), fim);
}

void tst_CalendarioMensal::setaParaCimaMudaOMesDepoisDoDono()
{
    // 24/02 is outside the March grid, so the week step has to bring up another month. The date is
    // listed twice because the count is of entries, not of distinct days.
    TfraCalendarioMensal &calendario = Mostrar(QDate(2026, 3, 3), {QDate(2026, 2, 24), QDate(2026, 2, 24)});
    auto *mes = calendario.findChild<QLabel *>(QStringLiteral("lblMes"));
    QCOMPARE(mes->text(), QStringLiteral("março 2026"));

    QTest::keyClick(Grade(calendario), Qt::Key_Up);
    QCOMPARE(calendario.DataSelecionada(), QDate(2026, 2, 24));
    QCOMPARE(mes->text(), QStringLiteral("fevereiro 2026"));
    QCOMPARE(calendario.Resumo()[0].Data, QDate(2026, 2, 1));
    // February 2026 also starts on a Sunday, so index 23 is the 24th.
    QCOMPARE(calendario.Resumo()[23].Quantidade, 2);
    QCOMPARE(calendario.findChild<QDateEdit *>(QStringLiteral("dtpDia"))->date(), QDate(2026, 2, 24));
}

void tst_CalendarioMensal::cliques_data()
{
    QTest::addColumn<int>("botao");
    QTest::addColumn<QDate>("dia"); // a null day clicks the header
    QTest::addColumn<bool>("escolhe");

    QTest::newRow("dia do mês") << int(Qt::LeftButton) << QDate(2026, 3, 10) << true;
    // 09/04 is visible in the March grid as a grey day; choosing it must both select it and bring
    // up April.
    QTest::newRow("dia cinzento do mês seguinte") << int(Qt::LeftButton) << QDate(2026, 4, 9) << true;
    QTest::newRow("botão direito") << int(Qt::RightButton) << QDate(2026, 3, 10) << false;
    QTest::newRow("cabeçalho") << int(Qt::LeftButton) << QDate() << false;
}

void tst_CalendarioMensal::cliques()
{
    QFETCH(int, botao);
    QFETCH(QDate, dia);
    QFETCH(bool, escolhe);

    TfraCalendarioMensal &calendario = Mostrar(QDate(2026, 3, 18));
    QSignalSpy escolhas(&calendario, &TfraCalendarioMensal::OnSelecionar);
    // The point for the null day lies in the header row, above the first week.
    const QPoint ponto = dia.isValid() ? CentroDoDia(calendario, dia) : QPoint(50, 12);
    QTest::mouseClick(Grade(calendario), Qt::MouseButton(botao), Qt::NoModifier, ponto);

    QCOMPARE(escolhas.size(), escolhe ? 1 : 0);
    QCOMPARE(calendario.DataSelecionada(), escolhe ? dia : QDate(2026, 3, 18));
    // The grid now shown starts at another date, so the index is computed again from the new
    // Resumo(): for 09/04 it is 11, counted from 29/03.
    if (escolhe) // the owner showed the chosen day's month
        QCOMPARE(calendario.Resumo()[size_t(calendario.Resumo()[0].Data.daysTo(dia))].DoMes, true);
}

void tst_CalendarioMensal::botoesESeletor()
{
    TfraCalendarioMensal &calendario = Mostrar(QDate(2026, 3, 31));
    const auto clicar = [&calendario](const char *nome) {
        QTest::mouseClick(calendario.findChild<QToolButton *>(QLatin1String(nome)), Qt::LeftButton);
        return calendario.DataSelecionada();
    };
    // The clicks form a chain in which each starts from the last result. Going forward from 31/03
    // is cut to 30/04, and going back gives 30/03, not 31/03, as the original day is not
    // remembered.
    QCOMPARE(clicar("btnProximo"), QDate(2026, 4, 30));
    QCOMPARE(clicar("btnAnterior"), QDate(2026, 3, 30));
    QCOMPARE(clicar("btnDiaProximo"), QDate(2026, 3, 31));
    QCOMPARE(clicar("btnDiaAnterior"), QDate(2026, 3, 30));
    QCOMPARE(clicar("btnHoje"), Hoje);

    // The picker selects; the owner's own Atualizar setting it does not.
    QSignalSpy escolhas(&calendario, &TfraCalendarioMensal::OnSelecionar);
    // Programmatic refreshes also change the picker's date, so without this distinction a refresh
    // would announce a choice and the owner would be called again.
    calendario.Atualizar(QDate(2026, 5, 5), {});
    QCOMPARE(escolhas.size(), 0);
    auto *seletor = calendario.findChild<QDateEdit *>(QStringLiteral("dtpDia"));
    seletor->setDate(QDate(2026, 6, 1));
    QCOMPARE(escolhas.size(), 1);
    QCOMPARE(calendario.DataSelecionada(), QDate(2026, 6, 1));

    // Typing a day selects the date, and the owner's refresh does not undo the typing.
    seletor->setFocus();
    // Selecting the day section makes the digits replace the day and leave month and year alone.
    seletor->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(seletor, QStringLiteral("15"));
    QCOMPARE(calendario.DataSelecionada(), QDate(2026, 6, 15));
    QCOMPARE(seletor->date(), QDate(2026, 6, 15));
}

void tst_CalendarioMensal::semDonoAtualizaSozinho()
{
    // Nothing is connected here, so the frame has to move the selection and the month by itself.
    TfraCalendarioMensal calendario;
    calendario.Atualizar(QDate(2026, 3, 31), {QDate(2026, 3, 31)});
    QCOMPARE(calendario.Resumo()[30].Quantidade, 1);
    QTest::keyClick(Grade(calendario), Qt::Key_PageDown);
    QCOMPARE(calendario.DataSelecionada(), QDate(2026, 4, 30));
    QCOMPARE(calendario.findChild<QLabel *>(QStringLiteral("lblMes"))->text(), QStringLiteral("abril 2026"));
    // 31/03 is still visible in the April grid and had a count before. It must now be 0, because
    // without an owner nobody supplies the entries for the new display.
    for (const TResumoDia &dia : calendario.Resumo())
        QCOMPARE(dia.Quantidade, 0); // no owner, no counts
}

void tst_CalendarioMensal::pintura()
{
    // Today 18/03; 10/03 selected; five on 20/03 and one on the grey 02/04.
    const QList<QDate> datas = QList<QDate>(5, QDate(2026, 3, 20)) << QDate(2026, 4, 2);
    TfraCalendarioMensal &calendario = Mostrar(QDate(2026, 3, 10), datas);
    const QImage imagem = Pintura(calendario);
    const QColor vermelho(0xA6, 0x2B, 0x23);

    const QRect comCinco = CelulaDoDia(calendario, QDate(2026, 3, 20));
    // The centre of a cell is clear of both the number and the badge, so its colour is the
    // background: tinted for a day with entries in the month, but plain grey below for 02/04,
    // which has one too.
    QCOMPARE(imagem.pixelColor(comCinco.center()), QColor(0xFF, 0xF4, 0xEA));
    // The badge sits in the lower right, the day number in the upper left, both red.
    QVERIFY(TemCor(imagem, QRect(comCinco.center().x(), comCinco.bottom() - 16, comCinco.width() / 2, 14), vermelho,
                   Suavizado));
    QVERIFY(TemCor(imagem, QRect(comCinco.left() + 5, comCinco.top() + 3, 14, 14), vermelho, Suavizado));

    const QRect cinzentoComUm = CelulaDoDia(calendario, QDate(2026, 4, 2));
    QCOMPARE(imagem.pixelColor(cinzentoComUm.center()), QColor(0xF7, 0xF7, 0xF7));
    QVERIFY(TemCor(imagem, cinzentoComUm.adjusted(4, 2, -3, -2), vermelho, Suavizado));

    const QRect cinzento = CelulaDoDia(calendario, QDate(2026, 4, 9));
    QCOMPARE(imagem.pixelColor(cinzento.center()), QColor(0xF7, 0xF7, 0xF7));
    QVERIFY(
        TemCor(imagem, QRect(cinzento.left() + 5, cinzento.top() + 3, 10, 14), QColor(0x6E, 0x6E, 0x6E), Suavizado));
    // The counterpart to the checks above: without entries there is no red at all in the cell,
    // neither number nor badge.
    QVERIFY(!TemCor(imagem, cinzento, vermelho, Suavizado));

    const QRect comum = CelulaDoDia(calendario, QDate(2026, 3, 11));
    QCOMPARE(imagem.pixelColor(comum.center()), QColor(Qt::white));
    // The same spot is orange for today and blue for the selected day, so white here shows that an
    // ordinary day has no frame.
    QCOMPARE(imagem.pixelColor(comum.topLeft() + QPoint(1, 1)), QColor(Qt::white));

    const QColor laranja(0xD9, 0x53, 0x1A);
    const QRect hoje = CelulaDoDia(calendario, Hoje);
    QCOMPARE(imagem.pixelColor(hoje.topLeft() + QPoint(1, 1)), laranja);
    // Opposite corners are sampled, so the frame is known to reach both ends of the cell.
    QCOMPARE(imagem.pixelColor(hoje.bottomRight() - QPoint(1, 1)), laranja);
    QCOMPARE(imagem.pixelColor(hoje.topLeft() + QPoint(2, 2)), QColor(Qt::white)); // one pixel wide

    const QColor azul(0x22, 0x6C, 0xB5);
    const QRect selecionado = CelulaDoDia(calendario, QDate(2026, 3, 10));
    QCOMPARE(imagem.pixelColor(selecionado.topLeft() + QPoint(1, 1)), azul);
    QCOMPARE(imagem.pixelColor(selecionado.topLeft() + QPoint(2, 2)), azul); // two pixels wide
    // Just inside the two-pixel frame, where the cell's own background must begin again.
    QCOMPARE(imagem.pixelColor(selecionado.topLeft() + QPoint(3, 12)), QColor(Qt::white));

    const QRect cabecalho = calendario.Geometria().Celula(0, 3);
    QCOMPARE(imagem.pixelColor(cabecalho.topLeft() + QPoint(1, 1)), QColor(0xF2, 0xF2, 0xF2));
}

void tst_CalendarioMensal::selecionadoVenceHoje()
{
    TfraCalendarioMensal &calendario = Mostrar(Hoje);
    const QImage imagem = Pintura(calendario);
    const QRect hoje = CelulaDoDia(calendario, Hoje);
    const QColor azul(0x22, 0x6C, 0xB5);
    // The blue frame is two pixels wide and today's only one, so the second pixel tells which was
    // drawn; the search below rules out orange anywhere in the cell.
    QCOMPARE(imagem.pixelColor(hoje.topLeft() + QPoint(1, 1)), azul);
    QCOMPARE(imagem.pixelColor(hoje.topLeft() + QPoint(2, 2)), azul);
    QVERIFY(!TemCor(imagem, hoje, QColor(0xD9, 0x53, 0x1A)));
}

// Every day number and count reads (4.5:1) on its cell, the marks of today
// and of holidays stand out (3:1, as marks that are not text), and a count of
// three digits is drawn whole, clear of the cell's left edge.
void tst_CalendarioMensal::legivel()
{
    // May 2026: Labour Day on 01/05, Corpus Christi (optional) on the grey
    // 04/06; today 20/05; 120 on 12/05 and 999 on 13/05.
    Relogio::Fixar(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    const QList<QDate> datas = QList<QDate>(120, QDate(2026, 5, 12)) + QList<QDate>(999, QDate(2026, 5, 13)) +
                               QList<QDate>{QDate(2026, 5, 1), QDate(2026, 6, 5)};
    // The May grid runs from 26/04 to 06/06, so the grey days include one with an entry and one
    // holiday. The selected 08/05 has neither, which keeps its frame away from the cells with
    // special marks.
    TfraCalendarioMensal &calendario = Mostrar(QDate(2026, 5, 8), datas);
    const QImage imagem = Pintura(calendario);
    // The height of the badge's font also sets the height of the strip in which the day number is
    // sought.
    const int alturaSelo = QFontMetrics(FonteSegoeUI(12, true)).height();

    for (const TResumoDia &dia : calendario.Resumo()) {
        const QRect celula = CelulaDoDia(calendario, dia.Data);
        const QString nome = dia.Data.toString(QStringLiteral("dd/MM"));
        // The day number in the upper left, inside the frames.
        const TTintaDesenhada numero =
            TintaDesenhada(imagem, QRect(celula.left() + 3, celula.top() + 3, celula.width() / 2, alturaSelo));
        QVERIFY2(numero.Contraste >= 4.5, qPrintable(nome + QStringLiteral(": número com contraste %1 (%2 em %3)")
                                                                .arg(numero.Contraste)
                                                                .arg(numero.Tinta.name(), numero.Fundo.name())));
        if (dia.Quantidade > 0) {
            // A strip along the bottom of the cell, ending above the frame's pixels, so that a
            // frame is not taken for part of the count.
            const QRect faixa(celula.left(), celula.bottom() - 2 - alturaSelo, celula.width(), alturaSelo);
            const TTintaDesenhada selo = TintaDesenhada(imagem, faixa);
            QVERIFY2(selo.Contraste >= 4.5,
                     qPrintable(nome + QStringLiteral(": contagem com contraste %1").arg(selo.Contraste)));
            // Any trace of ink, a cut glyph's antialiased sliver included.
            int esquerda = faixa.right();
            // Finds the leftmost pixel that differs from the background even slightly; 1.1 is just
            // above the 1.0 of identical colours. A count too wide for the cell would leave ink
            // within the three pixels at the edge.
            for (int y = faixa.top(); y <= faixa.bottom(); ++y)
                for (int x = faixa.left(); x <= faixa.right(); ++x)
                    if (ContrasteWcag(imagem.pixelColor(x, y), selo.Fundo) >= 1.1)
                        esquerda = std::min(esquerda, x);
            QVERIFY2(esquerda >= celula.left() + 3, qPrintable(nome + QStringLiteral(": contagem cortada")));
        }
    }

    const struct {
        QDate dia;
        QRect area; // relative to the cell's top right corner
    } marcas[] = {
        {QDate(2026, 5, 20), QRect(-6, 0, 7, 12)}, // today's frame, beside the number
        {QDate(2026, 5, 1), QRect(-10, 3, 8, 8)},  // holiday
        {QDate(2026, 6, 4), QRect(-10, 3, 8, 8)},  // optional holiday
    };
    for (const auto &marca : marcas) {
        const QRect celula = CelulaDoDia(calendario, marca.dia);
        // The areas have negative x, so from the top right corner they reach into the cell: -6
        // with width 7 covers the last seven columns, the edge included.
        const TTintaDesenhada tinta = TintaDesenhada(imagem, marca.area.translated(celula.topRight()));
        QVERIFY2(tinta.Contraste >= 3, qPrintable(marca.dia.toString(QStringLiteral("dd/MM")) +
                                                  QStringLiteral(": marca com contraste %1").arg(tinta.Contraste)));
    }
}

// Midnight passes on 31/12 with the frame open: the selected day and the
// month stay, today's frame moves to 01/01 at the next painting, and "Hoje"
// then goes to the new year.
void tst_CalendarioMensal::viradaDoAnoComOCalendarioAberto()
{
    const QDate reveillon(2026, 12, 31), anoNovo(2027, 1, 1);
    // Ten seconds before midnight; the second time is five seconds after it. Nothing else happens
    // in between, so any change in the picture comes from painting with the new date.
    Relogio::Fixar(QDateTime(reveillon, QTime(23, 59, 50)));
    TfraCalendarioMensal &calendario = Mostrar(reveillon);
    auto *mes = calendario.findChild<QLabel *>(QStringLiteral("lblMes"));
    QCOMPARE(mes->text(), QStringLiteral("dezembro 2026"));

    Relogio::Fixar(QDateTime(anoNovo, QTime(0, 0, 5)));
    const QImage imagem = Pintura(calendario);
    QCOMPARE(calendario.DataSelecionada(), reveillon);
    QCOMPARE(mes->text(), QStringLiteral("dezembro 2026"));
    // 01/01 is visible as a grey day of the December grid, which is why the new frame can be
    // checked without changing the month.
    const QRect novoHoje = CelulaDoDia(calendario, anoNovo);
    QCOMPARE(imagem.pixelColor(novoHoje.topLeft() + QPoint(1, 1)), QColor(0xD9, 0x53, 0x1A));
    // The old day keeps its blue frame because it is still selected, although it is no longer
    // today.
    QCOMPARE(imagem.pixelColor(CelulaDoDia(calendario, reveillon).topLeft() + QPoint(1, 1)), QColor(0x22, 0x6C, 0xB5));

    QTest::mouseClick(calendario.findChild<QToolButton *>(QStringLiteral("btnHoje")), Qt::LeftButton);
    QCOMPARE(calendario.DataSelecionada(), anoNovo);
    QCOMPARE(mes->text(), QStringLiteral("janeiro 2027"));
}

QTEST_MAIN(tst_CalendarioMensal)
#include "tst_CalendarioMensal.moc"
