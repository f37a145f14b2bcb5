#include "forms/Adm_PainelNegocio.h"

#include "core/ArquivoAtomico.h"
#include "core/Csv.h"
#include "core/FiltroProfissional.h"
#include "core/Localidade.h"
#include "core/Preco.h"
#include "forms/CampoMes.h"
#include "forms/CoresGrafico.h"
#include "forms/ExibirMensagem.h"
#include "forms/ExportacaoArquivo.h"
#include "forms/FonteSegoe.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A cell as the table shows it and as the spreadsheet gets it.
struct TCelulaPainel {
    // The text is formatted for reading, with the locale's separators, while the CSV cell is built
    // from the value itself.
    QString Texto;
    TCelulaCsv Csv;
    // Set for figures, which the table aligns to the right.
    bool Numero = false;
};

TCelulaPainel Texto(const QString &texto)
{
    return {texto, CelulaTexto(texto), false};
}

// The same number goes out twice: 1234 reads "1.234" in the table, while the CSV cell is made from
// the bare integer.
TCelulaPainel Inteiro(qint64 numero)
{
    return {LocalidadeBrasil().toString(numero), CelulaInteiro(numero), true};
}

// Takes money in the stored unit, ten-thousandths of a real, as EmReais shows: 150000 is 15 reais.
TCelulaPainel Valor(qint64 valor)
{
    return {TextoPrecoGrade(valor), CelulaValor(valor), true};
}

// A length of time as hours and minutes, "132:05", which spreadsheets read as a duration.
TCelulaPainel Duracao(qint64 minutos)
{
    const QString texto = QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
    return {texto, {texto, false}, true};
}

using TLinhaPainel = QList<TCelulaPainel>;

// What one chart draws: bars by category, one set (of one colour) per series.
struct TBarras {
    QString Nome;
    // One height per category, in the order of TDesenho::Categorias. A missing one would shift the
    // later bars to the wrong label.
    QList<double> Alturas;
};

struct TDesenho {
    QStringList Categorias;
    QList<TBarras> Conjuntos;
    bool Deitado = false; // bars across, for long category names
    QString TituloValores;
    // Passed on to ColorirGrafico; the revenue charts leave it empty, the others name their tones.
    QList<QColor> Tons;
};

QString TextoMes(const QDate &mes)
{
    return mes.toString(QStringLiteral("MM/yyyy"));
}

// Money as a bar's height, in reais: the height only, never a figure shown.
double EmReais(qint64 valor)
{
    // For example, 1234500 becomes 123.45. The tables and their totals stay in integers, so the
    // rounding of a double never reaches a figure.
    return double(valor) / 10000.0;
}

// The categories of a chart across are drawn bottom to top; the table's first row goes on top.
template <typename T> QList<T> Invertida(QList<T> lista)
{
    std::reverse(lista.begin(), lista.end());
    return lista;
}

// A step of 1, 2 or 5 times a power of ten that parts `maior` in about five; 1 at least.
double PassoRedondo(double maior)
{
    // For a highest bar of 1200 the raw step is 240 and the power 100; 100 and 200 are too small,
    // so the step is 500. For 37 the raw step is 7.4, past 5 times 1, so the result is 10.
    const double bruto = maior / 5;
    // Keeps small counts on whole numbers, and also keeps zero away from the logarithm when all
    // bars are empty.
    if (bruto <= 1)
        return 1;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double fator : {1.0, 2.0, 5.0})
        if (fator * potencia >= bruto)
            return fator * potencia;
    return 10 * potencia;
}

// What the value axis counts in: a power of a thousand that keeps its labels
// to four digits whatever the figures (a damaged file may hold any amount),
// so that they leave the bars and the months under them their room.
struct TEscalaEixo {
    double Fator = 1;
    QString Nome; // said after the axis' title; empty in units
};

TEscalaEixo EscalaDoEixo(double maior)
{
    static const TEscalaEixo escalas[] = {{1, {}},
                                          {1e3, QStringLiteral("mil")},
                                          {1e6, QStringLiteral("milhões")},
                                          {1e9, QStringLiteral("bilhões")},
                                          {1e12, QStringLiteral("trilhões")},
                                          {1e15, QStringLiteral("quatrilhões")}};
    for (const TEscalaEixo &escala : escalas)
        if (maior / escala.Fator < 10000)
            return escala;
    return escalas[std::size(escalas) - 1];
}

QChart *Grafico(const TDesenho &desenho, const QPalette &paleta)
{
    auto *grafico = new QChart;
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setMargins(QMargins(4, 4, 4, 4));
    QAbstractBarSeries *serie = desenho.Deitado ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                                : static_cast<QAbstractBarSeries *>(new QBarSeries);
    double maior = 0;
    for (const TBarras &barras : desenho.Conjuntos)
        for (const double altura : barras.Alturas)
            maior = std::max(maior, altura);
    const TEscalaEixo escala = EscalaDoEixo(maior);
    maior /= escala.Fator;
    for (const TBarras &barras : desenho.Conjuntos) {
        auto *conjunto = new QBarSet(barras.Nome);
        for (const double altura : desenho.Deitado ? Invertida(barras.Alturas) : barras.Alturas)
            conjunto->append(altura / escala.Fator);
        serie->append(conjunto);
    }
    grafico->addSeries(serie);

    auto *categorias = new QBarCategoryAxis;
    // Short labels under the bars (months, weekdays, hours) are drawn whole;
    // the names beside bars across are cut to the room they have.
    categorias->setTruncateLabels(desenho.Deitado);
    // The axis draws its labels as rich text: a typed reason or service name
    // goes as the text it is.
    QStringList rotulos;
    for (const QString &categoria : desenho.Deitado ? Invertida(desenho.Categorias) : desenho.Categorias)
        rotulos << categoria.toHtmlEscaped();
    categorias->append(rotulos);
    // Ticks on whole round steps from 0: a count never reads as 2.5.
    const double passo = PassoRedondo(maior);
    auto *valores = new QValueAxis;
    valores->setRange(0, std::max(1.0, std::ceil(maior / passo)) * passo);
    valores->setTickType(QValueAxis::TicksDynamic);
    valores->setTickAnchor(0);
    valores->setTickInterval(passo);
    valores->setLabelFormat(QStringLiteral("%.0f"));
    valores->setTitleText(escala.Nome.isEmpty() ? desenho.TituloValores
                                                : QStringLiteral("%1 (%2)").arg(desenho.TituloValores, escala.Nome));
    grafico->addAxis(categorias, desenho.Deitado ? Qt::AlignLeft : Qt::AlignBottom);
    grafico->addAxis(valores, desenho.Deitado ? Qt::AlignBottom : Qt::AlignLeft);
    serie->attachAxis(categorias);
    serie->attachAxis(valores);
    grafico->legend()->setVisible(desenho.Conjuntos.size() > 1);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    ColorirGrafico(grafico, paleta, desenho.Tons);
    return grafico;
}

constexpr int LarguraMinimaTabela = 340;

// Rows a little taller than the text, as report lists have them.
class TLinhaDeRelatorio : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only raises the height to at least 20 pixels: a row of 17 becomes 20, one of 24 stays. The
    // width is kept, as resizeColumnToContents measures by it.
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const QSize tamanho = QStyledItemDelegate::sizeHint(opcao, indice);
        return {tamanho.width(), std::max(tamanho.height(), 20)};
    }
};

// The tab of the figures per professional, the last one.
constexpr int AbaProfissionais = 6;

// The services a chart can name one by one; the rest go in one bar.
constexpr int ServicosNoGrafico = 10;

// The weekday and hour counts in the form of one table each.
struct TContagem {
    QString Rotulo;
    qint32 Quantidade;
};

} // namespace

// One tab: its widgets, which belong to their Qt parents, and the data last shown in them. The
// pointers are set by the constructor, and Mostrar needs all three.
struct TfPainelNegocio::TAba {
    QString Titulo;
    QString Arquivo; // the file name's start: "painel-receita-por-mes"
    QChartView *Grafico = nullptr;
    QTreeWidget *Tabela = nullptr;
    QPushButton *Exportar = nullptr;
    QStringList Cabecalho;
    QList<TLinhaPainel> Linhas;

    // `comTotal`: the last row sums the others, and is set in bold.
    void Mostrar(const QStringList &cabecalho, const QList<TLinhaPainel> &linhas, QChart *grafico,
                 bool comTotal = false)
    {
        // Kept so that the export matches the table on screen, total row included.
        Cabecalho = cabecalho;
        Linhas = linhas;
        // The chart view gives up the old chart when it gets a new one and does not delete it, so
        // it is deleted here, after the exchange. On the first call this is the empty chart the
        // view was created with.
        QChart *anterior = Grafico->chart();
        Grafico->setChart(grafico);
        delete anterior;
        Tabela->clear();
        Tabela->setHeaderLabels(cabecalho);
        QFont negrito = Tabela->font();
        negrito.setBold(true);
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const TLinhaPainel &linha = linhas[i];
            auto *item = new QTreeWidgetItem;
            for (int coluna = 0; coluna < linha.size(); ++coluna) {
                item->setText(coluna, linha[coluna].Texto);
                if (linha[coluna].Numero)
                    item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
                // The total is recognised by position alone, so the caller has to put it last.
                if (comTotal && i == linhas.size() - 1)
                    item->setFont(coluna, negrito);
            }
            Tabela->addTopLevelItem(item);
        }
        // Every column shows whole, the table widening for them.
        int largura = 2 * Tabela->frameWidth() + Tabela->verticalScrollBar()->sizeHint().width();
        // Measured after the rows are in, because the width follows the contents. Each column gets
        // 8 pixels of air, and the sum, started from the frame and the scroll bar, becomes the
        // table's minimum width.
        for (int coluna = 0; coluna < cabecalho.size(); ++coluna) {
            Tabela->resizeColumnToContents(coluna);
            Tabela->setColumnWidth(coluna, Tabela->columnWidth(coluna) + 8);
            largura += Tabela->columnWidth(coluna);
            // The first column holds names; the others hold figures, and their headings follow
            // them to the right.
            if (coluna > 0)
                Tabela->headerItem()->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
        }
        Tabela->setMinimumWidth(std::max(LarguraMinimaTabela, largura));
        // A table without rows has nothing to export. Tabs that append a total unconditionally
        // stay exportable even when the figures are zero.
        Exportar->setEnabled(!linhas.isEmpty());
    }
};

TfPainelNegocio::TfPainelNegocio(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TfPainelNegocio"));
    setWindowTitle(QStringLiteral("Painel do negócio"));
    setFont(FonteSegoeUI(12));
    resize(1060, 640);
    setMinimumSize(860, 480);

    dtpMes = new TCampoMes(this);
    dtpMes->setObjectName(QStringLiteral("dtpMes"));
    auto *rotuloMes = new QLabel(QStringLiteral("&Mês"), this);
    rotuloMes->setBuddy(dtpMes);
    lblPeriodo = new QLabel(this);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    lblSemValor = new QLabel(this);
    lblSemValor->setObjectName(QStringLiteral("lblSemValor"));
    lblSemValor->setWordWrap(true);

    auto *topo = new QHBoxLayout;
    topo->setSpacing(8);
    topo->addWidget(rotuloMes);
    topo->addWidget(dtpMes);
    topo->addSpacing(12);
    topo->addWidget(lblPeriodo);
    topo->addSpacing(24);
    topo->addWidget(lblSemValor, 1);

    tabGraficos = new QTabWidget(this);
    tabGraficos->setObjectName(QStringLiteral("tabGraficos"));
    const std::pair<const char *, const char *> abas[] = {
        {"Receita por mês", "painel-receita-por-mes"},   {"Receita por serviço", "painel-receita-por-servico"},
        {"Situação por mês", "painel-situacao-por-mes"}, {"Motivos de cancelamento", "painel-motivos-de-cancelamento"},
        {"Dias da semana", "painel-dias-da-semana"},     {"Horários", "painel-horarios"},
        {"Por profissional", "painel-por-profissional"},
    };
    for (const auto &[titulo, arquivo] : abas) {
        auto aba = std::make_unique<TAba>();
        aba->Titulo = QString::fromUtf8(titulo);
        aba->Arquivo = QString::fromUtf8(arquivo);
        const int numero = int(FAbas.size());
        auto *pagina = new QWidget(tabGraficos);
        aba->Grafico = new QChartView(pagina);
        aba->Grafico->setObjectName(QStringLiteral("grfPainel%1").arg(numero));
        aba->Grafico->setRenderHint(QPainter::Antialiasing);
        aba->Grafico->setMinimumWidth(420);
        aba->Tabela = new QTreeWidget(pagina);
        aba->Tabela->setObjectName(QStringLiteral("tblPainel%1").arg(numero));
        aba->Tabela->setRootIsDecorated(false);
        aba->Tabela->setItemDelegate(new TLinhaDeRelatorio(aba->Tabela));
        aba->Tabela->setSelectionMode(QAbstractItemView::NoSelection);
        aba->Tabela->setFocusPolicy(Qt::NoFocus);
        aba->Tabela->header()->setSectionsMovable(false);
        aba->Tabela->header()->setStretchLastSection(false);
        aba->Tabela->setMinimumWidth(LarguraMinimaTabela);
        aba->Exportar = new QPushButton(QStringLiteral("Exportar CSV"), pagina);
        aba->Exportar->setObjectName(QStringLiteral("btnExportarCsv%1").arg(numero));
        aba->Exportar->setAutoDefault(false);
        aba->Exportar->setMinimumSize(120, 30);
        aba->Exportar->setCursor(Qt::PointingHandCursor);
        connect(aba->Exportar, &QPushButton::clicked, this, [this, numero] { Exportar(numero); });

        auto *lado = new QVBoxLayout;
        lado->addWidget(aba->Tabela, 1);
        lado->addWidget(aba->Exportar, 0, Qt::AlignRight);
        auto *disposicao = new QHBoxLayout(pagina);
        disposicao->setContentsMargins(8, 8, 8, 8);
        disposicao->addWidget(aba->Grafico, 1);
        disposicao->addLayout(lado);
        tabGraficos->addTab(pagina, aba->Titulo);
        FAbas.push_back(std::move(aba));
    }

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    btnFechar->setMinimumSize(120, 30);
    btnFechar->setCursor(Qt::PointingHandCursor);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnFechar);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(16, 12, 16, 12);
    janela->setSpacing(10);
    janela->addLayout(topo);
    janela->addWidget(tabGraficos, 1);
    janela->addLayout(rodape);

    // Shown by DefinirProfissionais for a book of several professionals.
    tabGraficos->setTabVisible(AbaProfissionais, false);

    connect(dtpMes, &QDateEdit::dateChanged, this, &TfPainelNegocio::Montar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because TAba is complete only in this file, and destroying the pointers in FAbas
// needs its full definition.
TfPainelNegocio::~TfPainelNegocio() = default;

void TfPainelNegocio::Preparar(TVisitasDesde Visitas, const QDate &Mes)
{
    {
        // Setting the date emits dateChanged, which would run Montar. The flag holds that back, so
        // the panel is built once, by the call after the block, and also when the month did not
        // change and no signal came.
        FPreparando = true;
        const auto fim = qScopeGuard([this] { FPreparando = false; });
        FVisitas = std::move(Visitas);
        // The field shows month and year only; the day is fixed at 1, which exists in every month.
        dtpMes->setDate(QDate(Mes.year(), Mes.month(), 1));
    }
    Montar();
}

void TfPainelNegocio::Montar()
{
    if (FPreparando || !FVisitas)
        return;
    const QDate mes = dtpMes->date();
    const QDate desde = InicioDoPainel(mes);
    static const TVisitas nenhuma;
    const TVisitas *visitas = &nenhuma;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Asking again for days the book holds already reads nothing.
        visitas = &FVisitas(desde);
    } catch (const std::exception &erro) {
        // The panel shows nothing rather than figures that miss the days not read.
        ExibirMensagem(this,
                       QStringLiteral("Não foi possível buscar os atendimentos dos meses do painel.\n") +
                           QString::fromUtf8(erro.what()),
                       mtErro, mbOK);
    }
    FPainel = MontarPainel(*visitas, mes);

    lblPeriodo->setText(QStringLiteral("De %1 a %2").arg(TextoMes(FPainel.Inicio), TextoMes(mes)));
    QStringList notas;
    if (FPainel.SemValor == 1)
        notas << QStringLiteral("1 atendimento concluído sem valor registrado");
    else if (FPainel.SemValor > 1)
        notas << QStringLiteral("%1 atendimentos concluídos sem valor registrado")
                     .arg(LocalidadeBrasil().toString(FPainel.SemValor));
    if (FPainel.ValorInvalido == 1)
        notas << QStringLiteral("1 atendimento com valor inválido, fora da receita");
    else if (FPainel.ValorInvalido > 1)
        notas << QStringLiteral("%1 atendimentos com valor inválido, fora da receita")
                     .arg(LocalidadeBrasil().toString(FPainel.ValorInvalido));
    lblSemValor->setText(notas.join(QStringLiteral("; ")));

    const QPalette paleta = palette();
    const QString total = QStringLiteral("Total");

    // Revenue by month.
    {
        QList<TLinhaPainel> linhas;
        TDesenho desenho;
        desenho.TituloValores = QStringLiteral("R$");
        TBarras receita{QStringLiteral("Receita"), {}};
        qint32 concluidos = 0;
        for (const TMesPainel &m : FPainel.Meses) {
            linhas << TLinhaPainel{Texto(TextoMes(m.Mes)), Valor(m.Receita), Inteiro(m.Concluidos),
                                   Inteiro(m.SemValor)};
            desenho.Categorias << m.Mes.toString(QStringLiteral("MM/yy"));
            receita.Alturas << EmReais(m.Receita);
            concluidos += m.Concluidos;
        }
        linhas << TLinhaPainel{Texto(total), Valor(FPainel.Receita), Inteiro(concluidos), Inteiro(FPainel.SemValor)};
        desenho.Conjuntos << receita;
        FAbas[0]->Mostrar({QStringLiteral("Mês"), QStringLiteral("Receita"), QStringLiteral("Concluídos"),
                           QStringLiteral("Sem valor")},
                          linhas, Grafico(desenho, paleta), true);
    }

    // Revenue by service; the chart names the first ones and gathers the rest.
    {
        QList<TLinhaPainel> linhas;
        TDesenho desenho;
        desenho.Deitado = true;
        desenho.TituloValores = QStringLiteral("R$");
        TBarras receita{QStringLiteral("Receita"), {}};
        qint32 atendimentos = 0;
        double demais = 0;
        for (int i = 0; i < FPainel.Servicos.size(); ++i) {
            const TServicoPainel &s = FPainel.Servicos[i];
            linhas << TLinhaPainel{Texto(s.Servico), Inteiro(s.Atendimentos), Inteiro(s.SemValor), Valor(s.Receita)};
            atendimentos += s.Atendimentos;
            if (i < ServicosNoGrafico) {
                desenho.Categorias << s.Servico;
                receita.Alturas << EmReais(s.Receita);
            } else {
                demais += EmReais(s.Receita);
            }
        }
        if (FPainel.Servicos.size() > ServicosNoGrafico) {
            desenho.Categorias << QStringLiteral("Demais serviços");
            receita.Alturas << demais;
        }
        if (!linhas.isEmpty())
            linhas << TLinhaPainel{Texto(total), Inteiro(atendimentos), Inteiro(FPainel.SemValor),
                                   Valor(FPainel.Receita)};
        desenho.Conjuntos << receita;
        FAbas[1]->Mostrar({QStringLiteral("Serviço"), QStringLiteral("Atendimentos"), QStringLiteral("Sem valor"),
                           QStringLiteral("Receita")},
                          linhas, Grafico(desenho, paleta), !linhas.isEmpty());
    }

    // Appointments by state and month.
    {
        QList<TLinhaPainel> linhas;
        TDesenho desenho;
        desenho.TituloValores = QStringLiteral("Atendimentos");
        desenho.Tons = TonsDoGrafico().mid(0, 3);
        TBarras concluidos{TextoEstado[Concluido], {}}, cancelados{TextoEstado[Cancelado], {}},
            faltas{TextoEstado[NaoCompareceu], {}};
        qint32 somas[3] = {};
        for (const TMesPainel &m : FPainel.Meses) {
            linhas << TLinhaPainel{Texto(TextoMes(m.Mes)), Inteiro(m.Concluidos), Inteiro(m.Cancelados),
                                   Inteiro(m.Faltas)};
            desenho.Categorias << m.Mes.toString(QStringLiteral("MM/yy"));
            concluidos.Alturas << m.Concluidos;
            cancelados.Alturas << m.Cancelados;
            faltas.Alturas << m.Faltas;
            somas[0] += m.Concluidos;
            somas[1] += m.Cancelados;
            somas[2] += m.Faltas;
        }
        linhas << TLinhaPainel{Texto(total), Inteiro(somas[0]), Inteiro(somas[1]), Inteiro(somas[2])};
        desenho.Conjuntos << concluidos << cancelados << faltas;
        FAbas[2]->Mostrar(
            {QStringLiteral("Mês"), TextoEstado[Concluido], TextoEstado[Cancelado], TextoEstado[NaoCompareceu]}, linhas,
            Grafico(desenho, paleta), true);
    }

    // The most frequent cancellation reasons.
    {
        QList<TLinhaPainel> linhas;
        TDesenho desenho;
        desenho.Deitado = true;
        desenho.TituloValores = QStringLiteral("Cancelamentos");
        desenho.Tons = {TonsDoGrafico()[1]};
        TBarras quantidades{QStringLiteral("Cancelamentos"), {}};
        for (const TMotivoPainel &m : FPainel.Motivos) {
            linhas << TLinhaPainel{Texto(m.Motivo), Inteiro(m.Cancelamentos)};
            desenho.Categorias << m.Motivo;
            quantidades.Alturas << m.Cancelamentos;
        }
        desenho.Conjuntos << quantidades;
        FAbas[3]->Mostrar({QStringLiteral("Motivo"), QStringLiteral("Cancelamentos")}, linhas,
                          Grafico(desenho, paleta));
    }

    // Busy weekdays, and busy hours from the first to the last one with appointments.
    const auto contagem = [&](TAba &aba, const QString &rotulo, const QList<TContagem> &contagens) {
        QList<TLinhaPainel> linhas;
        TDesenho desenho;
        desenho.TituloValores = QStringLiteral("Atendimentos");
        desenho.Tons = {TonsDoGrafico()[3]};
        TBarras quantidades{QStringLiteral("Atendimentos"), {}};
        for (const TContagem &c : contagens) {
            linhas << TLinhaPainel{Texto(c.Rotulo), Inteiro(c.Quantidade)};
            desenho.Categorias << c.Rotulo;
            quantidades.Alturas << c.Quantidade;
        }
        desenho.Conjuntos << quantidades;
        aba.Mostrar({rotulo, QStringLiteral("Atendimentos")}, linhas, Grafico(desenho, paleta));
    };
    QList<TContagem> dias;
    for (int dia = 1; dia <= 7; ++dia)
        dias.append({NomeDiaSemana[dia], FPainel.DiasDaSemana[dia - 1]});
    contagem(*FAbas[4], QStringLiteral("Dia"), dias);
    const auto ocupada = [](qint32 quantidade) { return quantidade > 0; };
    const auto primeira = std::find_if(FPainel.Horas.cbegin(), FPainel.Horas.cend(), ocupada);
    const auto ultima = std::find_if(FPainel.Horas.crbegin(), FPainel.Horas.crend(), ocupada).base();
    QList<TContagem> horas;
    for (auto hora = primeira; hora < ultima; ++hora)
        horas.append({QStringLiteral("%1h").arg(int(hora - FPainel.Horas.cbegin()), 2, 10, QLatin1Char('0')), *hora});
    contagem(*FAbas[5], QStringLiteral("Hora"), horas);
    MontarProfissionais(paleta);
}

void TfPainelNegocio::DefinirProfissionais(TProfissionais Profissionais)
{
    FProfissionais = std::move(Profissionais);
    tabGraficos->setTabVisible(AbaProfissionais, VariosProfissionaisAtivos(FProfissionais));
}

// Revenue per professional, in register order: the active ones, and any
// other with appointments in the period; their appointments and busy hours
// beside it in the table.
void TfPainelNegocio::MontarProfissionais(const QPalette &paleta)
{
    QList<TLinhaPainel> linhas;
    TDesenho desenho;
    desenho.Deitado = true;
    desenho.TituloValores = QStringLiteral("R$");
    desenho.Tons = {TonsDoGrafico()[2]};
    TBarras receita{QStringLiteral("Receita"), {}};
    TProfissionalPainel soma;
    for (const TProfissional &p : std::as_const(FProfissionais)) {
        const auto figuras = std::find_if(FPainel.Profissionais.cbegin(), FPainel.Profissionais.cend(),
                                          [&p](const TProfissionalPainel &f) { return f.Profissional == p.ID; });
        const bool comFiguras = figuras != FPainel.Profissionais.cend();
        if (!comFiguras && !(p.Ativo && !p.Excluido))
            continue;
        const TProfissionalPainel f = comFiguras ? *figuras : TProfissionalPainel{.Profissional = p.ID};
        linhas << TLinhaPainel{Texto(p.Nome), Inteiro(f.Atendimentos), Inteiro(f.Concluidos), Duracao(f.Minutos),
                               Valor(f.Receita)};
        desenho.Categorias << p.Nome;
        receita.Alturas << EmReais(f.Receita);
        soma.Atendimentos += f.Atendimentos;
        soma.Concluidos += f.Concluidos;
        soma.Minutos += f.Minutos;
        soma.Receita += f.Receita;
    }
    if (!linhas.isEmpty())
        linhas << TLinhaPainel{Texto(QStringLiteral("Total")), Inteiro(soma.Atendimentos), Inteiro(soma.Concluidos),
                               Duracao(soma.Minutos), Valor(soma.Receita)};
    desenho.Conjuntos << receita;
    FAbas[AbaProfissionais]->Mostrar({QStringLiteral("Profissional"), QStringLiteral("Atendimentos"),
                                      QStringLiteral("Concluídos"), QStringLiteral("Horas ocupadas"),
                                      QStringLiteral("Receita")},
                                     linhas, Grafico(desenho, paleta), !linhas.isEmpty());
}

// Works from the rows kept by the last Mostrar, so the file holds what the tab shows, in the same
// order and with its total row if it has one.
void TfPainelNegocio::Exportar(int numero)
{
    const TAba &aba = *FAbas[numero];
    QList<TLinhaCsv> linhas;
    linhas.reserve(aba.Linhas.size());
    for (const TLinhaPainel &linha : aba.Linhas) {
        TLinhaCsv csv;
        for (const TCelulaPainel &celula : linha)
            csv << celula.Csv;
        linhas << csv;
    }
    static const TExportacao planilha{QStringLiteral("Exportar CSV"), QStringLiteral("Planilha CSV (*.csv)"),
                                      QStringLiteral(".csv"), QStringLiteral("Não foi possível exportar a planilha."),
                                      QStringLiteral("Planilha salva em:")};
    const QByteArray csv = TabelaCsv(aba.Cabecalho, linhas);
    // Joins the tab's file name start with the first and last month of the panel, year first, so
    // exports of different tabs or periods get different names and sort by date.
    const QString nome = QStringLiteral("%1-%2-a-%3.csv")
                             .arg(aba.Arquivo, FPainel.Inicio.toString(QStringLiteral("yyyy-MM")),
                                  FPainel.Fim.toString(QStringLiteral("yyyy-MM")));
    // The bytes are ready before the export starts, and the function passed in only writes them.
    // It holds `csv` by reference, so it may run only while this method is still active.
    ExportarArquivo(this, planilha, nome, [&csv](const QString &arquivo) {
        GravarArquivoAtomico(arquivo, csv, QStringLiteral("a planilha"));
    });
}
