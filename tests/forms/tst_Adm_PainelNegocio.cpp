#include "core/ErroAgenda.h"
#include "core/Preco.h"
#include "forms/Adm_PainelNegocio.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QValueAxis>
#include <QtTest>

namespace {

// A day inside the month, not its first: the panel has to widen it to whole months, 03/2025 to
// 03/2026, thirteen in number.
const QDate Marco(2026, 3, 20);

// A negative valor leaves the payment unregistered, which is how a concluded visit without an
// amount is made; zero would still be registered as an amount.
TVisita Visita(const QDate &dia, int inicio, TEstado estado, const QString &servico = QStringLiteral("Corte"),
               qint64 valor = -1)
{
    TVisita v = VisitaDeTeste(QStringLiteral("Ana"), dia, inicio, inicio + 45, estado);
    v.Servico = servico;
    if (valor >= 0)
        v.Pagamento = {.Registrado = true, .Valor = valor, .Forma = fpDinheiro};
    return v;
}

TVisita Cancelada(const QDate &dia, const QString &motivo)
{
    TVisita v = Visita(dia, H(10), Cancelado);
    v.MotivoCancelamento = motivo;
    return v;
}

// March 2026 and the month before, and one concluded appointment just
// before the panel's first month.
TVisitas Agenda()
{
    // March adds up to 1234.50 + 80.00 = 1314.50 over three concluded visits, one of them without
    // an amount; February adds 50.00. The visit of 28/02/2025 lies one day before 03/2025, so it
    // exposes a range that starts too early. The expected figures of several tests follow from
    // these lines.
    return {
        Visita(QDate(2026, 3, 2), H(9), Concluido, QStringLiteral("Corte"), 12345000),
        Visita(QDate(2026, 3, 3), H(14, 30), Concluido, QStringLiteral("Escova"), 800000),
        Visita(QDate(2026, 3, 3), H(11), Concluido),
        Visita(QDate(2026, 2, 27), H(10), Concluido, QStringLiteral("Corte"), 500000),
        Cancelada(QDate(2026, 3, 4), QStringLiteral("Chuva; forte")),
        Cancelada(QDate(2026, 3, 5), QString()),
        Visita(QDate(2026, 3, 6), H(16), NaoCompareceu),
        Visita(QDate(2025, 2, 28), H(9), Concluido, QStringLiteral("Corte"), 9990000),
    };
}

// Flattens each top-level row into one string, its cells joined by a bar, as in
// "03/2026|1.314,50|3|1", so one comparison covers text, column order and row order.
QStringList Linhas(const QTreeWidget *tabela)
{
    QStringList linhas;
    for (int i = 0; i < tabela->topLevelItemCount(); ++i) {
        QStringList celulas;
        for (int coluna = 0; coluna < tabela->columnCount(); ++coluna)
            celulas << tabela->topLevelItem(i)->text(coluna);
        linhas << celulas.join(u'|');
    }
    return linhas;
}

QTreeWidget *Tabela(const TfPainelNegocio &painel, int aba)
{
    // The pointer from qPrintable lives until the end of this full expression, long enough for the
    // lookup but not to be kept in a variable.
    return Filho<QTreeWidget>(&painel, qPrintable(QStringLiteral("tblPainel%1").arg(aba)));
}

// The heights of the bars of the first set of a chart, in the order drawn.
QList<qreal> Alturas(const TfPainelNegocio &painel, int aba)
{
    QChart *grafico = Filho<QChartView>(&painel, qPrintable(QStringLiteral("grfPainel%1").arg(aba)))->chart();
    // value(0) gives null for a chart without series and the cast passes null on, so such a chart
    // yields an empty list.
    const auto *barras = qobject_cast<QAbstractBarSeries *>(grafico->series().value(0));
    QList<qreal> alturas;
    if (barras && !barras->barSets().isEmpty())
        for (int i = 0; i < barras->barSets().first()->count(); ++i)
            alturas << barras->barSets().first()->at(i);
    return alturas;
}

} // namespace

class tst_Adm_PainelNegocio : public QObject {
    Q_OBJECT

private slots:
    void tabelasMostramOsNumeros();
    void outroMesLeDesdeSeuInicio();
    void avisoDosSemValor_data();
    void avisoDosSemValor();
    void falhaDeLeituraNaoMostraNumeros();
    void exportaCsv_data();
    void exportaCsv();
    void mesCruzaOAno_data();
    void mesCruzaOAno();
    void eixoLegivelComQualquerValor_data();
    void eixoLegivelComQualquerValor();
    void porProfissional();
};

// The tables hold the panel's figures, money as the grid shows it, and the
// charts draw the same figures.
void tst_Adm_PainelNegocio::tabelasMostramOsNumeros()
{
    const TVisitas agenda = Agenda();
    QList<QDate> pedidos;
    TfPainelNegocio painel(nullptr);
    painel.Preparar(
        [&](const QDate &desde) -> const TVisitas & {
            pedidos << desde;
            return agenda;
        },
        Marco);
    QCOMPARE(pedidos, QList<QDate>{QDate(2025, 3, 1)});
    QCOMPARE(Filho<QLabel>(&painel, "lblPeriodo")->text(), QStringLiteral("De 03/2025 a 03/2026"));

    const QStringList meses = Linhas(Tabela(painel, 0));
    QCOMPARE(meses.size(), 14);
    QCOMPARE(meses.first(), QStringLiteral("03/2025|0,00|0|0"));
    QCOMPARE(meses.mid(11), (QStringList{QStringLiteral("02/2026|50,00|1|0"), QStringLiteral("03/2026|1.314,50|3|1"),
                                         QStringLiteral("Total|1.364,50|4|1")}));
    QCOMPARE(Alturas(painel, 0).mid(11), (QList<qreal>{50.0, 1314.5}));

    // Every concluded appointment counts for its service, the one without an amount also apart.
    QCOMPARE(Linhas(Tabela(painel, 1)),
             (QStringList{QStringLiteral("Corte|3|1|1.284,50"), QStringLiteral("Escova|1|0|80,00"),
                          QStringLiteral("Total|4|1|1.364,50")}));
    // Across, the first row is drawn on top, which is the last category.
    QCOMPARE(Alturas(painel, 1), (QList<qreal>{80.0, 1284.5}));
    QCOMPARE(Linhas(Tabela(painel, 2)).mid(11),
             (QStringList{QStringLiteral("02/2026|1|0|0"), QStringLiteral("03/2026|3|2|1"), QStringLiteral("Total|4|2|1")}));
    QCOMPARE(Linhas(Tabela(painel, 3)),
             (QStringList{QStringLiteral("(sem motivo)|1"), QStringLiteral("Chuva; forte|1")}));
    QCOMPARE(Linhas(Tabela(painel, 4)),
             (QStringList{QStringLiteral("Seg|1"), QStringLiteral("Ter|2"), QStringLiteral("Qua|0"),
                          QStringLiteral("Qui|0"), QStringLiteral("Sex|2"), QStringLiteral("Sáb|0"),
                          QStringLiteral("Dom|0")}));
    QCOMPARE(Alturas(painel, 4), (QList<qreal>{1, 2, 0, 0, 2, 0, 0}));
}

// Choosing an earlier month asks the book for that panel's first month and shows its figures.
void tst_Adm_PainelNegocio::outroMesLeDesdeSeuInicio()
{
    const TVisitas agenda = Agenda();
    QList<QDate> pedidos;
    TfPainelNegocio painel(nullptr);
    painel.Preparar(
        [&](const QDate &desde) -> const TVisitas & {
            pedidos << desde;
            return agenda;
        },
        Marco);
    // Changing the date makes the panel call the reader again, so the captured book and list must
    // still be alive here.
    Filho<QDateEdit>(&painel, "dtpMes")->setDate(QDate(2026, 2, 1));
    QCOMPARE(pedidos.last(), QDate(2025, 2, 1));
    QCOMPARE(Filho<QLabel>(&painel, "lblPeriodo")->text(), QStringLiteral("De 02/2025 a 02/2026"));
    const QStringList meses = Linhas(Tabela(painel, 0));
    // The visit of 28/02/2025 is now inside the range, and the March 2026 visits, though still
    // returned by the reader, are not: 999.00 + 50.00 = 1049.00.
    QCOMPARE(meses.first(), QStringLiteral("02/2025|999,00|1|0"));
    QCOMPARE(meses.last(), QStringLiteral("Total|1.049,00|2|0"));
}

void tst_Adm_PainelNegocio::avisoDosSemValor_data()
{
    QTest::addColumn<int>("semValor");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("nenhum") << 0 << QString();
    QTest::newRow("um") << 1 << QStringLiteral("1 atendimento concluído sem valor registrado");
    // Large enough to need the thousands separator, which the text must write as a dot.
    QTest::newRow("vários") << 1200 << QStringLiteral("1.200 atendimentos concluídos sem valor registrado");
}

// Concluded appointments without an amount are told apart, as the revenue misses them.
void tst_Adm_PainelNegocio::avisoDosSemValor()
{
    QFETCH(int, semValor);
    QFETCH(QString, aviso);
    // One visit with the smallest amount shown, 100 being 0,01, must stay out of the count.
    TVisitas agenda{Visita(Marco, H(9), Concluido, QStringLiteral("Corte"), 100)};
    // Taking i modulo 300 keeps the dates within 299 days of 20/03/2026, back to 25/05/2025, so
    // all the visits stay inside the panel's months even with 1200 of them.
    for (int i = 0; i < semValor; ++i)
        agenda << Visita(Marco.addDays(-(i % 300)), H(9), Concluido);
    TfPainelNegocio painel(nullptr);
    painel.Preparar([&](const QDate &) -> const TVisitas & { return agenda; }, Marco);
    QCOMPARE(Filho<QLabel>(&painel, "lblSemValor")->text(), aviso);
}

// A book that cannot be read back to the panel's first month is told, and no
// figure is shown that would miss those days.
void tst_Adm_PainelNegocio::falhaDeLeituraNaoMostraNumeros()
{
    TApresentadorFila apresentador;
    // Installed before Preparar, since the failed read is reported during that call.
    TApresentadorInstalado instalado(apresentador);
    TfPainelNegocio painel(nullptr);
    painel.Preparar([](const QDate &) -> const TVisitas & { throw ErroAgenda(QStringLiteral("Disco ilegível.")); },
                    Marco);
    QCOMPARE(apresentador.Mensagens.size(), 1);
    QCOMPARE(apresentador.Mensagens.first().texto,
             QStringLiteral("Não foi possível buscar os atendimentos dos meses do painel.\nDisco ilegível."));
    QCOMPARE(apresentador.Mensagens.first().tipo, mtErro);
    // The month table keeps its total row, at zero.
    QCOMPARE(Linhas(Tabela(painel, 0)).last(), QStringLiteral("Total|0,00|0|0"));
    QVERIFY(!Filho<QPushButton>(&painel, "btnExportarCsv1")->isEnabled());
}

void tst_Adm_PainelNegocio::exportaCsv_data()
{
    QTest::addColumn<int>("aba");
    QTest::addColumn<QString>("conteudo");

    QString meses = QStringLiteral("\uFEFFMês;Receita;Concluídos;Sem valor\r\n");
    for (int i = 0; i < 11; ++i)
        meses += QStringLiteral("%1;0,00;0;0\r\n").arg(QDate(2025, 3, 1).addMonths(i).toString(QStringLiteral("MM/yyyy")));
    meses += QStringLiteral("02/2026;50,00;1;0\r\n03/2026;1314,50;3;1\r\nTotal;1364,50;4;1\r\n");
    QTest::newRow("receita por mês") << 0 << meses;
    QTest::newRow("receita por serviço")
        << 1
        << QStringLiteral("\uFEFFServiço;Atendimentos;Sem valor;Receita\r\nCorte;3;1;1284,50\r\nEscova;1;0;80,00\r\n"
                          "Total;4;1;1364,50\r\n");
    QTest::newRow("motivos")
        << 3 << QStringLiteral("\uFEFFMotivo;Cancelamentos\r\n(sem motivo);1\r\n\"Chuva; forte\";1\r\n");
    QTest::newRow("horários")
        << 5
        << QStringLiteral("\uFEFFHora;Atendimentos\r\n09h;1\r\n10h;1\r\n11h;1\r\n12h;0\r\n13h;0\r\n14h;1\r\n15h;0\r\n16h;1\r\n");
}

// "Exportar CSV" writes the tab's table as shown, money with comma decimals
// and no thousands separator; the name chosen gets its extension.
void tst_Adm_PainelNegocio::exportaCsv()
{
    QFETCH(int, aba);
    QFETCH(QString, conteudo);
    const TVisitas agenda = Agenda();
    TfPainelNegocio painel(nullptr);
    painel.Preparar([&](const QDate &) -> const TVisitas & { return agenda; }, Marco);

    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    // Queued before the click, because the click runs the export to its end and the picker's
    // answer is needed on the way.
    apresentador.Arquivos << pasta.filePath(QStringLiteral("painel"));
    QTest::mouseClick(Filho<QPushButton>(&painel, qPrintable(QStringLiteral("btnExportarCsv%1").arg(aba))),
                      Qt::LeftButton);
    const QString arquivo = pasta.filePath(QStringLiteral("painel.csv"));
    QCOMPARE(apresentador.TitulosPickers, QStringList{QStringLiteral("Exportar CSV")});
    QCOMPARE(apresentador.Mensagens.last().texto,
             QStringLiteral("Planilha salva em:\n") + QDir::toNativeSeparators(arquivo));
    QFile csv(arquivo);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Compared as bytes, so the byte order mark, the UTF-8 encoding and the CRLF line ends are
    // checked too.
    QCOMPARE(csv.readAll(), conteudo.toUtf8());
}

void tst_Adm_PainelNegocio::mesCruzaOAno_data()
{
    QTest::addColumn<QDate>("inicial");
    QTest::addColumn<int>("secao");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("vezes");
    QTest::addColumn<QDate>("mes");
    const int mes = QDateTimeEdit::MonthSection, ano = QDateTimeEdit::YearSection;
    QTest::newRow("de janeiro para dezembro") << QDate(2027, 1, 1) << mes << int(Qt::Key_Down) << 1
                                              << QDate(2026, 12, 1);
    QTest::newRow("de dezembro para janeiro") << QDate(2026, 12, 1) << mes << int(Qt::Key_Up) << 1 << QDate(2027, 1, 1);
    QTest::newRow("três meses para trás") << QDate(2027, 2, 1) << mes << int(Qt::Key_Down) << 3 << QDate(2026, 11, 1);
    QTest::newRow("o ano, dois antes") << QDate(2027, 1, 1) << ano << int(Qt::Key_Down) << 2 << QDate(2025, 1, 1);
}

// The month's arrows step across the year: from 01/2027 down to 12/2026;
// the section stepped stays the one the next key steps.
void tst_Adm_PainelNegocio::mesCruzaOAno()
{
    QFETCH(QDate, inicial);
    QFETCH(int, secao);
    QFETCH(int, tecla);
    QFETCH(int, vezes);
    QFETCH(QDate, mes);
    const TVisitas agenda = Agenda();
    QList<QDate> pedidos;
    TfPainelNegocio painel(nullptr);
    painel.Preparar(
        [&](const QDate &desde) -> const TVisitas & {
            pedidos << desde;
            return agenda;
        },
        inicial);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    auto *campo = Filho<QDateEdit>(&painel, "dtpMes");
    campo->setFocus();
    campo->setCurrentSection(QDateTimeEdit::Section(secao));
    for (int vez = 0; vez < vezes; ++vez)
        QTest::keyClick(campo, Qt::Key(tecla));
    QCOMPARE(campo->date(), mes);
    QCOMPARE(pedidos.last(), InicioDoPainel(mes));
    QCOMPARE(Filho<QLabel>(&painel, "lblPeriodo")->text(),
             QStringLiteral("De %1 a %2")
                 .arg(InicioDoPainel(mes).toString(QStringLiteral("MM/yyyy")), mes.toString(QStringLiteral("MM/yyyy"))));
    Capturar(painel, QStringLiteral("painel-mes-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
}

void tst_Adm_PainelNegocio::eixoLegivelComQualquerValor_data()
{
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<int>("vezes"); // appointments of the chosen month charged `valor`
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("nota");
    QTest::newRow("comum") << qint64(1500000) << 1 << "R$" << "";
    QTest::newRow("dois milhões") << ValorCobradoMaximo << 2 << "R$ (mil)" << "";
    QTest::newRow("cem milhões") << ValorCobradoMaximo << 100 << "R$ (milhões)" << "";
    QTest::newRow("vinte bilhões") << ValorCobradoMaximo << 20000 << "R$ (bilhões)" << "";
    // What a damaged file may hold is no revenue: the axis stays as it was
    // (this month's amount and the earlier month's half of it).
    QTest::newRow("o maior guardável") << PrecoMaximo << 1 << "R$"
                                       << "2 atendimentos com valor inválido, fora da receita";
}

// Revenue of any size is drawn on an axis counted in thousands, millions...:
// its labels stay short, and the months under the bars keep their room at
// the window's opening size. An amount no charge can be (a damaged file) is
// left out and said apart.
void tst_Adm_PainelNegocio::eixoLegivelComQualquerValor()
{
    QFETCH(qint64, valor);
    QFETCH(int, vezes);
    QFETCH(QString, titulo);
    QFETCH(QString, nota);
    QString notaLida;
    const auto areaDoGrafico = [&notaLida](qint64 receita, int quantas, QString &tituloEixo, qreal &maximo, qreal &mes) {
        TVisitas agenda(quantas, Visita(QDate(2026, 3, 2), H(9), Concluido, QStringLiteral("Corte"), receita));
        agenda.append(Visita(QDate(2025, 6, 2), H(9), Concluido, QStringLiteral("Corte"), receita / 2));
        TfPainelNegocio painel(nullptr);
        painel.Preparar([&](const QDate &) -> const TVisitas & { return agenda; }, Marco);
        painel.show();
        if (!QTest::qWaitForWindowExposed(&painel))
            return QRectF();
        QChart *grafico = Filho<QChartView>(&painel, "grfPainel0")->chart();
        const auto *eixo = qobject_cast<QValueAxis *>(grafico->axes(Qt::Vertical).value(0));
        tituloEixo = eixo ? eixo->titleText() : QString();
        notaLida = Filho<QLabel>(&painel, "lblSemValor")->text();
        maximo = eixo ? eixo->max() : 0;
        mes = QFontMetricsF(grafico->axes(Qt::Horizontal).value(0)->labelsFont()).horizontalAdvance(QStringLiteral("00/00"));
        return grafico->plotArea();
    };
    QString tituloEixo, comum;
    qreal maximo = 0, maximoComum = 0, mes = 0;
    const QRectF area = areaDoGrafico(valor, vezes, tituloEixo, maximo, mes);
    QCOMPARE(notaLida, nota);
    const QRectF areaComum = areaDoGrafico(1500000, 1, comum, maximoComum, mes);
    QCOMPARE(tituloEixo, titulo);
    QVERIFY2(maximo < 10000, qPrintable(QString::number(maximo, 'f', 0)));
    // The axis' labels left of the bars take about the room of ordinary ones ...
    QVERIFY2(area.left() <= areaComum.left() + 10,
             qPrintable(QStringLiteral("%1 contra %2").arg(area.left()).arg(areaComum.left())));
    // ... and each month's label has its own width under its bar.
    QVERIFY2(area.width() / 13 > mes, qPrintable(QStringLiteral("%1 contra %2").arg(area.width() / 13).arg(mes)));
}

// "Por profissional" shows only with more than one active professional:
// revenue, appointments and busy hours of each, in register order, with a
// row for the one active professional who has nothing in the period.
void tst_Adm_PainelNegocio::porProfissional()
{
    TVisitas agenda = Agenda();
    for (const int i : {1, 2, 6})
        agenda[i].IdProfissional = 2;
    TProfissional primeiro;
    primeiro.ID = 1;
    primeiro.Nome = QStringLiteral("Salão Aurora");
    primeiro.Ativo = true;
    TProfissional bia = primeiro;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia Ramos");
    TProfissional caio = primeiro;
    caio.ID = 3;
    caio.Nome = QStringLiteral("Caio Lima");
    const auto visitas = [&](const QDate &) -> const TVisitas & { return agenda; };

    {
        TfPainelNegocio sozinho(nullptr);
        primeiro.Ativo = true;
        bia.Ativo = false;
        caio.Ativo = false;
        sozinho.DefinirProfissionais({primeiro, bia, caio});
        sozinho.Preparar(visitas, Marco);
        const auto *abas = Filho<QTabWidget>(&sozinho, "tabGraficos");
        QVERIFY(!abas->isTabVisible(6));
    }
    bia.Ativo = true;
    caio.Ativo = true;
    TfPainelNegocio painel(nullptr);
    painel.DefinirProfissionais({primeiro, bia, caio});
    painel.Preparar(visitas, Marco);
    auto *abas = Filho<QTabWidget>(&painel, "tabGraficos");
    QVERIFY(abas->isTabVisible(6));
    QCOMPARE(abas->tabText(6), QStringLiteral("Por profissional"));
    QCOMPARE(Linhas(Tabela(painel, 6)),
             (QStringList{"Salão Aurora|2|2|1:30|1.284,50", "Bia Ramos|3|2|2:15|80,00", "Caio Lima|0|0|0:00|0,00",
                          "Total|5|4|3:45|1.364,50"}));
    // Bars across, the first row on top.
    QCOMPARE(Alturas(painel, 6), (QList<qreal>{0, 80, 1284.5}));

    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    apresentador.Arquivos << pasta.filePath(QStringLiteral("painel"));
    QTest::mouseClick(Filho<QPushButton>(&painel, "btnExportarCsv6"), Qt::LeftButton);
    QFile csv(pasta.filePath(QStringLiteral("painel.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(),
             QStringLiteral("\uFEFFProfissional;Atendimentos;Concluídos;Horas ocupadas;Receita\r\n"
                            "Salão Aurora;2;2;1:30;1284,50\r\nBia Ramos;3;2;2:15;80,00\r\n"
                            "Caio Lima;0;0;0:00;0,00\r\nTotal;5;4;3:45;1364,50\r\n")
                 .toUtf8());

    painel.resize(1060, 640);
    abas->setCurrentIndex(6);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    Capturar(painel, QStringLiteral("profissionais-painel"));
}

// The class is defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(tst_Adm_PainelNegocio)
#include "tst_Adm_PainelNegocio.moc"
