#include "forms/Sel_Clientes.h"

#include "forms/CamposHelpers.h"

#include "core/Localidade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Column order shared by the header labels, the rows Selecionar appends and the filter; the proxy
// leaves columns in place, so these numbers hold on both models.
enum TColuna { ColNome, ColTelefone, ColFaltas };

} // namespace

// Shows the rows whose name, or else whose telephone, contains the search
// text anywhere. Telephones are matched as typed, punctuation included.
class TfSelecionarCliente::TFiltro : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Filters every row anew for `busca` (already trimmed); empty shows all.
    void Buscar(const QString &busca)
    {
        // The search and the cells both go through Maiusculas, so letter case does not matter.
        // FBusca must be set before invalidateFilter, which runs filterAcceptsRow again.
        FBusca = Maiusculas(busca);
        invalidateFilter();
    }

    // The row header is a bare indicator: rows carry no numbers.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao == Qt::Vertical && papel == Qt::DisplayRole)
            return QVariant();
        return QSortFilterProxyModel::headerData(secao, orientacao, papel);
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override
    {
        if (FBusca.isEmpty())
            return true;
        // The no-show count is not searched: typing 3 finds names and telephones containing a 3,
        // not clients for having three no-shows.
        for (int coluna : {ColNome, ColTelefone}) {
            const QString campo = sourceModel()->index(linha, coluna, pai).data().toString();
            if (Maiusculas(campo).contains(FBusca))
                return true;
        }
        return false;
    }

private:
    QString FBusca; // upper-cased
};

TfSelecionarCliente::TfSelecionarCliente(QWidget *dono)
    : QDialog(dono), mtContatos(new QStandardItemModel(0, 3, this)), FFiltro(new TFiltro(this))
{
    setObjectName(QStringLiteral("TfSelecionarCliente"));
    setWindowTitle(QStringLiteral("Selecionar cliente"));
    resize(600, 390);
    setMinimumSize(500, 290);

    mtContatos->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Faltas")});
    mtContatos->horizontalHeaderItem(ColFaltas)->setToolTip(QStringLiteral("Faltas nos últimos 12 meses"));
    FFiltro->setSourceModel(mtContatos);

    auto *Label1 = new QLabel(QStringLiteral("&Pesquisar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("Nome ou telefone"));
    Label1->setBuddy(edtPesquisa);

    dbgConsulta = new QTableView(this);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->setModel(FFiltro);
    dbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgConsulta->setShowGrid(true);
    dbgConsulta->setWordWrap(false);
    // Widths apply only to columns that exist, so the model is set first. At the opening width
    // they fit: 312 + 160 + 60 plus the 14 of the row header is 546, within 600 less two margins
    // of 12, which is 576.
    dbgConsulta->setColumnWidth(ColNome, 312);
    dbgConsulta->setColumnWidth(ColTelefone, 160);
    dbgConsulta->setColumnWidth(ColFaltas, 60);
    dbgConsulta->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    dbgConsulta->horizontalHeader()->setHighlightSections(false);
    // The row header is the row indicator: narrow and lit on the current row.
    dbgConsulta->verticalHeader()->setFixedWidth(14);
    dbgConsulta->verticalHeader()->setDefaultSectionSize(dbgConsulta->fontMetrics().height() + 6);
    dbgConsulta->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbgConsulta->verticalHeader()->setHighlightSections(true);
    // The chosen row stays marked while the focus is in the search edit.
    QPalette paleta = dbgConsulta->palette();
    for (QPalette::ColorRole papel : {QPalette::Highlight, QPalette::HighlightedText})
        paleta.setColor(QPalette::Inactive, papel, paleta.color(QPalette::Active, papel));
    dbgConsulta->setPalette(paleta);

    btnImportar = new QPushButton(QStringLiteral("&Importar (F12)"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    // Enter in the search edit presses the default button, but only while it is enabled.
    btnImportar->setDefault(true);
    btnImportar->setEnabled(false);

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnFechar);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(12, 12, 12, 12);
    janela->addWidget(Label1);
    janela->addWidget(edtPesquisa);
    janela->addWidget(dbgConsulta, 1);
    janela->addLayout(botoes);

    connect(edtPesquisa, &QLineEdit::textChanged, this, &TfSelecionarCliente::Pesquisar);
    connect(dbgConsulta, &QTableView::doubleClicked, this, &TfSelecionarCliente::Importar);
    connect(btnImportar, &QPushButton::clicked, this, &TfSelecionarCliente::Importar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // F12 is seen before the focused control takes it.
    for (QWidget *controle : {static_cast<QWidget *>(edtPesquisa), static_cast<QWidget *>(dbgConsulta),
                              static_cast<QWidget *>(btnImportar), static_cast<QWidget *>(btnFechar)})
        controle->installEventFilter(this);

    edtPesquisa->setFocus();
}

bool TfSelecionarCliente::Selecionar(const TContatosSelecao &Contatos, TContatoSelecao &Contato)
{
    Contato = {};
    {
        dbgConsulta->setUpdatesEnabled(false);
        // The guard ends with this block, so the table draws again before exec() shows the dialog.
        const auto retomar = qScopeGuard([this] { dbgConsulta->setUpdatesEnabled(true); });
        mtContatos->removeRows(0, mtContatos->rowCount());
        for (const TContatoSelecao &contato : Contatos) {
            auto *nome = new QStandardItem(contato.Nome);
            auto *telefone = new QStandardItem(contato.Telefone);
            // A count of zero gives a blank cell, which toInt reads back as 0; 2 is kept as "2"
            // and comes back as 2.
            auto *faltas = new QStandardItem(contato.Faltas > 0 ? QString::number(contato.Faltas) : QString());
            faltas->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            mtContatos->appendRow({nome, telefone, faltas});
        }
        IrParaPrimeiraLinha();
    }
    // Pesquisar runs only when the search text changes, so the button's state is set here for the
    // new list; an empty list leaves it disabled.
    AtualizarAcoes();

    if (exec() != QDialog::Accepted)
        return false;
    // The current row counts filtered rows and must be read through FFiltro: if the search leaves
    // only the sixth contact, linha is 0 while its row in mtContatos is 5.
    const int linha = dbgConsulta->currentIndex().row();
    Contato.Nome = FFiltro->index(linha, ColNome).data().toString();
    Contato.Telefone = FFiltro->index(linha, ColTelefone).data().toString();
    Contato.Faltas = FFiltro->index(linha, ColFaltas).data().toString().toInt();
    return true;
}

void TfSelecionarCliente::Pesquisar()
{
    FFiltro->Buscar(edtPesquisa->text().trimmed());
    IrParaPrimeiraLinha();
    AtualizarAcoes();
}

void TfSelecionarCliente::IrParaPrimeiraLinha()
{
    // selectRow also makes the row current, which is what Selecionar reads. With nothing listed
    // there is no row to take.
    if (FFiltro->rowCount() > 0)
        dbgConsulta->selectRow(0);
}

void TfSelecionarCliente::AtualizarAcoes()
{
    btnImportar->setEnabled(FFiltro->rowCount() > 0);
}

void TfSelecionarCliente::Importar()
{
    // F12 arrives here even while the button is disabled, so the state is checked again.
    if (btnImportar->isEnabled())
        accept();
}

bool TfSelecionarCliente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && Atalho(static_cast<QKeyEvent *>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

bool TfSelecionarCliente::Atalho(const QKeyEvent *tecla)
{
    // Other keys go on to the focused control. A plain F12 is consumed even when Importar does
    // nothing because the list is empty.
    if (tecla->key() != Qt::Key_F12 || ComModificador(tecla->modifiers()))
        return false;
    Importar();
    return true;
}
