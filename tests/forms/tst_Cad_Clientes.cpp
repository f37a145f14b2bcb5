#include "forms/Cad_Clientes.h"
#include "storage/AgendaBanco.h"
#include "storage/RegistroTratamentoBanco.h"
#include "tests/apoio/CelulaDeTeste.h"
#include "tests/apoio/JanelaDeCadastroDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Values go in by position, so they must follow the order in which TCliente takes them. The key is
// left at 0 and the address empty.
TCliente Cliente(const QString &nome, const QString &telefone, qint32 municipio = 0, bool ativo = true,
                 bool excluido = false)
{
    return {0, nome, telefone, QString(), municipio, ativo, excluido};
}

// Indexes as stored, in this order.
enum { Ana, Maria, Bruno, Carla, Davi, Jose, Mariaa };

// The near-twins "maria" and "Mária" test accents, Carla is inactive but not deleted, Bruno is
// both, and Davi has a municipality code with no name to show. Adding or moving a client means
// changing the enum above and the lists expected in grade and pesquisa.
const TClientes Fixos{
    Cliente("Ana Souza", "(11) 1111-1111", 3550308),
    Cliente("maria", "9999"),
    Cliente("Bruno", "2222", 3304557, false, true),
    Cliente("Carla", "3333", 3550308, false),
    Cliente("Davi", "4444", 1234567),
    Cliente("José Lima", "5555"),
    Cliente("Mária", "8888"),
};

// Reads the display text through the view's own model, so while a search is active it returns just
// the rows that are left, in grid order.
QStringList Coluna(const QWidget *janela, int coluna)
{
    const QAbstractItemModel *linhas = Filho<QTableView>(janela, "dbgConsulta")->model();
    QStringList textos;
    for (int r = 0; r < linhas->rowCount(); ++r)
        textos << linhas->index(r, coluna).data().toString();
    return textos;
}

// Takes the row from the current index but always reads column 1, so it doesn't matter which cell
// of the row is current. The text is the displayed one, with a suffix such as "(inativo)" if there
// is one.
QString NomeAtual(const QWidget *janela)
{
    const auto *grade = Filho<QTableView>(janela, "dbgConsulta");
    return grade->model()->index(grade->currentIndex().row(), 1).data().toString();
}

// Loads a new list on every call, so a change that stayed in the window's memory and was never
// written shows up as a difference. Callers index it with the enum for the fixed clients.
TClientes Guardados()
{
    TClientes clientes;
    CarregarClientes(clientes);
    return clientes;
}

} // namespace

// QObject has to stay the first base, as moc requires; the fixture is inherited privately and
// brings the window, the presenter and the database used below. Qt Test runs the private slots in
// declaration order, and a slot ending in _data supplies the rows of the one it is named after.
class tst_Cad_Clientes : public QObject, TJanelaDeCadastroDeTeste<TfClientes> {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void grade();
    void telefone_celular_cabe();
    void pesquisa_data();
    void pesquisa();
    void salvar_novo_data();
    void salvar_novo();
    void cliente_excluido();
    void municipio_data();
    void municipio();
    void alteracoes_data();
    void alteracoes();
    void excluir_mantem_pesquisa();
    void salvar_grava_so_o_cliente();
    void gravacao_recusada_data();
    void gravacao_recusada();
    void consentimento_data();
    void consentimento();

private:
    // setText emits textChanged but not textEdited, so the filter has to react to the former for
    // these tests to see it.
    void Pesquisar(const QString &texto) { Filho<QLineEdit>(FJanela.get(), "edtPesquisa")->setText(texto); }
    void EditarLinha(const QString &nome);
};

void tst_Cad_Clientes::initTestCase()
{
    IniciarBanco(QStringLiteral("CAD_CLIENTES"), [] {
        // GravarClientes works on a copy, so whatever it does to its argument can't reach Fixos,
        // which later checks use as the expected size.
        TClientes linhas = Fixos;
        GravarClientes(linhas);
    });
}

void tst_Cad_Clientes::init()
{
    // A failure here makes Qt Test skip the test function, so no test goes on to use a window that
    // did not open.
    QVERIFY(AbrirJanela());
}

void tst_Cad_Clientes::cleanup()
{
    FecharJanela();
}

void tst_Cad_Clientes::cleanupTestCase()
{
    EncerrarBanco();
}

// Searches column 1 from row 0 for one exact, case-sensitive hit, which is what tells a new
// "bruno" from the stored "Bruno". The name must be the displayed one, so Carla would need "Carla
// (inativo)", and a row hidden by a search isn't found. A failed check returns from this helper
// only, and the calling test carries on.
void tst_Cad_Clientes::EditarLinha(const QString &nome)
{
    auto *grade = Filho<QTableView>(FJanela.get(), "dbgConsulta");
    const QModelIndexList achados = grade->model()->match(grade->model()->index(0, 1), Qt::DisplayRole, nome, 1,
                                                          Qt::MatchExactly);
    QVERIFY2(!achados.isEmpty(), qPrintable(nome));
    // The row must be current before the click, because btnEditar opens the current client.
    grade->setCurrentIndex(achados.first());
    Clicar("btnEditar");
    QVERIFY(FJanela->EmEdicao());
}

void tst_Cad_Clientes::grade()
{
    // Bruno is inactive as well, but a deleted client is marked by the X in column 4 and not by
    // the suffix, so only Carla shows "(inativo)".
    QCOMPARE(Coluna(FJanela.get(), 1), (QStringList{"Ana Souza", "maria", "Bruno", "Carla (inativo)", "Davi",
                                                    "José Lima", "Mária"}));
    // Three cases of the stored code: 3550308 becomes "São Paulo / SP", 1234567 has no name and is
    // shown as the number itself, and 0 gives an empty cell.
    QCOMPARE(Coluna(FJanela.get(), 3), (QStringList{"São Paulo / SP", "", "Rio de Janeiro / RJ", "São Paulo / SP",
                                                    "1234567", "", ""}));
    QCOMPARE(Coluna(FJanela.get(), 4), (QStringList{"", "", "X", "", "", "", ""}));
    QCOMPARE(NomeAtual(FJanela.get()), QStringLiteral("Ana Souza"));
    // The state list: the empty item, then the 27 states in order.
    const auto *uf = Filho<QComboBox>(FJanela.get(), "cboUF");
    QCOMPARE(uf->count(), 28);
    QCOMPARE(uf->itemText(0), QString());
    QCOMPARE(uf->itemText(1), QStringLiteral("AC"));
    QCOMPARE(uf->itemText(27), QStringLiteral("TO"));
}

// A mobile number with its area code shows whole in the grid, whatever the
// font the machine gives for the window's.
void tst_Cad_Clientes::telefone_celular_cabe()
{
    const auto *grade = Filho<QTableView>(FJanela.get(), "dbgConsulta");
    QVERIFY(grade->columnWidth(2) >= LarguraSemCorte(grade, QStringLiteral("(11) 98765-4321")));
    // The heading has to fit as well, so the column can't be narrower than either the number or
    // its own title.
    QVERIFY(grade->columnWidth(2) >= grade->horizontalHeader()->sectionSizeHint(2));
}

// The search finds a piece of text in what the grid shows, across several columns: "/ SP" and "rio
// de janeiro" match the municipality, "1111" the phone, "inativo" the suffix after the name, and
// "12345" a part of Davi's bare code 1234567.
void tst_Cad_Clientes::pesquisa_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("estado") << "/ SP" << QStringList{"Ana Souza", "Carla (inativo)"};
    QTest::newRow("inativo") << "inativo" << QStringList{"Carla (inativo)"};
    QTest::newRow("município em minúsculas") << "rio de janeiro" << QStringList{"Bruno"};
    QTest::newRow("telefone") << "1111" << QStringList{"Ana Souza"};
    QTest::newRow("código fora do catálogo") << "12345" << QStringList{"Davi"};
    // Case is ignored but accents are not: "jose" misses "José Lima", while "JOSÉ" finds it. This
    // is also the row with an empty result, where pesquisa expects btnEditar to be disabled.
    QTest::newRow("acento conta") << "jose" << QStringList{};
    QTest::newRow("caixa não conta") << "JOSÉ" << QStringList{"José Lima"};
    // The outer blanks are dropped before comparing, and "Mária" still stays out because of its
    // accent.
    QTest::newRow("brancos em volta") << "  maria " << QStringList{"maria"};
}

void tst_Cad_Clientes::pesquisa()
{
    QFETCH(QString, busca);
    QFETCH(QStringList, nomes);
    Pesquisar(busca);
    QCOMPARE(Coluna(FJanela.get(), 1), nomes);
    // With no row left there is nothing to edit, so the button follows the result; otherwise the
    // first match has to become the current row.
    QCOMPARE(Filho<QPushButton>(FJanela.get(), "btnEditar")->isEnabled(), !nomes.isEmpty());
    if (!nomes.isEmpty())
        QCOMPARE(NomeAtual(FJanela.get()), nomes.first());
}

// An empty mensagem means the save must succeed. An empty foco means that the focus isn't checked.
void tst_Cad_Clientes::salvar_novo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");

    const QString faltando = QStringLiteral("Informe nome e telefone.");
    const QString repetido = QStringLiteral("Já existe um cliente com esse nome e telefone.");
    QTest::newRow("aparado") << "  Novo Cliente  " << " 7777 " << "" << "";
    // Duplicates are compared with only A-Z folded: "MARIA" with 9999 equals the stored "maria",
    // whereas "MÁRIA" with 8888 differs from "Mária" because Á and á count as different letters,
    // and so it is saved.
    QTest::newRow("caixa A-Z repete") << "MARIA" << "9999" << repetido << "";
    QTest::newRow("caixa de acentuada não repete") << "MÁRIA" << "8888" << "" << "";
    // Only clients that aren't deleted block a repeated name and phone: Bruno is deleted and lets
    // "bruno" through, while Carla, merely inactive, still blocks "carla".
    QTest::newRow("nome e telefone de um excluído") << "bruno" << "2222" << "" << "";
    QTest::newRow("inativo também repete") << "carla" << "3333" << repetido << "";
    QTest::newRow("sem nome") << "  " << "7777" << faltando << "edtNome";
    QTest::newRow("sem telefone") << "Novo" << "" << faltando << "edtTelefone";
}

void tst_Cad_Clientes::salvar_novo()
{
    QFETCH(QString, nome);
    QFETCH(QString, telefone);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);

    // Sets a search first so that the check further down, that a successful save empties it, has
    // something to prove.
    Pesquisar(QStringLiteral("a"));
    Clicar("btnNovo");
    QTest::keyClicks(Campo("edtNome"), nome);
    QTest::keyClicks(Campo("edtTelefone"), telefone);
    QTest::keyClicks(Campo("edtEndereco"), QStringLiteral("  Rua A, 1  "));
    // Saves by keyboard: F12 pressed inside a field has to do the same as btnSalvar.
    QTest::keyClick(Campo("edtEndereco"), Qt::Key_F12);

    if (!mensagem.isEmpty()) {
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto, mensagem);
        // One check serves both refusals: the duplicate message starts with "Já" and is shown as
        // information, the missing-field message as a warning.
        QCOMPARE(FApresentador.Mensagens[0].tipo, mensagem.startsWith("Já") ? mtInformacao : mtAviso);
        QVERIFY(FJanela->EmEdicao());
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget(), Campo(foco.toLatin1().constData()));
        // A refused save must leave the number of stored clients as it was, besides keeping the
        // edit open.
        QCOMPARE(Guardados().size(), Fixos.size());
        return;
    }
    QVERIFY(FApresentador.Mensagens.isEmpty());
    QVERIFY(!FJanela->EmEdicao());
    const TClientes guardados = Guardados();
    QCOMPARE(guardados.size(), Fixos.size() + 1);
    // A new client is expected at the end of the stored list, which keeps the enum indexes valid
    // for the seven fixed ones.
    const TCliente &novo = guardados.last();
    QCOMPARE(novo.Nome, nome.trimmed());
    QCOMPARE(novo.Telefone, telefone.trimmed());
    QCOMPARE(novo.Endereco, QStringLiteral("Rua A, 1"));
    QVERIFY(novo.Ativo && !novo.Excluido);
    QCOMPARE(novo.CodigoMunicipio, 0);
    // The search was emptied and the new client is the current row.
    QCOMPARE(Filho<QLineEdit>(FJanela.get(), "edtPesquisa")->text(), QString());
    QCOMPARE(Coluna(FJanela.get(), 1).size(), Fixos.size() + 1);
    QCOMPARE(NomeAtual(FJanela.get()), nome.trimmed());

    // Saved again unchanged, the new client keeps the key it got.
    EditarLinha(nome.trimmed());
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
    // Comparing whole lists also catches a second save that adds another row instead of updating
    // the first.
    QCOMPARE(Guardados(), guardados);
}

void tst_Cad_Clientes::cliente_excluido()
{
    // A deleted client can still be edited, but chkAtivo is disabled, so saving can't bring the
    // client back to active. Both flags are checked again after the name is changed and stored.
    EditarLinha(QStringLiteral("Bruno"));
    const auto *ativo = Filho<QCheckBox>(FJanela.get(), "chkAtivo");
    QVERIFY(!ativo->isChecked());
    QVERIFY(!ativo->isEnabled());
    Campo("edtNome")->setText(QStringLiteral("Bruno Dias"));
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
    QVERIFY(!FJanela->EmEdicao());
    const TCliente bruno = Guardados()[Bruno];
    QCOMPARE(bruno.Nome, QStringLiteral("Bruno Dias"));
    QVERIFY(bruno.Excluido && !bruno.Ativo);
    QCOMPARE(NomeAtual(FJanela.get()), QStringLiteral("Bruno Dias"));

    // Excluir on a deleted client does nothing, not even ask.
    Clicar("btnExcluir");
    QVERIFY(FApresentador.Mensagens.isEmpty());
}

// The acao column is empty for no action, "limpar" for the clear button, a state such as "RJ", or
// a state and municipality joined by a colon. The uf and item columns are what the two boxes must
// show afterwards, and codigo is what must be stored.
void tst_Cad_Clientes::municipio_data()
{
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("codigo");

    QTest::newRow("código fora do catálogo se mantém") << "Davi" << "" << "" << "Município 1234567" << 1234567;
    QTest::newRow("Limpar grava 0") << "Ana Souza" << "limpar" << "" << "" << 0;
    // Choosing another state drops the old municipality, so Ana's 3550308 becomes 0 when none is
    // picked in RJ.
    QTest::newRow("outro estado sem município") << "Ana Souza" << "RJ" << "RJ" << "" << 0;
    QTest::newRow("outro estado e município") << "Ana Souza" << "RJ:Niterói" << "RJ" << "Niterói" << 3303302;
}

void tst_Cad_Clientes::municipio()
{
    QFETCH(QString, cliente);
    QFETCH(QString, acao);
    QFETCH(QString, uf);
    QFETCH(QString, item);
    QFETCH(int, codigo);

    EditarLinha(cliente);
    auto *cboUF = Filho<QComboBox>(FJanela.get(), "cboUF");
    auto *cboMunicipio = Filho<QComboBox>(FJanela.get(), "cboMunicipio");
    if (acao == "limpar") {
        QCOMPARE(cboUF->currentText(), QStringLiteral("SP"));
        QCOMPARE(cboMunicipio->currentText(), QStringLiteral("São Paulo"));
        Clicar("btnLimparMunicipio");
        QVERIFY(!cboMunicipio->isEnabled());
    } else if (!acao.isEmpty()) {
        const QStringList partes = acao.split(u':');
        // The states are in alphabetical order, so comparing the texts gives the direction: from
        // "SP" to "RJ" the current text is the greater one and Up is pressed until they match. The
        // wanted state must be in the list for the loop to end.
        cboUF->setFocus();
        // Chosen with the keyboard, as a user picks it.
        while (cboUF->currentText() != partes[0])
            QTest::keyClick(cboUF, cboUF->currentText() < partes[0] ? Qt::Key_Down : Qt::Key_Up);
        // A newly chosen state must offer its municipalities without selecting one, or the first
        // in the list could be saved unnoticed.
        QCOMPARE(cboMunicipio->currentText(), QString());
        QVERIFY(cboMunicipio->isEnabled());
        if (partes.size() > 1)
            cboMunicipio->setCurrentIndex(cboMunicipio->findText(partes[1]));
    }
    QCOMPARE(cboUF->currentText(), uf);
    QCOMPARE(cboMunicipio->currentText(), item);
    // Gives the save something to write even in Davi's row, where the boxes aren't touched;
    // otherwise it wouldn't show that 1234567 survives a real write.
    Campo("edtTelefone")->setText(QStringLiteral("0000")); // a change elsewhere
    Clicar("btnSalvar");
    QVERIFY(!FJanela->EmEdicao());
    const TClientes guardados = Guardados();
    const auto achado = std::find_if(guardados.cbegin(), guardados.cend(),
                                     [&](const TCliente &c) { return c.Nome == cliente; });
    QCOMPARE(achado->CodigoMunicipio, codigo);
}

// The pergunta column says whether leaving must ask first. Names are compared without their outer
// blanks but with case: " Ana Souza " counts as unchanged, "ana souza" as a change.
void tst_Cad_Clientes::alteracoes_data()
{
    QTest::addColumn<QString>("cliente"); // empty: a new client
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("pergunta");

    QTest::newRow("novo intocado") << "" << "" << "" << false;
    QTest::newRow("novo só com brancos") << "" << "edtNome" << "   " << false;
    QTest::newRow("novo com nome") << "" << "edtNome" << "x" << true;
    QTest::newRow("novo com endereço") << "" << "edtEndereco" << "Rua" << true;
    QTest::newRow("novo inativo") << "" << "chkAtivo" << "" << true;
    // A state without a municipality still means code 0, the same as in an untouched new client,
    // so there is nothing to lose and no question.
    QTest::newRow("novo só com estado") << "" << "cboUF" << "SP" << false;
    QTest::newRow("existente redigitado igual") << "Ana Souza" << "edtNome" << "Ana Souza" << false;
    QTest::newRow("existente com brancos em volta") << "Ana Souza" << "edtNome" << " Ana Souza " << false;
    QTest::newRow("existente em outra caixa") << "Ana Souza" << "edtNome" << "ana souza" << true;
    QTest::newRow("existente sem município") << "Ana Souza" << "btnLimparMunicipio" << "" << true;
    QTest::newRow("existente desativado") << "Ana Souza" << "chkAtivo" << "" << true;
    QTest::newRow("novo que aceita lembretes") << "" << "cboConsentimento" << "Aceita" << true;
    QTest::newRow("existente que recusa lembretes") << "Ana Souza" << "cboConsentimento" << "Recusa" << true;
    QTest::newRow("existente, a mesma resposta") << "Ana Souza" << "cboConsentimento" << "Não perguntado" << false;
}

void tst_Cad_Clientes::alteracoes()
{
    QFETCH(QString, cliente);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, pergunta);

    if (cliente.isEmpty())
        Clicar("btnNovo");
    else
        EditarLinha(cliente);
    if (campo == "chkAtivo")
        Filho<QCheckBox>(FJanela.get(), "chkAtivo")->click();
    else if (campo == "btnLimparMunicipio")
        Clicar("btnLimparMunicipio");
    else if (campo == "cboUF") {
        auto *uf = Filho<QComboBox>(FJanela.get(), "cboUF");
        uf->setCurrentIndex(uf->findText(texto));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit uf->activated(uf->currentIndex());
    } else if (campo == "cboConsentimento") {
        auto *consentimento = Filho<QComboBox>(FJanela.get(), "cboConsentimento");
        consentimento->setCurrentIndex(consentimento->findText(texto));
    } else if (!campo.isEmpty())
        Campo(campo.toLatin1().constData())->setText(texto);

    // The answer is queued in all rows and stays unused where nothing is asked. Não keeps the edit
    // open, so one message goes with an edit still open, and no message with an edit that closed.
    FApresentador.Respostas.enqueue(mrNao);
    Clicar("btnVoltar");
    QCOMPARE(FApresentador.Mensagens.size(), pergunta ? 1 : 0);
    QCOMPARE(FJanela->EmEdicao(), pergunta);
}

void tst_Cad_Clientes::excluir_mantem_pesquisa()
{
    Pesquisar(QStringLiteral("/ SP"));
    QCOMPARE(NomeAtual(FJanela.get()), QStringLiteral("Ana Souza"));
    FApresentador.Respostas.enqueue(mrSim);
    Clicar("btnExcluir");
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QCOMPARE(FApresentador.Mensagens[0].texto, QStringLiteral("Excluir Ana Souza do cadastro de clientes?"));
    QCOMPARE(FApresentador.Mensagens[0].botoes, mbSim | mbNao);

    QCOMPARE(Filho<QLineEdit>(FJanela.get(), "edtPesquisa")->text(), QStringLiteral("/ SP"));
    // Deleting only marks the client: Ana's row stays in the filtered grid with its X, next to
    // Carla's, and remains the current one.
    QCOMPARE(Coluna(FJanela.get(), 4), (QStringList{"X", ""}));
    QCOMPARE(NomeAtual(FJanela.get()), QStringLiteral("Ana Souza"));
    const TCliente ana = Guardados()[Ana];
    QVERIFY(ana.Excluido && !ana.Ativo);

    // Não leaves everything as it was.
    FApresentador.Respostas.enqueue(mrNao);
    // Row 1 counts within the filtered grid, where only Ana and Carla are left, so it is Carla and
    // not the client at index 1 of Fixos.
    Filho<QTableView>(FJanela.get(), "dbgConsulta")->selectRow(1);
    Clicar("btnExcluir");
    QVERIFY(!Guardados()[Carla].Excluido);
}

// A save writes the one client it changed: what another desk stored in the
// meantime for another client stays.
void tst_Cad_Clientes::salvar_grava_so_o_cliente()
{
    // Changes Carla directly in the database after the window was opened, so the window's list
    // still has her old phone 3333. Writing the whole list back would undo this update.
    FBanco->ExecutarIsql(QStringLiteral("UPDATE CAD_CLIENTES SET TELEFONE = '(21) 3000-0000' WHERE NOME = 'Carla';"));
    EditarLinha(QStringLiteral("Davi"));
    Campo("edtEndereco")->setText(QStringLiteral("Rua Nova, 5"));
    Clicar("btnSalvar");
    QVERIFY(FApresentador.Mensagens.isEmpty());
    const TClientes guardados = Guardados();
    QCOMPARE(guardados[Davi].Endereco, QStringLiteral("Rua Nova, 5"));
    QCOMPARE(guardados[Carla].Telefone, QStringLiteral("(21) 3000-0000"));

    // The same check for deletion, which also writes: with no search active, row 0 is Ana, and
    // Carla's phone must survive this save too.
    Filho<QTableView>(FJanela.get(), "dbgConsulta")->selectRow(0);
    FApresentador.Respostas.enqueue(mrSim);
    Clicar("btnExcluir");
    QVERIFY(Guardados()[Ana].Excluido);
    QCOMPARE(Guardados()[Carla].Telefone, QStringLiteral("(21) 3000-0000"));
}

void tst_Cad_Clientes::gravacao_recusada_data()
{
    QTest::addColumn<bool>("excluir");
    QTest::newRow("salvar") << false;
    QTest::newRow("excluir") << true;
}

void tst_Cad_Clientes::gravacao_recusada()
{
    QFETCH(bool, excluir);
    // The trigger raises an exception before the row is written, for a client named "Recusado" or
    // for Ana Souza with that ID_SITUACAO_CAD, which the deletion case relies on. SET TERM makes ^
    // the terminator for a while, because the trigger body itself contains semicolons.
    FBanco->ExecutarIsql(QStringLiteral(
        "CREATE EXCEPTION E_RECUSADO 'Gravação recusada pelo teste';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER RECUSAR_CLIENTE FOR CAD_CLIENTES BEFORE INSERT OR UPDATE AS BEGIN\n"
        "  IF (NEW.NOME = 'Recusado' OR (NEW.NOME = 'Ana Souza' AND NEW.ID_SITUACAO_CAD = 102)) THEN\n"
        "    EXCEPTION E_RECUSADO;\n"
        "END^\n"
        "SET TERM ; ^"));
    const TClientes antes = Guardados();
    const QStringList grade = Coluna(FJanela.get(), 1);
    const QStringList excluidos = Coluna(FJanela.get(), 4);

    if (excluir) {
        FApresentador.Respostas.enqueue(mrSim);
        // No row is selected first: Ana is the current one when the window opens, as grade checks.
        Clicar("btnExcluir");
    } else {
        Clicar("btnNovo");
        Campo("edtNome")->setText(QStringLiteral("Recusado"));
        Campo("edtTelefone")->setText(QStringLiteral("1"));
        Clicar("btnSalvar");
    }
    // When deleting, the confirmation comes first, so the error is looked for in the last message
    // and not at a fixed index.
    const QString &erro = FApresentador.Mensagens.last().texto;
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível salvar os clientes.\r\n")), qPrintable(erro));
    QVERIFY2(erro.contains(QStringLiteral("Gravação recusada pelo teste")), qPrintable(erro));
    QCOMPARE(FApresentador.Mensagens.last().tipo, mtErro);
    QCOMPARE(Guardados(), antes);
    // The grid must match its earlier state as well: a refused write may leave neither a new row
    // nor an X on the screen.
    QCOMPARE(Coluna(FJanela.get(), 1), grade);
    QCOMPARE(Coluna(FJanela.get(), 4), excluidos);
    QCOMPARE(FJanela->EmEdicao(), !excluir);
    if (!excluir) {
        QCOMPARE(Campo("edtNome")->text(), QStringLiteral("Recusado"));
        // The list was not touched: a later save stores only what it should.
        Campo("edtNome")->setText(QStringLiteral("Aceito"));
        Clicar("btnSalvar");
        QCOMPARE(Guardados().size(), antes.size() + 1);
    }
}

void tst_Cad_Clientes::consentimento_data()
{
    QTest::addColumn<QString>("cliente"); // empty: a new client
    QTest::addColumn<int>("guardado");    // the code stored before the register is read
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<QString>("escolha"); // empty: left as shown, the address changed instead
    QTest::addColumn<int>("gravado");
    QTest::addColumn<QString>("linha"); // of the record; %1 the client's key

    const QStringList tres{"Não perguntado", "Aceita", "Recusa"};
    // Placeholder %1 is put back by the three-argument arg calls below, which replace all three in
    // one pass. The test fills it in at the end, once the client's key is known.
    const QString linha = QStringLiteral("Cliente %1: consentimento para lembretes alterado de %2 para %3.");
    QTest::newRow("novo, não perguntado") << "" << 0 << tres << "" << 0 << "";
    QTest::newRow("novo que aceita")
        << "" << 0 << tres << "Aceita" << 1 << linha.arg("%1", "Não perguntado", "Aceita");
    QTest::newRow("existente recusa")
        << "José Lima" << 0 << tres << "Recusa" << 2 << linha.arg("%1", "Não perguntado", "Recusa");
    QTest::newRow("aceitava, agora recusa")
        << "José Lima" << 1 << tres << "Recusa" << 2 << linha.arg("%1", "Aceita", "Recusa");
    // Code 7 isn't one of the three known answers, so the box gets a fourth item, "Desconhecido".
    // Left alone it must be stored as 7 again, with no line in the record.
    QTest::newRow("código danificado mantido")
        << "José Lima" << 7 << (tres + QStringList{"Desconhecido"}) << "" << 7 << "";
    QTest::newRow("código danificado trocado") << "José Lima" << 7 << (tres + QStringList{"Desconhecido"})
                                               << "Aceita" << 1 << linha.arg("%1", "Desconhecido", "Aceita");
}

// The answer is shown and saved with the client, a stored code the program
// does not know is kept unless another answer is picked, and each change
// leaves its line in the record.
void tst_Cad_Clientes::consentimento()
{
    QFETCH(QString, cliente);
    QFETCH(int, guardado);
    QFETCH(QStringList, opcoes);
    QFETCH(QString, escolha);
    QFETCH(int, gravado);
    QFETCH(QString, linha);

    FBanco->ExecutarIsql(
        QStringLiteral("UPDATE CAD_CLIENTES SET CONSENTIMENTO_LEMBRETE = %1 WHERE NOME = 'José Lima';").arg(guardado));
    // Reads the register again, since the window was already open when the code was changed in the
    // database.
    FJanela->Preparar();
    if (cliente.isEmpty()) {
        Clicar("btnNovo");
        cliente = QStringLiteral("Nova");
        Campo("edtNome")->setText(cliente);
        Campo("edtTelefone")->setText(QStringLiteral("7777"));
    } else {
        EditarLinha(cliente);
    }
    auto *combo = Filho<QComboBox>(FJanela.get(), "cboConsentimento");
    QStringList lidas;
    for (int i = 0; i < combo->count(); ++i)
        lidas << combo->itemText(i);
    QCOMPARE(lidas, opcoes);
    // With four options the unknown one, the last, must be shown. Otherwise a new client shows
    // item 0, and José Lima the item whose position equals his stored code, such as 1 for
    // "Aceita".
    QCOMPARE(combo->currentText(), opcoes.size() > 3 ? opcoes.last() : opcoes[cliente == "Nova" ? 0 : guardado]);
    // When the answer is left as shown, a new address gives the save something else to write,
    // which is how a kept code 7 is put to the test.
    if (escolha.isEmpty())
        Campo("edtEndereco")->setText(QStringLiteral("Rua Nova, 5"));
    else
        combo->setCurrentIndex(combo->findText(escolha));
    Clicar("btnSalvar");
    QVERIFY(FApresentador.Mensagens.isEmpty());

    const TClientes guardados = Guardados();
    const auto achado = std::find_if(guardados.cbegin(), guardados.cend(),
                                     [&](const TCliente &c) { return c.Nome == cliente; });
    QVERIFY(achado != guardados.cend());
    QCOMPARE(int(achado->Consentimento), gravado);
    QStringList linhas;
    for (const TLinhaTratamento &l : CarregarRegistroTratamento())
        linhas << l.Descricao;
    // Compares the complete record, so an extra line fails as much as a missing one, and an empty
    // linha demands that nothing was recorded.
    QCOMPARE(linhas, linha.isEmpty() ? QStringList() : QStringList{linha.arg(achado->ID)});
}

QTEST_MAIN(tst_Cad_Clientes)
#include "tst_Cad_Clientes.moc"
