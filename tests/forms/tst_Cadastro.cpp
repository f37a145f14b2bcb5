#include "forms/Aparencia.h"
#include "forms/Cadastro.h"
#include "tests/apoio/AparenciasDeTeste.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/ContrasteDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

namespace {

// The second member has a default, so {"Ana"} in the lists below is a record that is not deleted.
struct TItem {
    QString Nome;
    bool Excluido = false;
};

// The smallest register: a name field, a check box and a drop-down; saving
// and deleting only count the calls.
class TCadastroDeTeste : public TfCadastro {
public:
    explicit TCadastroDeTeste(const QList<TItem> &itens)
        : TfCadastro(nullptr, {{QStringLiteral("Nome"), QStringLiteral("Nome"), 200, Qt::AlignLeft, true},
                               {QStringLiteral("Excluido"), QStringLiteral("Excluído"), 67, Qt::AlignCenter, false}}),
          FItens(itens)
    {
        // The rule compares upper case with upper case in column 1, the name. It reads FBusca
        // through `this` whenever the filter runs, so a new search needs no new rule.
        Filtro()->DefinirRegra([this](int linha) { return Tabela()->Maiusculo(linha, 1).contains(FBusca); });
        edtNome = new QLineEdit(pnlCampos);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        chkAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlCampos);
        chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
        // The fields have no layout and are placed by hand, 40 pixels apart, so that they do not
        // cover one another.
        chkAtivo->move(0, 40);
        cboLista = new QComboBox(pnlCampos);
        cboLista->setObjectName(QStringLiteral("cboLista"));
        cboLista->addItems({QString(), QStringLiteral("um"), QStringLiteral("dois")});
        cboLista->move(0, 80);
        // The fields are registered in the order in which Enter is expected to walk through them:
        // name, check box, list, then the name again.
        AdicionarCampo(edtNome, true);
        AdicionarCampo(chkAtivo, false);
        AdicionarCampo(cboLista, false);
        // This can be called only once FItens is initialized, which holds in the constructor's
        // body. Although the method is virtual, the call here runs this class's own version.
        PreencherLista(-1);
    }

    // Counted rather than acted upon: a save or deletion leaves FItens as it was, so the rows stay
    // the same for the rest of a test.
    int Salvos = 0;
    int Exclusoes = 0;
    QLineEdit *edtNome;
    QComboBox *cboLista;
    QCheckBox *chkAtivo;

protected:
    void PrepararEdicao(bool Novo) override
    {
        // Keeps the starting text as the baseline for HaAlteracoes(). When `Novo` is false there
        // must be a current record, because its index is used unchecked; sem_registro_atual()
        // covers the case without one.
        FOriginal = Novo ? QString() : FItens[IndiceAtual()].Nome;
        // setText() leaves the cursor at the end, so an "x" typed afterwards turns "Ana" into
        // "Anax".
        edtNome->setText(FOriginal);
        edtNome->setFocus();
    }
    // Only the name counts as a change; the check box and the list can be altered without causing
    // a question.
    bool HaAlteracoes() override { return edtNome->text() != FOriginal; }
    bool SalvarRegistro() override
    {
        // Returning true reports success, upon which the form goes back to consultation.
        ++Salvos;
        return true;
    }
    void ExcluirRegistro() override { ++Exclusoes; }
    void PreencherLista(int indice) override
    {
        QList<TLinhaCadastro> linhas;
        // Each line carries its position in FItens beside its texts. PrepararEdicao() relies on
        // that to find the record through IndiceAtual() even when the search hides rows and grid
        // positions shift.
        for (qsizetype i = 0; i < FItens.size(); ++i)
            linhas.append({int(i), {FItens[i].Nome, TextoExcluido(FItens[i].Excluido)}});
        PreencherTabela(linhas, indice);
    }
    void AplicarFiltro(const QString &Texto) override
    {
        // The text must be stored before Filtrar() runs, as the rule reads it from there. An empty
        // search switches filtering off instead of matching against nothing.
        FBusca = Texto.toUpper();
        Filtro()->Filtrar(!FBusca.isEmpty());
    }

private:
    QList<TItem> FItens;
    QString FOriginal;
    QString FBusca;
};

// Ten records, so the last row is 9, and Bruno in row 1 is the only deleted one. The arrow and "X"
// tests are written for exactly this list.
const QList<TItem> Itens{{"Ana"}, {"Bruno", true}, {"Carla"}, {"Davi"}, {"Elisa"},
                         {"Fábio"}, {"Gina"}, {"Hugo"}, {"Íris"}, {"João"}};

QPushButton *Botao(const QWidget *janela, const char *nome)
{
    return Filho<QPushButton>(janela, nome);
}

int LinhaAtual(const QWidget *janela)
{
    return Filho<QTableView>(janela, "dbgConsulta")->currentIndex().row();
}

void Mostrar(QWidget *janela)
{
    janela->show();
    // Until the window is active, QApplication::focusWidget() may be null, and the keys and focus
    // checks of the tests depend on it.
    QVERIFY(QTest::qWaitForWindowActive(janela));
}

// Pixels of the red "X" (176, 31, 31) inside a cell, antialiased edges aside.
int PixelsVermelhos(const QImage &imagem, const QRect &celula)
{
    int vermelhos = 0;
    for (int y = celula.top(); y <= celula.bottom(); ++y)
        for (int x = celula.left(); x <= celula.right(); ++x) {
            const QColor cor = imagem.pixelColor(x, y);
            // Each channel may differ by up to 11, enough for small rendering differences but not
            // for the blended edge pixels.
            if (qAbs(cor.red() - 176) < 12 && qAbs(cor.green() - 31) < 12 && qAbs(cor.blue() - 31) < 12)
                ++vermelhos;
        }
    return vermelhos;
}

} // namespace

class tst_Cadastro : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textos_data();
    void textos();
    void estados_data();
    void estados();
    void sem_registro_atual_data();
    void sem_registro_atual();
    void setas_na_pesquisa_data();
    void setas_na_pesquisa();
    void descarte_data();
    void descarte();
    void esc_com_lista_aberta();
    void enter_avanca_e_nunca_salva();
    void realce_do_campo();
    void x_vermelho();
    void x_legivel_data();
    void x_legivel();

private:
    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
};

void tst_Cadastro::init()
{
    // A new presenter drops messages and unused answers left by the previous row, which would
    // otherwise upset the message counts.
    FApresentador = TApresentadorFila();
    FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
}

void tst_Cadastro::cleanup()
{
    FInstalado.reset();
}

void tst_Cadastro::textos_data()
{
    QTest::addColumn<bool>("ativo");
    QTest::addColumn<bool>("excluido");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("x");
    QTest::newRow("ativo") << true << false << "Ana" << "";
    QTest::newRow("inativo") << false << false << "Ana (inativo)" << "";
    // Deletion outranks inactivity: the name stays bare and the "X" alone tells the state.
    QTest::newRow("excluído e inativo") << false << true << "Ana" << "X";
    QTest::newRow("excluído e ativo") << true << true << "Ana" << "X";
}

void tst_Cadastro::textos()
{
    QFETCH(bool, ativo);
    QFETCH(bool, excluido);
    QFETCH(QString, nome);
    QFETCH(QString, x);
    QCOMPARE(TfCadastro::NomeComSituacao(QStringLiteral("Ana"), ativo, excluido), nome);
    QCOMPARE(TfCadastro::TextoExcluido(excluido), x);
}

void tst_Cadastro::estados_data()
{
    QTest::addColumn<QStringList>("acoes");
    QTest::addColumn<bool>("edicao");
    QTest::addColumn<int>("salvos");
    QTest::addColumn<QString>("nome");

    QTest::newRow("início") << QStringList{} << false << 0 << "";
    QTest::newRow("F2 abre um novo") << QStringList{"F2"} << true << 0 << "";
    QTest::newRow("Novo abre um novo") << QStringList{"Novo"} << true << 0 << "";
    QTest::newRow("Editar abre o atual") << QStringList{"Editar"} << true << 0 << "Ana";
    // The typed "x" makes this row meaningful: had F2 opened a new record, the box would be empty
    // instead of holding "Anax".
    QTest::newRow("F2 na edição nada faz") << QStringList{"Editar", "Digitar", "F2"} << true << 0 << "Anax";
    QTest::newRow("F12 na consulta nada faz") << QStringList{"F12"} << false << 0 << "";
    // The name box is not cleared on leaving editing, so the text expected after a save is still
    // what was typed.
    QTest::newRow("F12 salva e volta") << QStringList{"F2", "Digitar", "F12"} << false << 1 << "x";
    QTest::newRow("Salvar salva e volta") << QStringList{"Editar", "Salvar"} << false << 1 << "Ana";
    QTest::newRow("Voltar sem alteração") << QStringList{"Editar", "Voltar"} << false << 0 << "Ana";
}

void tst_Cadastro::estados()
{
    QFETCH(QStringList, acoes);
    QFETCH(bool, edicao);
    QFETCH(int, salvos);
    QFETCH(QString, nome);

    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    for (const QString &acao : acoes) {
        // Keys go to whichever widget has the focus, as a user's would, so they are also tried
        // from the search box. Any action that is not a key or typing is taken as a button name
        // without its "btn" prefix.
        if (acao == "F2")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        else if (acao == "F12")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        else if (acao == "Digitar")
            QTest::keyClicks(janela.edtNome, "x");
        else
            Botao(&janela, qPrintable("btn" + acao))->click();
    }
    QCOMPARE(janela.EmEdicao(), edicao);
    // The two sets of buttons exclude each other, so one flag describes all four visibility
    // checks.
    QCOMPARE(Filho<QWidget>(&janela, "pnlAcoesConsulta")->isVisible(), !edicao);
    QCOMPARE(Botao(&janela, "btnFechar")->isVisible(), !edicao);
    QCOMPARE(Botao(&janela, "btnSalvar")->isVisible(), edicao);
    QCOMPARE(Botao(&janela, "btnVoltar")->isVisible(), edicao);
    QCOMPARE(janela.Salvos, salvos);
    QCOMPARE(janela.edtNome->text(), nome);
    // Consultation gives the search box the focus, editing the first field.
    QCOMPARE(QApplication::focusWidget(),
             edicao ? static_cast<QWidget *>(janela.edtNome) : Filho<QWidget>(&janela, "edtPesquisa"));
    QVERIFY(FApresentador.Mensagens.isEmpty());
}

void tst_Cadastro::sem_registro_atual_data()
{
    QTest::addColumn<QList<TItem>>("itens");
    QTest::addColumn<QString>("busca");
    QTest::newRow("cadastro vazio") << QList<TItem>{} << "";
    // No name contains "zzz", so the list has records but the grid has no row, which must behave
    // like an empty register.
    QTest::newRow("pesquisa sem resultado") << Itens << "zzz";
}

void tst_Cadastro::sem_registro_atual()
{
    QFETCH(QList<TItem>, itens);
    QFETCH(QString, busca);

    TCadastroDeTeste janela(itens);
    Mostrar(&janela);
    auto *pesquisa = Filho<QLineEdit>(&janela, "edtPesquisa");
    QTest::keyClicks(pesquisa, busca);
    QVERIFY(!Botao(&janela, "btnEditar")->isEnabled());
    QVERIFY(!Botao(&janela, "btnExcluir")->isEnabled());

    for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up})
        QTest::keyClick(pesquisa, tecla);
    QCOMPARE(QApplication::focusWidget(), pesquisa);
    auto *grade = Filho<QTableView>(&janela, "dbgConsulta");
    // The point lies where the first row would be if there were one, so the double click lands on
    // empty space and must not start editing.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    // click() does nothing on a disabled button, so the count stays at 0.
    Botao(&janela, "btnExcluir")->click();
    QVERIFY(!janela.EmEdicao());
    QCOMPARE(janela.Exclusoes, 0);

    // A new record needs no current one, so F2 has to work even here.
    QTest::keyClick(pesquisa, Qt::Key_F2);
    QVERIFY(janela.EmEdicao());
}

void tst_Cadastro::setas_na_pesquisa_data()
{
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificador");
    QTest::addColumn<int>("vezes");
    QTest::addColumn<int>("linha");

    const int nenhum = Qt::NoModifier;
    // Expected rows are the start plus the steps, held between 0 and 9: 8 with three downs gives
    // 9, not 11. A page moves five rows, so 3 with two page downs goes to 8 and then stops at 9.
    QTest::newRow("baixo") << 0 << int(Qt::Key_Down) << nenhum << 3 << 3;
    QTest::newRow("baixo para no fim") << 8 << int(Qt::Key_Down) << nenhum << 3 << 9;
    QTest::newRow("cima") << 4 << int(Qt::Key_Up) << nenhum << 1 << 3;
    QTest::newRow("cima para no início") << 1 << int(Qt::Key_Up) << nenhum << 2 << 0;
    QTest::newRow("página abaixo") << 0 << int(Qt::Key_PageDown) << nenhum << 1 << 5;
    QTest::newRow("página abaixo para no fim") << 3 << int(Qt::Key_PageDown) << nenhum << 2 << 9;
    QTest::newRow("página acima") << 7 << int(Qt::Key_PageUp) << nenhum << 1 << 2;
    QTest::newRow("página acima para no início") << 3 << int(Qt::Key_PageUp) << nenhum << 1 << 0;
    // With Shift or Ctrl the key belongs to text editing in the search box, and the grid must stay
    // on row 2.
    QTest::newRow("Shift fica no texto") << 2 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 2 << 2;
    QTest::newRow("Ctrl fica no texto") << 2 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 1 << 2;
}

void tst_Cadastro::setas_na_pesquisa()
{
    QFETCH(int, inicio);
    QFETCH(int, tecla);
    QFETCH(int, modificador);
    QFETCH(int, vezes);
    QFETCH(int, linha);

    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    auto *grade = Filho<QTableView>(&janela, "dbgConsulta");
    // The starting row is set directly on the grid and the focus then put on the search box, since
    // the point is that its keys move the grid while the focus stays put.
    grade->setCurrentIndex(grade->model()->index(inicio, 1));
    auto *pesquisa = Filho<QLineEdit>(&janela, "edtPesquisa");
    pesquisa->setFocus();
    for (int i = 0; i < vezes; ++i)
        QTest::keyClick(pesquisa, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
    QCOMPARE(LinhaAtual(&janela), linha);
    QCOMPARE(QApplication::focusWidget(), pesquisa);
}

void tst_Cadastro::descarte_data()
{
    QTest::addColumn<bool>("editar");
    QTest::addColumn<bool>("alterar");
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("edicao");
    QTest::addColumn<bool>("aberta");

    // "fechar" closes the window itself, while "Fechar" in the last row presses the button of that
    // name. The two differ only in the capital letter, so descarte() must compare them exactly.
    for (const QString como : {"Voltar", "Esc", "fechar"}) {
        const bool fecha = como == "fechar";
        QTest::addRow("%s sem alteração", qPrintable(como)) << true << false << como << 0 << false << false << !fecha;
        // "No" cancels whichever way out was tried, so the window stays open and in editing, even
        // for a close request.
        QTest::addRow("%s alterado, Não", qPrintable(como)) << true << true << como << int(mrNao) << true << true << true;
        QTest::addRow("%s alterado, Sim", qPrintable(como)) << true << true << como << int(mrSim) << true << false
                                                            << !fecha;
    }
    QTest::newRow("Esc na consulta fecha") << false << false << "Esc" << 0 << false << false << false;
    QTest::newRow("Fechar na consulta fecha") << false << false << "Fechar" << 0 << false << false << false;
}

void tst_Cadastro::descarte()
{
    QFETCH(bool, editar);
    QFETCH(bool, alterar);
    QFETCH(QString, como);
    QFETCH(int, resposta);
    QFETCH(bool, pergunta);
    QFETCH(bool, edicao);
    QFETCH(bool, aberta);

    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    if (editar)
        Botao(&janela, "btnEditar")->click();
    if (alterar)
        QTest::keyClicks(janela.edtNome, "x");
    // 0 stands for no answer: nothing is queued in the rows where no question may appear.
    if (resposta)
        FApresentador.Respostas.enqueue(resposta);

    if (como == "Esc")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (como == "fechar")
        janela.close();
    else
        Botao(&janela, qPrintable("btn" + como))->click();

    QCOMPARE(FApresentador.Mensagens.size(), pergunta ? 1 : 0);
    if (pergunta) {
        QCOMPARE(FApresentador.Mensagens[0].texto, QStringLiteral("Descartar as alterações deste cadastro?"));
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtConfirmacao);
        QCOMPARE(FApresentador.Mensagens[0].botoes, mbSim | mbNao);
    }
    // The form is a local object that closing merely hides, so it can still be examined here. Its
    // editing state is compared only when it stays open.
    QCOMPARE(janela.isVisible(), aberta);
    if (aberta)
        QCOMPARE(janela.EmEdicao(), edicao);
    // Of all rows, only those answered with "No" end in editing, and there the typed text must
    // have survived.
    if (edicao)
        QCOMPARE(janela.edtNome->text(), QStringLiteral("Anax"));
}

void tst_Cadastro::esc_com_lista_aberta()
{
    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    Botao(&janela, "btnEditar")->click();
    // The change gives the test its force: if Esc reached the form as well as the list, it would
    // ask about discarding, and a message would be recorded.
    QTest::keyClicks(janela.edtNome, "x");
    janela.cboLista->setFocus();
    janela.cboLista->showPopup();
    // The popup may take some event loop turns to appear or vanish, hence the retrying checks.
    QTRY_VERIFY(QApplication::activePopupWidget());

    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(janela.isVisible());
    QVERIFY(janela.EmEdicao());
    QVERIFY(FApresentador.Mensagens.isEmpty());
}

void tst_Cadastro::enter_avanca_e_nunca_salva()
{
    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    auto *pesquisa = Filho<QLineEdit>(&janela, "edtPesquisa");
    QTest::keyClick(pesquisa, Qt::Key_Return);
    QVERIFY(!janela.EmEdicao());

    Botao(&janela, "btnEditar")->click();
    // Shift+Enter is no shortcut for moving on, nor for moving back.
    QTest::keyClick(janela.edtNome, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), janela.edtNome);
    QTest::keyClick(janela.edtNome, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), janela.chkAtivo);
    // A check box is no input field: Enter neither moves on nor stores.
    QTest::keyClick(janela.chkAtivo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), janela.chkAtivo);
    // The focus is set by hand because Enter has just been shown not to leave the check box.
    janela.cboLista->setFocus();
    QTest::keyClick(janela.cboLista, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), janela.edtNome); // wrapped past the last field
    QVERIFY(janela.EmEdicao());
    QCOMPARE(janela.Salvos, 0);
}

void tst_Cadastro::realce_do_campo()
{
    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    auto *pesquisa = Filho<QLineEdit>(&janela, "edtPesquisa");
    // The highlight is borrowed from the palette's tooltip background, so the test takes it from
    // there instead of fixing a colour. The search box has the focus at this point and must
    // already wear it.
    const QColor realce = pesquisa->palette().color(QPalette::ToolTipBase);
    QCOMPARE(pesquisa->palette().color(QPalette::Base), realce);

    Botao(&janela, "btnNovo")->click();
    QVERIFY(pesquisa->palette().color(QPalette::Base) != realce);
    QCOMPARE(janela.edtNome->palette().color(QPalette::Base), realce);
    janela.chkAtivo->setFocus();
    // After losing the focus the name box must match the search box, which is also unfocused by
    // now, so the normal background needs no fixed value either.
    QCOMPARE(janela.edtNome->palette().color(QPalette::Base), pesquisa->palette().color(QPalette::Base));
}

void tst_Cadastro::x_vermelho()
{
    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    auto *grade = Filho<QTableView>(&janela, "dbgConsulta");
    const QAbstractItemModel *linhas = grade->model();
    // Column 2 holds the "X". The rectangle is in viewport coordinates, the same as those of the
    // image grabbed below, so it can be used on it directly.
    auto celulaX = [&](int linha) { return grade->visualRect(linhas->index(linha, 2)); };
    auto quadro = [&] { return grade->viewport()->grab().toImage(); };

    // Row 1 (Bruno) is deleted; row 0 is current.
    QImage imagem = quadro();
    // A few pixels are enough, since only the solid core of the letter passes the tolerance.
    QVERIFY(PixelsVermelhos(imagem, celulaX(1)) > 5);
    QCOMPARE(PixelsVermelhos(imagem, celulaX(0)), 0);
    QCOMPARE(PixelsVermelhos(imagem, celulaX(2)), 0);

    // Selected, the "X" is drawn on the selection's own background.
    grade->selectRow(1);
    imagem = quadro();
    const QRect celula = celulaX(1);
    // Sampled two pixels in from the corner, clear of the centred letter, so this is background
    // alone.
    QCOMPARE(imagem.pixelColor(celula.left() + 2, celula.top() + 2), grade->palette().color(QPalette::Highlight));
}

void tst_Cadastro::x_legivel_data()
{
    LinhasDeAparencia(true);
}

// The "X" reads (4.5:1) on its row, selected or not, under every appearance:
// red where red reads, a darker or lighter tone of it where it does not.
void tst_Cadastro::x_legivel()
{
    QFETCH(int, aparencia);
    if (aparencia > 0)
        QVERIFY(AplicarAparencia(aparencia));
    // The style belongs to the whole application, so it is put back on every way out, including a
    // failed check. Being declared before the form, the guard acts after the form is destroyed.
    const auto simples = qScopeGuard([] { AplicarEstiloSimples(); });
    TCadastroDeTeste janela(Itens);
    Mostrar(&janela);
    auto *grade = Filho<QTableView>(&janela, "dbgConsulta");
    // The cell is trimmed by two pixels on each side, so that its borders are not measured as ink.
    const QRect celula = grade->visualRect(grade->model()->index(1, 2)).adjusted(2, 2, -2, -2);
    for (const bool selecionada : {false, true}) {
        if (selecionada)
            grade->selectRow(1);
        const TTintaDesenhada x = TintaDesenhada(grade->viewport()->grab().toImage(), celula);
        if (!selecionada) // on a mid-tone selection no red reads; a near white does
            QVERIFY2(x.Tinta.red() > x.Tinta.green() + 40, qPrintable(x.Tinta.name()));
        QVERIFY2(x.Contraste >= 4.5, qPrintable(QStringLiteral("%1: contraste %2 entre %3 e %4")
                                                    .arg(selecionada ? "selecionada" : "comum")
                                                    .arg(x.Contraste)
                                                    .arg(x.Tinta.name(), x.Fundo.name())));
    }
}

QTEST_MAIN(tst_Cadastro)
#include "tst_Cadastro.moc"
