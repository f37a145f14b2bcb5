#include "forms/Cadastro.h"

#include "core/ErroAgenda.h"

#include "forms/Aparencia.h"
#include "forms/CamposHelpers.h"
#include "forms/Contraste.h"
#include "forms/ExibirMensagem.h"
#include "forms/FonteSegoe.h"
#include "forms/LarguraDeColuna.h"
#include "forms/RealceDeFoco.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The grid paints "X" of the deleted column in red bold over the row's own
// background, normal or selected; an empty cell stays as the grid drew it.
class TDesenhoExcluido : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // The test is on the displayed text, so this must stay the same "X" that TextoExcluido
        // gives; any other text is drawn the usual way.
        if (indice.data().toString() != QStringLiteral("X")) {
            QStyledItemDelegate::paint(pintor, opcao, indice);
            return;
        }
        DesenharExcluido(pintor, opcao, indice);
    }

private:
    void DesenharExcluido(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
    {
        // Works on a copy whose text is emptied after initStyleOption has filled it: the style
        // then draws background, selection and focus without a letter, and the "X" is painted on
        // top. Left in, the text would show twice, once in the plain font.
        QStyleOptionViewItem celula = opcao;
        initStyleOption(&celula, indice);
        celula.text.clear();
        const QWidget *grade = opcao.widget;
        // The option may come without a widget; the application's style then stands in for the
        // grid's.
        QStyle *estilo = grade ? grade->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &celula, pintor, grade);

        // The view uses one painter for many cells, so the bold font and red pen are undone by
        // restore before the next cell is drawn.
        pintor->save();
        QFont fonte = celula.font;
        fonte.setBold(true);
        pintor->setFont(fonte);
        // Red where red reads on the row's background; a darker or lighter
        // red where it does not (the selection, the dark appearances).
        const QPalette::ColorRole fundo = celula.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Base;
        pintor->setPen(CorLegivel(QColor(176, 31, 31), celula.palette.color(fundo)));
        pintor->drawText(opcao.rect, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("X"));
        pintor->restore();
    }
};

// Footer buttons never take the focus, so Tab and Enter stay among the
// fields. They keep the plain look under every appearance, face included: a
// flat button would lay the plain dark caption and glyph on a dark window.
QPushButton *BotaoRodape(QWidget *dono, const QString &legenda, QStyle::StandardPixmap glifo, int largura)
{
    auto *botao = new QPushButton(dono->style()->standardIcon(glifo), legenda, dono);
    botao->setFixedSize(largura, 30);
    botao->setFocusPolicy(Qt::NoFocus);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it instead of moving between fields.
    botao->setAutoDefault(false);
    botao->setCursor(Qt::PointingHandCursor);
    ManterEstiloSimples(botao);
    return botao;
}

} // namespace

TfCadastro::TfCadastro(QWidget *dono, const QList<TColunaCadastro> &colunas)
    : QDialog(dono), FRealce(new TRealceDeFoco(this)), mtConsulta(new TTabelaCadastro(colunas, this)),
      FFiltro(new TFiltroCadastro(mtConsulta, this))
{
    setWindowTitle(QStringLiteral("Cadastro"));
    setFont(FonteSegoeUI(13));
    resize(620, 390);
    setMinimumSize(570, 300);

    // Footer.
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    pnlRodape->setFixedHeight(48);
    pnlAcoesConsulta = new QWidget(pnlRodape);
    pnlAcoesConsulta->setObjectName(QStringLiteral("pnlAcoesConsulta"));
    pnlAcoesConsulta->setFixedSize(344, 48);
    btnNovo = BotaoRodape(pnlAcoesConsulta, QStringLiteral("&Novo (F2)"), QStyle::SP_FileIcon, 108);
    btnNovo->setToolTip(QStringLiteral("Novo (F2)"));
    btnEditar = BotaoRodape(pnlAcoesConsulta, QStringLiteral("&Editar"), QStyle::SP_FileDialogDetailedView, 96);
    btnExcluir = BotaoRodape(pnlAcoesConsulta, QStringLiteral("E&xcluir"), QStyle::SP_TrashIcon, 96);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    // Gaps of 8 between the buttons: 12 + 108 + 8 = 128 and 128 + 96 + 8 = 232, the last one
    // ending at 328 of the panel's 344. The top of 9 centres a height of 30 in 48. A changed width
    // means moving the buttons after it.
    btnNovo->move(12, 9);
    btnEditar->move(128, 9);
    btnExcluir->move(232, 9);
    btnSalvar = BotaoRodape(pnlRodape, QStringLiteral("&Salvar (F12)"), QStyle::SP_DialogSaveButton, 116);
    btnSalvar->setToolTip(QStringLiteral("Salvar (F12)"));
    btnSalvar->hide();
    btnFechar = BotaoRodape(pnlRodape, QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, 96);
    btnVoltar = BotaoRodape(pnlRodape, QStringLiteral("&Voltar"), QStyle::SP_ArrowBack, 96);
    btnVoltar->hide();
    for (auto [botao, nome] : {std::pair{btnNovo, "btnNovo"}, {btnEditar, "btnEditar"}, {btnExcluir, "btnExcluir"},
                               {btnSalvar, "btnSalvar"}, {btnFechar, "btnFechar"}, {btnVoltar, "btnVoltar"}})
        botao->setObjectName(QString::fromLatin1(nome));
    // Salvar and Fechar/Voltar (one place, one of them shown) keep to the
    // right edge, centred in the footer's height like the buttons on the left.
    auto *rodape = new QHBoxLayout(pnlRodape);
    rodape->setContentsMargins(0, 0, 12, 0);
    rodape->setSpacing(8);
    rodape->addWidget(pnlAcoesConsulta);
    rodape->addStretch();
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnFechar);
    rodape->addWidget(btnVoltar);

    // Consultation page.
    // Made inside the window, so the grid measures its rows and columns in
    // the window's font; the page control takes it over below.
    tsConsulta = new QWidget(this);
    tsConsulta->setObjectName(QStringLiteral("tsConsulta"));
    auto *pnlPesquisa = new QWidget(tsConsulta);
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    pnlPesquisa->setFixedHeight(64);
    edtPesquisa = new QLineEdit(pnlPesquisa);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    // The page's side margins of 12 place these at 12,8 and 12,30.
    edtPesquisa->setGeometry(0, 30, 360, 25);
    auto *lblPesquisar = new QLabel(QStringLiteral("&Pesquisar"), pnlPesquisa);
    lblPesquisar->move(0, 8);
    lblPesquisar->setBuddy(edtPesquisa);

    dbgConsulta = new QTableView(tsConsulta);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->setModel(FFiltro);
    dbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next widget instead of walking from cell to cell.
    dbgConsulta->setTabKeyNavigation(false);
    dbgConsulta->setShowGrid(true);
    dbgConsulta->setWordWrap(false);
    dbgConsulta->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    dbgConsulta->horizontalHeader()->setHighlightSections(false);
    dbgConsulta->horizontalHeader()->setStretchLastSection(false);
    // The row header is the row indicator: narrow and lit on the current row.
    dbgConsulta->verticalHeader()->setFixedWidth(14);
    dbgConsulta->verticalHeader()->setDefaultSectionSize(dbgConsulta->fontMetrics().height() + 6);
    dbgConsulta->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbgConsulta->verticalHeader()->setHighlightSections(true);
    dbgConsulta->setColumnHidden(0, true);
    // The model puts the hidden Indice first, so entry c of `colunas` is view column c + 1: the
    // first given column is view column 1. Widths and delegates both need this shift.
    for (qsizetype c = 0; c < colunas.size(); ++c) {
        dbgConsulta->setColumnWidth(int(c) + 1, LarguraParaAmostra(dbgConsulta, dbgConsulta->horizontalHeader(),
                                                                   int(c) + 1, colunas[c].Amostra, colunas[c].Largura));
        // The column is recognised by its field name, wherever the register places it. The view
        // does not take ownership of a delegate, hence the grid as its parent.
        if (colunas[c].Campo == QStringLiteral("Excluido"))
            dbgConsulta->setItemDelegateForColumn(int(c) + 1, new TDesenhoExcluido(dbgConsulta));
    }
    // The current row stays marked while the focus is in the search box.
    QPalette paleta = dbgConsulta->palette();
    for (QPalette::ColorRole papel : {QPalette::Highlight, QPalette::HighlightedText})
        paleta.setColor(QPalette::Inactive, papel, paleta.color(QPalette::Active, papel));
    dbgConsulta->setPalette(paleta);

    auto *consulta = new QVBoxLayout(tsConsulta);
    consulta->setContentsMargins(12, 0, 12, 0);
    consulta->setSpacing(0);
    consulta->addWidget(pnlPesquisa);
    consulta->addWidget(dbgConsulta, 1);

    // Editing page.
    tsEdicao = new QWidget;
    tsEdicao->setObjectName(QStringLiteral("tsEdicao"));
    pnlCampos = new QWidget(tsEdicao);
    pnlCampos->setObjectName(QStringLiteral("pnlCampos"));
    // Watched for its resizes, which eventFilter turns into AjustarAncorados.
    pnlCampos->installEventFilter(this);
    auto *edicao = new QVBoxLayout(tsEdicao);
    edicao->setContentsMargins(0, 0, 0, 0);
    edicao->addWidget(pnlCampos);

    pagCadastro = new QStackedWidget(this);
    pagCadastro->setObjectName(QStringLiteral("pagCadastro"));
    pagCadastro->addWidget(tsConsulta);
    pagCadastro->addWidget(tsEdicao);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(pagCadastro, 1);
    janela->addWidget(pnlRodape);

    connect(btnNovo, &QPushButton::clicked, this, &TfCadastro::Novo);
    connect(btnEditar, &QPushButton::clicked, this, &TfCadastro::Editar);
    connect(btnExcluir, &QPushButton::clicked, this, &TfCadastro::Excluir);
    connect(btnSalvar, &QPushButton::clicked, this, &TfCadastro::Salvar);
    connect(btnFechar, &QPushButton::clicked, this, &TfCadastro::Voltar);
    connect(btnVoltar, &QPushButton::clicked, this, &TfCadastro::Voltar);
    connect(edtPesquisa, &QLineEdit::textChanged, this, &TfCadastro::Pesquisar);
    connect(dbgConsulta, &QTableView::doubleClicked, this, &TfCadastro::Editar);
    // The selection model was created by setModel above, so this connection has to come after it.
    // Giving the grid another model later would bring a new selection model without the
    // connection.
    connect(dbgConsulta->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfCadastro::DadosAlterados);
    // Refilling, sorting and filtering can each take the current row away or change whether there
    // is one, so all four signals lead to the same check.
    connect(FFiltro, &QAbstractItemModel::modelReset, this, &TfCadastro::DadosAlterados);
    connect(FFiltro, &QAbstractItemModel::layoutChanged, this, &TfCadastro::DadosAlterados);
    connect(FFiltro, &QAbstractItemModel::rowsRemoved, this, &TfCadastro::DadosAlterados);
    connect(FFiltro, &QAbstractItemModel::rowsInserted, this, &TfCadastro::DadosAlterados);

    // Search box and grid would handle some keys themselves; the filter lets Atalho see them
    // first.
    edtPesquisa->installEventFilter(this);
    FRealce->Realcar(edtPesquisa);
    dbgConsulta->installEventFilter(this);
    // Comes last because it touches both pages, the footer buttons and, through DadosAlterados,
    // the grid's selection.
    MostrarConsulta();
}

bool TfCadastro::EmEdicao() const
{
    return pagCadastro->currentWidget() == tsEdicao;
}

QString TfCadastro::TextoExcluido(bool Excluido)
{
    // An empty text also keeps TDesenhoExcluido out of the cell.
    return Excluido ? QStringLiteral("X") : QString();
}

QString TfCadastro::NomeComSituacao(const QString &Nome, bool Ativo, bool Excluido)
{
    // Deletion outranks inactivity: "Corte", inactive, reads "Corte (inativo)", but once deleted
    // it reads just "Corte", as the deleted column already tells its state.
    return !Ativo && !Excluido ? Nome + QStringLiteral(" (inativo)") : Nome;
}

bool TfCadastro::Gravar(const QString &introducao, const std::function<void()> &passo)
{
    // Only ErroAgenda becomes a message and a false answer; any other exception goes on to the
    // caller. A caller may refresh the grid on true, because `passo` has then run to its end.
    try {
        passo();
        return true;
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, introducao + QStringLiteral("\r\n") + erro.Mensagem(), mtErro, mbOK);
        return false;
    }
}

void TfCadastro::PreencherTabela(QList<TLinhaCadastro> linhas, int indice)
{
    // Filling and filtering can make DadosAlterados choose a provisional current row; with updates
    // off, those steps are not painted before the wanted row is current.
    dbgConsulta->setUpdatesEnabled(false);
    mtConsulta->Preencher(std::move(linhas));
    // The filter goes before the search for the row, since row numbers below are those of the
    // filtered grid. A record hidden by the filter is not found, and `linha` stays 0, the first
    // visible row.
    AplicarFiltro(edtPesquisa->text().trimmed());
    int linha = 0;
    if (indice >= 0)
        for (int r = 0; r < FFiltro->rowCount(); ++r)
            if (mtConsulta->Indice(FFiltro->mapToSource(FFiltro->index(r, 0)).row()) == indice) {
                linha = r;
                break;
            }
    TornarAtual(linha);
    dbgConsulta->setUpdatesEnabled(true);
    // Called directly as well, for the cases where TornarAtual changed nothing, such as an empty
    // grid or a row that was already current; the buttons must still be brought up to date.
    DadosAlterados();
}

int TfCadastro::IndiceAtual() const
{
    if (!TemRegistroAtual())
        return -1;
    // Three numbers are involved: the visible row, the row in mtConsulta and the record's index.
    // With a filter on, visible row 0 may be table row 4, and the Indice kept there is what
    // addresses the register.
    return mtConsulta->Indice(FFiltro->mapToSource(dbgConsulta->currentIndex()).row());
}

void TfCadastro::AdicionarCampo(QWidget *campo, bool realcar)
{
    campo->installEventFilter(this);
    if (realcar)
        FRealce->Realcar(campo);
}

// Takes the margin from the field's present geometry, so the field must already stand at its
// designed place. QRect::right() is the last pixel inside, hence the extra 1: a field at x 500,
// 100 wide, has right 599 and a margin of 620 - 599 - 1 = 20.
void TfCadastro::AncorarDireita(QWidget *campo, bool esticar)
{
    // Fields are placed for the window's designed width, 620.
    FAncorados.append({campo, 620 - campo->geometry().right() - 1, esticar});
    AjustarAncorados();
}

void TfCadastro::AjustarAncorados()
{
    // Continuing with a margin of 20 and the field at 500 to 599: at a panel width of 700
    // `direita` is 680 and the last pixel 679. setRight keeps the left edge, so the field grows to
    // 180 wide; moveRight keeps the width, so it moves to x 580.
    const int largura = pnlCampos->width();
    for (const TAncora &a : std::as_const(FAncorados)) {
        QRect r = a.Campo->geometry();
        const int direita = largura - a.Margem;
        if (a.Esticar)
            r.setRight(direita - 1);
        else
            r.moveRight(direita - 1);
        a.Campo->setGeometry(r);
    }
}

void TfCadastro::MostrarConsulta()
{
    pagCadastro->setCurrentWidget(tsConsulta);
    pnlAcoesConsulta->show();
    btnSalvar->hide();
    btnVoltar->hide();
    btnFechar->show();
    DadosAlterados();
    // After the page switch, because the search box can only take the focus once its page is the
    // one shown.
    edtPesquisa->setFocus();
}

void TfCadastro::MostrarEdicao()
{
    pagCadastro->setCurrentWidget(tsEdicao);
    pnlAcoesConsulta->hide();
    btnSalvar->show();
    btnFechar->hide();
    btnVoltar->show();
}

bool TfCadastro::TemRegistroAtual() const
{
    // The row count is asked too, so an index never counts as a record while the filter shows
    // nothing.
    return FFiltro->rowCount() > 0 && dbgConsulta->currentIndex().isValid();
}

void TfCadastro::DadosAlterados()
{
    // A filter that hid the current row leaves the first visible row current.
    if (FFiltro->rowCount() > 0 && !dbgConsulta->currentIndex().isValid()) {
        TornarAtual(0);
        return; // the row change comes back here
    }
    btnNovo->setEnabled(true);
    // Without a current row neither action has a target. Excluir copies the state of Editar, so a
    // new condition on Editar applies to both.
    btnEditar->setEnabled(btnNovo->isEnabled() && TemRegistroAtual());
    btnExcluir->setEnabled(btnEditar->isEnabled());
}

void TfCadastro::TornarAtual(int linha)
{
    // Callers may pass 0 for an empty grid; nothing happens then.
    if (linha < 0 || linha >= FFiltro->rowCount())
        return;
    // Column 1 is the first visible one. Column 0 holds the hidden Indice, and scrollTo does not
    // scroll to a hidden cell.
    const QModelIndex indice = FFiltro->index(linha, 1);
    dbgConsulta->selectionModel()->setCurrentIndex(
        indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dbgConsulta->scrollTo(indice);
}

void TfCadastro::MoverLinha(int passo)
{
    // Needs at least one visible row, or the upper bound would be -1 and below the lower one;
    // Atalho makes sure of it. Steps stop at the ends: from row 7 of 10, a step of 5 gives 12, cut
    // to 9.
    const int ultima = FFiltro->rowCount() - 1;
    TornarAtual(std::clamp(dbgConsulta->currentIndex().row() + passo, 0, ultima));
}

void TfCadastro::Pesquisar()
{
    // Also runs when SalvarEntrada clears a non-empty search box. Spaces around the text do not
    // count, so blanks alone show all rows.
    AplicarFiltro(edtPesquisa->text().trimmed());
    DadosAlterados();
}

void TfCadastro::Novo()
{
    if (EmEdicao())
        return;
    // The page is switched first, so that a focus set by PrepararEdicao goes to a field already on
    // show.
    MostrarEdicao();
    PrepararEdicao(true);
}

void TfCadastro::Editar()
{
    // A double click arrives here without passing the Editar button, so the conditions are checked
    // again rather than left to the button's state.
    if (EmEdicao() || !TemRegistroAtual())
        return;
    MostrarEdicao();
    PrepararEdicao(false);
}

void TfCadastro::Excluir()
{
    if (!EmEdicao() && TemRegistroAtual())
        ExcluirRegistro();
}

void TfCadastro::Salvar()
{
    // SalvarRegistro runs only in editing. When it answers false the page stays open with what was
    // typed.
    if (EmEdicao() && SalvarRegistro())
        MostrarConsulta();
}

void TfCadastro::Voltar()
{
    // On the consultation page this ends in closeEvent, which asks nothing there; on the editing
    // page it only returns to the grid, and the window stays open.
    if (!EmEdicao())
        close();
    else if (ConfirmarDescarte())
        MostrarConsulta();
}

bool TfCadastro::ConfirmarDescarte()
{
    // Without changes the question is skipped. Any answer other than Sim keeps the editing page.
    return !HaAlteracoes()
        || ExibirMensagem(this, QStringLiteral("Descartar as alterações deste cadastro?"), mtConfirmacao,
                          mbSim | mbNao) == mrSim;
}

void TfCadastro::closeEvent(QCloseEvent *evento)
{
    // Covers the window's own close button while editing; ignoring the event keeps the window and
    // its fields.
    if (EmEdicao() && !ConfirmarDescarte()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

bool TfCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    // A true answer ends the key here, before the field sees it. Otherwise the field gets it, and
    // if the field ignores it too, it can climb to keyPressEvent and be offered to Atalho a second
    // time.
    case QEvent::KeyPress:
        if (Atalho(static_cast<QKeyEvent *>(evento)))
            return true;
        break;
    case QEvent::Resize:
        if (objeto == pnlCampos)
            AjustarAncorados();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfCadastro::keyPressEvent(QKeyEvent *evento)
{
    if (Atalho(evento))
        return;
    // Neither Enter nor Esc falls through to the dialog's own handling, which
    // would press a default button or close without asking.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        evento->accept();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

// Gives true when the key was used up.
bool TfCadastro::Atalho(const QKeyEvent *tecla)
{
    if (ComModificador(tecla->modifiers()))
        return false;
    const int chave = tecla->key();

    const int passo = PassoDeNavegacao(chave);
    // Keys move the grid only from the search box; with the focus in the grid itself, the grid
    // does its own navigation. TemRegistroAtual also guarantees the non-empty range that
    // MoverLinha needs.
    if (passo != 0 && !EmEdicao() && focusWidget() == edtPesquisa && TemRegistroAtual()) {
        MoverLinha(passo);
        return true;
    }
    switch (chave) {
    case Qt::Key_F2:
        // F2 while editing, like F12 while consulting, is reported as not used and goes on to the
        // focused widget.
        if (EmEdicao())
            return false;
        Novo();
        return true;
    case Qt::Key_F12:
        if (!EmEdicao())
            return false;
        Salvar();
        return true;
    case Qt::Key_Escape:
        // An open drop-down closes itself first.
        if (ListaAberta(focusWidget()))
            return false;
        Voltar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return AvancarCampo();
    default:
        return false;
    }
}

bool TfCadastro::AvancarCampo()
{
    // False on the consultation page and outside typing fields, so Enter goes on to the focused
    // widget; should it come back to keyPressEvent, it is swallowed there.
    if (!EmEdicao() || !CampoDeDigitacao(focusWidget()))
        return false;
    return focusNextChild();
}
