#include "forms/Adm_Historico.h"

#include "core/ArquivoAtomico.h"
#include "core/CalendarioIcs.h"
#include "core/Csv.h"
#include "core/FiltroProfissional.h"
#include "core/Localidade.h"
#include "forms/ExibirMensagem.h"
#include "forms/ExportacaoArquivo.h"
#include "forms/ExportacaoCalendario.h"
#include "forms/FonteSegoe.h"
#include "forms/LarguraDeColuna.h"
#include "forms/MarcaSerie.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct TColuna {
    const char *Titulo;
    int Largura;
};

// The position of a column here is its number everywhere else: TextoColuna's cases, ColunaCliente,
// the width samples in the constructor and the CSV export, which writes column 0 as a date, must
// follow a change of order. The widths add up to 849, within the 868 that a window 900 wide keeps
// between its two margins of 16.
const TColuna Colunas[] = {
    {"Data", 88},     {"Horário", 94},          {"Cliente", 134},  {"Telefone", 100},
    {"Serviço", 112}, {"Local / endereço", 101}, {"Situação", 84}, {"Motivo do cancelamento", 136},
};

constexpr int ColunaCliente = 2;
constexpr int ColunaSituacao = 6;
// Beyond the fixed columns, shown only with more than one active professional.
constexpr int ColunaProfissional = int(std::size(Colunas));
const TColuna Profissional = {"Profissional", 130};

constexpr int AlturaLinha = 20;

// Rows handed to the view at a time: a few screens' worth.
constexpr int LoteDeLinhas = 256;

QString TextoData(const QDate &dia)
{
    return LocalidadeBrasil().toString(dia, QLocale::ShortFormat);
}

QString TextoHorario(int inicio, int fim)
{
    return FormatarHora(inicio) + QStringLiteral(" - ") + FormatarHora(fim);
}

// Who created the appointment and who last changed it, and when; a row
// stored before authorship was kept names only its later changes.
QString TextoAutoria(const TAutoria &autoria)
{
    const auto momento = [](const QDateTime &quando) { return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")); };
    QStringList partes;
    // Both values go into one arg call, which replaces the markers in a single pass, so a user
    // name that happens to contain "%2" is kept as written.
    if (!autoria.CriadoPor.isEmpty())
        partes << QStringLiteral("Agendado por %1 em %2").arg(autoria.CriadoPor, momento(autoria.CriadoEm));
    // A change with the same author and the same time as the creation is the creation itself and
    // is not told twice. Booked by A on 01/03/2026 09:00 and changed by B on 02/03/2026 10:30
    // gives "Agendado por A em 01/03/2026 09:00; alterado por B em 02/03/2026 10:30."; without a
    // creator the text starts at "Alterado".
    if (!autoria.AlteradoPor.isEmpty()
        && (autoria.AlteradoEm != autoria.CriadoEm || autoria.AlteradoPor != autoria.CriadoPor))
        partes << QStringLiteral("%1 por %2 em %3")
                      .arg(partes.isEmpty() ? QStringLiteral("Alterado") : QStringLiteral("alterado"),
                           autoria.AlteradoPor, momento(autoria.AlteradoEm));
    return partes.isEmpty() ? QString() : partes.join(QStringLiteral("; ")) + u'.';
}

// The series mark sits at the right end of the client's cell, so that every
// name starts at the same place whether its row has the mark or not.
class TMarcaADireita : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->decorationPosition = QStyleOptionViewItem::Right;
    }
};

// A cell's text as the listing shows it.
QString TextoColuna(const TVisita &v, int coluna)
{
    // Both the view and the CSV export take their texts from here, so a changed case changes the
    // file as well as the screen. A column without a case gives an empty text.
    switch (coluna) {
    case 0:
        return TextoData(v.Dia);
    case 1:
        return TextoHorario(v.Inicio, v.Fim);
    case ColunaCliente:
        return v.Cliente;
    case 3:
        return v.Telefone;
    case 4:
        return v.Servico;
    case 5:
        return LocalAtendimento(v);
    case 6:
        return TextoDoEstado(v.Estado);
    case 7:
        return v.MotivoCancelamento;
    default:
        return {};
    }
}

QDateEdit *CampoData(QWidget *dono, const char *nome)
{
    auto *campo = new QDateEdit(dono);
    campo->setObjectName(QLatin1String(nome));
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    campo->setCalendarPopup(true);
    return campo;
}

} // namespace

// The listed appointments as indexes into the window's copy. The view gets
// them in batches as it scrolls, and the cell texts are made only for the
// rows it asks for, so a refill costs no more than the filter itself however
// many rows match.
class TfHistorico::TModelo : public QAbstractTableModel
{
public:
    // The appointments are held by reference: when the dialog replaces its copy with a longer one,
    // the model reads the new one at once, without a reset, and its indexes still point at the
    // same appointments.
    TModelo(const TVisitas &visitas, QObject *dono) : QAbstractTableModel(dono), FVisitas(visitas) {}

    void Preencher(QList<int> indices)
    {
        beginResetModel();
        FIndices = std::move(indices);
        // The view starts with one batch at most: of 600 matches it is told of 256, and fetchMore
        // later brings it to 512 and then 600. The count has to change inside the reset, together
        // with the indexes, or the view would ask for rows that are not there.
        FEntregues = std::min(int(FIndices.size()), LoteDeLinhas);
        endResetModel();
    }

    // Hands the view every row up to `linha` (within the listed ones).
    void EntregarAte(int linha)
    {
        // `linha` is a position and `ate` a count, hence the + 1. With 256 rows delivered out of
        // 600, asking for row 300 announces rows 256 to 300 and leaves the count at 301; asking
        // for row 100 does nothing, as rows are not taken back before the next Preencher.
        const int ate = std::min(linha + 1, int(FIndices.size()));
        if (ate <= FEntregues)
            return;
        beginInsertRows({}, FEntregues, ate - 1);
        FEntregues = ate;
        endInsertRows();
    }

    // Gives -1 for a row outside the list, which callers read as "no appointment".
    int Indice(int linha) const { return linha >= 0 && linha < FIndices.size() ? FIndices[linha] : -1; }
    // Every listed row, whether the view has it yet or not.
    const QList<int> &Indices() const { return FIndices; }

    bool canFetchMore(const QModelIndex &pai) const override { return !pai.isValid() && FEntregues < FIndices.size(); }
    void fetchMore(const QModelIndex &pai) override
    {
        // The last row of the next batch: from 256 delivered, 256 + 256 - 1 = 511, so the count
        // becomes 512. EntregarAte cuts it at the end of the list.
        if (!pai.isValid())
            EntregarAte(FEntregues + LoteDeLinhas - 1);
    }

    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : FEntregues; }
    int columnCount(const QModelIndex &pai = {}) const override
    {
        return pai.isValid() ? 0 : int(std::size(Colunas)) + (FProfissionais ? 1 : 0);
    }

    // A cell's text as the listing shows it.
    QString Texto(const TVisita &v, int coluna) const
    {
        if (coluna == ColunaProfissional)
            return FProfissionais ? NomeDoProfissional(*FProfissionais, v.IdProfissional) : QString();
        return TextoColuna(v, coluna);
    }
    QString Titulo(int coluna) const
    {
        return QString::fromUtf8(coluna == ColunaProfissional ? Profissional.Titulo : Colunas[coluna].Titulo);
    }

    QVariant data(const QModelIndex &indice, int papel) const override
    {
        // Rows a little taller than the text, as report lists have them.
        if (papel == Qt::SizeHintRole)
            return QSize(-1, AlturaLinha);
        if (!indice.isValid())
            return {};
        const TVisita &v = FVisitas[FIndices[indice.row()]];
        if (papel == Qt::ToolTipRole)
            return Dica(v);
        if (papel == Qt::DecorationRole && indice.column() == ColunaCliente && v.Serie.Serie != 0)
            return FIconeSerie;
        if (papel != Qt::DisplayRole)
            return {};
        return Texto(v, indice.column());
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < columnCount())
            return Titulo(secao);
        return {};
    }

    // The register whose names the column of professionals shows; null hides the column.
    void MostrarProfissionais(const TProfissionais *profissionais)
    {
        beginResetModel();
        FProfissionais = profissionais;
        endResetModel();
    }

    // No change signal is sent: the hint is composed each time the view asks for it, so the next
    // one shown already follows the new setting.
    void MostrarAutoria(bool mostrar) { FAutoria = mostrar; }
    void DefinirIconeSerie(const QIcon &icone) { FIconeSerie = icone; }

private:
    // The row's place in its series, then, with several desks, its authorship.
    QString Dica(const TVisita &v) const
    {
        QStringList linhas;
        if (const QString serie = TextoSerie(v.Serie); !serie.isEmpty())
            linhas << serie;
        if (FAutoria)
            if (const QString autoria = TextoAutoria(v.Autoria); !autoria.isEmpty())
                linhas << autoria;
        return linhas.join(u'\n');
    }

    const TVisitas &FVisitas;
    QList<int> FIndices;
    int FEntregues = 0;
    const TProfissionais *FProfissionais = nullptr;
    bool FAutoria = false;
    QIcon FIconeSerie;
};

TfHistorico::TfHistorico(QWidget *dono)
    : QDialog(dono), FModelo(new TModelo(FVisitas, this))
{
    setObjectName(QStringLiteral("TfHistorico"));
    setWindowTitle(QStringLiteral("Histórico de atendimentos"));
    setFont(FonteSegoeUI(12));
    resize(900, 460);
    setMinimumSize(790, 340);

    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    dtpDesde = CampoData(this, "dtpDesde");
    dtpAte = CampoData(this, "dtpAte");
    cboSituacao = new QComboBox(this);
    cboSituacao->setObjectName(QStringLiteral("cboSituacao"));
    cboSituacao->setMinimumWidth(130);
    cboProfissional = new QComboBox(this);
    cboProfissional->setObjectName(QStringLiteral("cboProfissional"));
    cboProfissional->setMinimumWidth(160);

    auto *filtros = new QGridLayout;
    filtros->setHorizontalSpacing(12);
    filtros->setVerticalSpacing(3);
    const auto rotulo = [this, filtros](const QString &legenda, QWidget *campo, int coluna, const char *nome) {
        auto *r = new QLabel(legenda, this);
        if (nome)
            r->setObjectName(QLatin1String(nome));
        r->setBuddy(campo);
        filtros->addWidget(r, 0, coluna);
        filtros->addWidget(campo, 1, coluna);
    };
    rotulo(QStringLiteral("Buscar pelo &cliente"), edtBusca, 0, nullptr);
    rotulo(QStringLiteral("&De"), dtpDesde, 1, nullptr);
    rotulo(QStringLiteral("&Até"), dtpAte, 2, nullptr);
    rotulo(QStringLiteral("&Situação"), cboSituacao, 3, "lblSituacao");
    rotulo(QStringLiteral("&Profissional"), cboProfissional, 4, "lblProfissional");
    lblProfissional = findChild<QLabel *>(QStringLiteral("lblProfissional"));
    lblProfissional->hide();
    cboProfissional->hide();
    filtros->setColumnStretch(0, 1);

    lstAtendimentos = new QTreeView(this);
    lstAtendimentos->setObjectName(QStringLiteral("lstAtendimentos"));
    lstAtendimentos->setModel(FModelo);
    lstAtendimentos->setRootIsDecorated(false);
    lstAtendimentos->setItemsExpandable(false);
    // Equal rows let the view place any row without measuring the others.
    lstAtendimentos->setUniformRowHeights(true);
    lstAtendimentos->setAllColumnsShowFocus(true);
    lstAtendimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstAtendimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstAtendimentos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The reason takes whatever width the window gives beyond the other columns.
    lstAtendimentos->header()->setStretchLastSection(true);
    lstAtendimentos->header()->setSectionsMovable(false);
    for (int coluna = 0; coluna < int(std::size(Colunas)); ++coluna)
        lstAtendimentos->setColumnWidth(coluna, Colunas[coluna].Largura);
    // Dates, times and telephones have one format each: their columns fit
    // its widest value in the font in use; the state fits its widest caption.
    QString estadoMaisLargo = TextoDesconhecido;
    for (const QString &estado : TextoEstado)
        if (lstAtendimentos->fontMetrics().horizontalAdvance(estado)
            > lstAtendimentos->fontMetrics().horizontalAdvance(estadoMaisLargo))
            estadoMaisLargo = estado;
    const std::pair<int, QString> amostras[] = {{0, TextoData(QDate(2000, 12, 28))},
                                                {1, TextoHorario(23 * 60 + 59, 23 * 60 + 59)},
                                                {3, AmostraTelefone},
                                                {ColunaSituacao, estadoMaisLargo}};
    int alargamento = 0;
    for (const auto &[coluna, amostra] : amostras) {
        lstAtendimentos->setColumnWidth(coluna, LarguraParaAmostra(lstAtendimentos, lstAtendimentos->header(), coluna,
                                                                   amostra, Colunas[coluna].Largura));
        alargamento += lstAtendimentos->columnWidth(coluna) - Colunas[coluna].Largura;
    }
    // The window opens as much wider as these columns grew, so that the
    // reason keeps its width without a scroll bar.
    resize(width() + alargamento, height());
    // The chosen row stays marked while the focus is in a filter.
    QPalette paleta = lstAtendimentos->palette();
    for (QPalette::ColorRole papel : {QPalette::Highlight, QPalette::HighlightedText})
        paleta.setColor(QPalette::Inactive, papel, paleta.color(QPalette::Active, papel));
    lstAtendimentos->setPalette(paleta);
    // An appointment of a series is marked beside its client, in the row's text colours.
    lstAtendimentos->setItemDelegateForColumn(ColunaCliente, new TMarcaADireita(lstAtendimentos));
    FModelo->DefinirIconeSerie(IconeSerie(lstAtendimentos->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                          paleta.color(QPalette::Text), paleta.color(QPalette::HighlightedText)));

    lblResultado = new QLabel(this);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    btnAbrir = new QPushButton(QStringLiteral("Abrir &atendimento"), this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setEnabled(false);
    btnExportar = new QPushButton(QStringLiteral("Exportar para calendário (.ics)"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setEnabled(false);
    btnExportarCsv = new QPushButton(QStringLiteral("Exportar CSV"), this);
    btnExportarCsv->setObjectName(QStringLiteral("btnExportarCsv"));
    btnExportarCsv->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // No default button: Enter typed in the search must not open or close anything.
    for (QPushButton *botao : {btnExportarCsv, btnExportar, btnAbrir, btnFechar}) {
        botao->setAutoDefault(false);
        botao->setMinimumSize(120, 30);
        botao->setCursor(Qt::PointingHandCursor);
    }

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblResultado, 1);
    rodape->addWidget(btnExportarCsv);
    rodape->addWidget(btnExportar);
    rodape->addWidget(btnAbrir);
    rodape->addWidget(btnFechar);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(16, 12, 16, 12);
    janela->setSpacing(10);
    janela->addLayout(filtros);
    janela->addWidget(lstAtendimentos, 1);
    janela->addLayout(rodape);

    connect(edtBusca, &QLineEdit::textChanged, this, &TfHistorico::Filtrar);
    connect(dtpDesde, &QDateEdit::dateChanged, this, &TfHistorico::Filtrar);
    connect(dtpAte, &QDateEdit::dateChanged, this, &TfHistorico::Filtrar);
    connect(cboSituacao, &QComboBox::currentIndexChanged, this, &TfHistorico::Filtrar);
    connect(cboProfissional, &QComboBox::currentIndexChanged, this, &TfHistorico::Filtrar);
    connect(lstAtendimentos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfHistorico::SelecionarItem);
    connect(lstAtendimentos, &QTreeView::doubleClicked, this, &TfHistorico::AbrirAtendimento);
    connect(btnAbrir, &QPushButton::clicked, this, &TfHistorico::AbrirAtendimento);
    connect(btnExportar, &QPushButton::clicked, this, &TfHistorico::ExportarListados);
    connect(btnExportarCsv, &QPushButton::clicked, this, &TfHistorico::ExportarCsv);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    edtBusca->setFocus();
}

void TfHistorico::Preparar(TAbrangerHistorico Abranger, const QDate &Data, TConsultarAtendimento Consultar,
                           bool SomenteCanceladosDoDia, TEnderecoEmpresa EnderecoEmpresa, TSeriesDaAgenda Series)
{
    {
        // Each field set below emits its change signal, and Filtrar would run on a half-set
        // filter. The flag makes it return at once, and the guard lowers it at the end of this
        // block, also on an exception, so that the single call after the block does the work.
        FPreparando = true;
        const auto fim = qScopeGuard([this] { FPreparando = false; });
        // The rows go before the appointments they point at; in the other order the model would
        // for a moment hold indexes into an empty array.
        FModelo->Preencher({});
        FVisitas.clear();
        FOrdem = {};
        FAbranger = std::move(Abranger);
        // Forgetting what was asked for makes the Filtrar below call the new `Abranger`, even when
        // the dates are the same as the last time.
        FAbrangidoDesde.reset();
        FConsultar = std::move(Consultar);
        FEnderecoEmpresa = std::move(EnderecoEmpresa);
        FSeries = std::move(Series);

        cboSituacao->clear();
        cboSituacao->addItem(QStringLiteral("Todas"));
        // "Todas" takes entry 0, so each state sits one place after its own number. That is why
        // the cancelled ones are chosen below with int(Cancelado) + 1, and why TextoEstado has to
        // follow the order of the states.
        for (const QString &estado : TextoEstado)
            cboSituacao->addItem(estado);

        dtpAte->setDate(Data);
        if (SomenteCanceladosDoDia) {
            dtpDesde->setDate(Data);
            cboSituacao->setCurrentIndex(int(Cancelado) + 1);
        } else {
            // Both ends count as part of the period: for 15/03/2026 the list starts at 13/02/2026.
            dtpDesde->setDate(Data.addDays(-30));
            cboSituacao->setCurrentIndex(0);
        }
    }
    Filtrar();
}

void TfHistorico::Filtrar()
{
    if (FPreparando)
        return;
    TFiltroHistorico filtro;
    filtro.Desde = dtpDesde->date();
    filtro.Ate = dtpAte->date();
    filtro.Situacao = cboSituacao->currentIndex();
    filtro.Busca = Maiusculas(edtBusca->text().trimmed());
    filtro.Profissional = cboProfissional->currentData().toInt();

    btnAbrir->setEnabled(false);
    btnExportar->setEnabled(false);
    btnExportarCsv->setEnabled(false);
    if (filtro.Ate < filtro.Desde) {
        FModelo->Preencher({});
        lblResultado->setText(QStringLiteral("A data inicial precisa ser anterior ou igual à final."));
        return;
    }
    Abranger(filtro.Desde);
    FModelo->Preencher(FOrdem.Filtrar(filtro));

    const int quantidade = int(FModelo->Indices().size());
    btnExportar->setEnabled(quantidade > 0);
    btnExportarCsv->setEnabled(quantidade > 0);
    if (quantidade == 0)
        lblResultado->setText(QStringLiteral("Nenhum atendimento encontrado."));
    else if (quantidade == 1)
        lblResultado->setText(QStringLiteral("1 atendimento encontrado"));
    else
        lblResultado->setText(QStringLiteral("%1 atendimentos encontrados").arg(quantidade));
}

void TfHistorico::Abranger(const QDate &desde)
{
    // The picker's earliest date stands for "from the beginning".
    const QDate pedido = desde > dtpDesde->minimumDate() ? desde : QDate();
    // A null date sorts before every other, and nothing sorts before it.
    if (FAbrangidoDesde && !(pedido < *FAbrangidoDesde))
        return;
    try {
        // The guard ends with the block, before any message box.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        const TVisitas &visitas = FAbranger(pedido);
        // Recorded only once the call has returned, and even when it brought nothing new, so that
        // an empty stretch of days is not fetched again at each keystroke in the search.
        FAbrangidoDesde = pedido;
        // The book only grows at its end, so an equal size means there is nothing to take, and the
        // copy and the sorting are saved.
        if (visitas.size() > FVisitas.size()) {
            FVisitas = visitas;
            FOrdem = TOrdemHistorico(FVisitas);
        }
    } catch (const std::exception &erro) {
        // The days already held are still listed; the next move of the
        // from-date asks again.
        ExibirMensagem(this,
                       QStringLiteral("Não foi possível buscar os atendimentos mais antigos.\n") +
                           QString::fromUtf8(erro.what()),
                       mtErro, mbOK);
    }
}

void TfHistorico::SelecionarItem()
{
    // Without a `Consultar` callback the button stays off whatever is selected.
    btnAbrir->setEnabled(FConsultar && IndiceSelecionado() >= 0);
}

void TfHistorico::AbrirAtendimento()
{
    const int indice = IndiceSelecionado();
    // A double click gets here without passing through the button, so both conditions are tested
    // again. The index can be handed over as it is, since the copy keeps the book's positions.
    if (FConsultar && indice >= 0)
        FConsultar(indice);
}

void TfHistorico::ExportarListados()
{
    TVisitas listados;
    listados.reserve(FModelo->Indices().size());
    for (const int indice : FModelo->Indices())
        listados.append(FVisitas[indice]);
    QList<TSerie> series;
    if (FSeries && std::any_of(listados.cbegin(), listados.cend(), [](const TVisita &v) { return v.Serie.Serie != 0; })) {
        try {
            series = FSeries();
        } catch (const std::exception &erro) {
            ExibirMensagem(this, QStringLiteral("Não foi possível exportar para o calendário.\n")
                                     + QString::fromUtf8(erro.what()),
                           mtErro, mbOK);
            return;
        }
        // A series goes whole: the book is read from its first day on, where
        // its occurrences outside the listing are.
        QDate desde;
        for (const TSerie &serie : ComSeriesInteiras(listados, {}, series).Series)
            if (!desde.isValid() || serie.Inicio < desde)
                desde = serie.Inicio;
        if (desde.isValid())
            Abranger(desde);
    }
    const TCalendarioComSeries calendario = ComSeriesInteiras(listados, FVisitas, series);
    ExportarCalendario(this, calendario.Visitas, NomeDoPeriodo(QStringLiteral(".ics")), FEnderecoEmpresa,
                       calendario.Series, {}, FProfissionais);
}

void TfHistorico::ExportarCsv()
{
    QStringList cabecalho;
    for (int coluna = 0; coluna < FModelo->columnCount(); ++coluna)
        cabecalho << FModelo->Titulo(coluna);
    QList<TLinhaCsv> linhas;
    linhas.reserve(FModelo->Indices().size());
    for (const int indice : FModelo->Indices()) {
        const TVisita &v = FVisitas[indice];
        // The day as a date the spreadsheet sorts; the rest as the listing shows it.
        TLinhaCsv linha{CelulaData(v.Dia)};
        for (int coluna = 1; coluna < FModelo->columnCount(); ++coluna)
            linha << CelulaTexto(FModelo->Texto(v, coluna));
        linhas << linha;
    }
    const QByteArray csv = TabelaCsv(cabecalho, linhas);
    ExportarArquivo(this, ExportacaoPlanilha(), NomeDoPeriodo(QStringLiteral(".csv")), [&csv](const QString &arquivo) {
        GravarArquivoAtomico(arquivo, csv, QStringLiteral("a planilha"));
    });
}

QString TfHistorico::NomeDoPeriodo(const QString &extensao) const
{
    // ISO dates keep the slashes of the fields' own format out of the file name. The period comes
    // from the fields, not from the first and last listed day.
    return QStringLiteral("atendimentos-%1-a-%2")
               .arg(dtpDesde->date().toString(Qt::ISODate), dtpAte->date().toString(Qt::ISODate))
         + extensao;
}

void TfHistorico::DefinirProfissionais(TProfissionais Profissionais)
{
    FProfissionais = std::move(Profissionais);
    const bool varios = VariosProfissionaisAtivos(FProfissionais);
    {
        FPreparando = true;
        const auto fim = qScopeGuard([this] { FPreparando = false; });
        cboProfissional->clear();
        if (varios) {
            cboProfissional->addItem(QStringLiteral("Todos"), 0);
            for (const TProfissional &p : std::as_const(FProfissionais))
                if (p.Ativo && !p.Excluido)
                    cboProfissional->addItem(p.Nome, p.ID);
        }
    }
    lblProfissional->setVisible(varios);
    cboProfissional->setVisible(varios);
    FModelo->MostrarProfissionais(varios ? &FProfissionais : nullptr);
    if (varios)
        lstAtendimentos->setColumnWidth(ColunaProfissional, Profissional.Largura);
}

void TfHistorico::MostrarAutoria(bool Mostrar)
{
    FModelo->MostrarAutoria(Mostrar);
}

int TfHistorico::MoverSelecao(int Passo)
{
    const QModelIndexList selecionadas = lstAtendimentos->selectionModel()->selectedRows();
    if (selecionadas.isEmpty())
        return -1;
    // A selected row means the list is not empty, so the upper bound is at least 0, as clamp
    // needs. The bound is the full list, not the delivered rows, so stepping can go past the
    // current batch.
    const int linha = std::clamp(selecionadas.first().row() + Passo, 0, int(FModelo->Indices().size()) - 1);
    // The model gives a valid index only for a delivered row: stepping from row 255 to 256 of 600
    // would otherwise select nothing.
    FModelo->EntregarAte(linha);
    const QModelIndex item = FModelo->index(linha, 0);
    lstAtendimentos->selectionModel()->setCurrentIndex(
        item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lstAtendimentos->scrollTo(item);
    return FModelo->Indice(linha);
}

int TfHistorico::IndiceSelecionado() const
{
    const QModelIndexList selecionadas = lstAtendimentos->selectionModel()->selectedRows();
    // The selected row is translated by the model, because the caller needs the place in FVisitas
    // and not the place on the screen.
    return selecionadas.isEmpty() ? -1 : FModelo->Indice(selecionadas.first().row());
}
