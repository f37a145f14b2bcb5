#include "forms/Cad_Servicos.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/JanelaDeCadastroDeTeste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Prices are whole ten-thousandths of the currency unit: 12345000 is shown as 1.234,50 and 100000
// as 10,00. The margins are not given here, so a seeded service starts with both at their
// defaults, which margens() expects to be 0.
TServico Servico(const QString &nome, qint64 preco, bool ativo = true, bool excluido = false)
{
    return {0, nome, preco, ativo, excluido};
}

// Indexes as stored, in this order.
enum { Corte, Antigo, Barba };

// One service per situation: Corte is active, Antigo is deleted and inactive, Barba is inactive
// but not deleted. The name, search and deletion tests depend on these flags as well as on the
// order.
const TServicos Fixos{
    Servico("Corte", 12345000),
    Servico("Antigo", 100000, false, true),
    Servico("Barba", 200000, false),
};

const QString AvisoNome = QStringLiteral("Informe um nome para o serviço. \u201CServiço avulso\u201D já é uma opção da Agenda.");
const QString AvisoPreco = QStringLiteral("Informe um preço igual ou maior que zero, com até duas casas decimais.");
const QString AvisoRepetido = QStringLiteral("Já existe um serviço com esse nome.");

// Reads the column through the view's own model, so the result is the rows left by the current
// search, in display order. With no match the list is empty.
QStringList Coluna(const QWidget *janela, int coluna)
{
    const QAbstractItemModel *linhas = Filho<QTableView>(janela, "dbgConsulta")->model();
    QStringList textos;
    for (int r = 0; r < linhas->rowCount(); ++r)
        textos << linhas->index(r, coluna).data().toString();
    return textos;
}

// Loads afresh from the database at every call, so a check made with it proves that the value was
// written and not merely kept in the form.
TServicos Guardados()
{
    TServicos servicos;
    CarregarServicos(servicos);
    return servicos;
}

} // namespace

class tst_Cad_Servicos : public QObject, TJanelaDeCadastroDeTeste<TfServicos> {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void grade_e_pesquisa();
    void salvar_novo_data();
    void salvar_novo();
    void alteracoes_data();
    void alteracoes();
    void servico_excluido();
    void gravacao_recusada();
    void margens_data();
    void margens();
    void agendamentoOnline();

private:
    void EditarLinha(int linha);
};

void tst_Cad_Servicos::initTestCase()
{
    // The seeding callback saves a copy, as Fixos is const and its size is the baseline for the
    // counts in salvar_novo().
    IniciarBanco(QStringLiteral("CAD_SERVICOS"), [] {
        TServicos linhas = Fixos;
        GravarServicos(linhas);
    });
}

void tst_Cad_Servicos::init()
{
    // Qt Test runs init() before each data row too. If the form does not open, the failure here
    // keeps the test body from running against a missing window.
    QVERIFY(AbrirJanela());
}

void tst_Cad_Servicos::cleanup()
{
    FecharJanela();
}

void tst_Cad_Servicos::cleanupTestCase()
{
    EncerrarBanco();
}

// Puts an existing row into editing by the user's path: select it, then press the edit button.
// `linha` is a grid row, which equals the stored index only while no search is active.
void tst_Cad_Servicos::EditarLinha(int linha)
{
    Filho<QTableView>(FJanela.get(), "dbgConsulta")->selectRow(linha);
    Clicar("btnEditar");
    QVERIFY(FJanela->EmEdicao());
}

void tst_Cad_Servicos::grade_e_pesquisa()
{
    // Antigo is inactive as well, yet its name carries no suffix: a deleted service is marked by
    // the "X" in column 3 instead. That is also why the search for "INATIVO" below finds Barba
    // alone.
    QCOMPARE(Coluna(FJanela.get(), 1), (QStringList{"Corte", "Antigo", "Barba (inativo)"}));
    QCOMPARE(Coluna(FJanela.get(), 2), (QStringList{"1.234,50", "10,00", "20,00"}));
    QCOMPARE(Coluna(FJanela.get(), 3), (QStringList{"", "X", ""}));

    auto *pesquisa = Filho<QLineEdit>(FJanela.get(), "edtPesquisa");
    // The search ignores case and looks at the name as displayed, suffix included, since no stored
    // name contains the word.
    pesquisa->setText(QStringLiteral("INATIVO"));
    QCOMPARE(Coluna(FJanela.get(), 1), QStringList{"Barba (inativo)"});
    pesquisa->setText(QStringLiteral("1.234")); // the price is not searched
    QVERIFY(Coluna(FJanela.get(), 1).isEmpty());
}

void tst_Cad_Servicos::salvar_novo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<qint64>("guardado");

    // An empty `mensagem` means the save must succeed, and `guardado` is compared only then; in
    // the refused rows its 0 is a filler.
    QTest::newRow("preço vazio") << "Novo" << "" << "" << qint64(0);
    QTest::newRow("uma casa") << "Novo" << "10,5" << "" << qint64(105000);
    QTest::newRow("duas casas") << "Novo" << " 10,50 " << "" << qint64(105000);
    QTest::newRow("três casas") << "Novo" << "10,505" << AvisoPreco << qint64(0);
    QTest::newRow("negativo") << "Novo" << "-1" << AvisoPreco << qint64(0);
    QTest::newRow("ponto decimal") << "Novo" << "10.50" << AvisoPreco << qint64(0);
    // Well formed, but 999999999999999,99 times 10000 is about 9.99e18, above the qint64 limit of
    // about 9.22e18, so the message names the limit instead of the format.
    QTest::newRow("além do que se guarda") << "Novo" << "999999999999999,99"
                                           << "Informe um preço de até 922.337.203.685.477,58." << qint64(0);
    // The last cent that fits: it is stored as 9223372036854775800, and one cent more would add
    // 100 and pass the qint64 maximum, which ends in 5807.
    QTest::newRow("o maior que se guarda") << "Novo" << "922337203685477,58" << "" << qint64(9223372036854775800);
    QTest::newRow("sem nome") << "  " << "1" << AvisoNome << qint64(0);
    QTest::newRow("reservado") << "serviço avulso" << "1" << AvisoNome << qint64(0);
    // The reserved name is matched after trimming and with only A to Z folded. The "ç" is lower
    // case here and so matches, while the next row's "Ç" makes a different, allowed name.
    QTest::newRow("reservado, caixa A-Z") << " SERVIçO AVULSO " << "1" << AvisoNome << qint64(0);
    QTest::newRow("reservado com Ç maiúsculo é outro") << "SERVIÇO AVULSO" << "1" << "" << qint64(10000);
    QTest::newRow("nome repetido") << "CORTE" << "1" << AvisoRepetido << qint64(0);
    QTest::newRow("nome de um inativo") << "barba" << "1" << AvisoRepetido << qint64(0);
    // A deleted service does not hold its name, whereas the inactive one in the row above still
    // does.
    QTest::newRow("nome de um excluído") << "Antigo" << "1" << "" << qint64(10000);
}

void tst_Cad_Servicos::salvar_novo()
{
    QFETCH(QString, nome);
    QFETCH(QString, preco);
    QFETCH(QString, mensagem);
    QFETCH(qint64, guardado);

    Clicar("btnNovo");
    QCOMPARE(Campo("edtPreco")->text(), QStringLiteral("0,00"));
    Campo("edtNome")->setText(nome);
    Campo("edtPreco")->setText(preco);
    // F12 is sent to the name box, so the price box can have the focus afterwards only if the
    // refusal moved it there.
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);

    if (!mensagem.isEmpty()) {
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto, mensagem);
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtAviso);
        QVERIFY(FJanela->EmEdicao());
        // The two name warnings are left out because this test makes no statement about the focus
        // after them; the other messages concern the price.
        if (mensagem != AvisoNome && mensagem != AvisoRepetido)
            QCOMPARE(QApplication::focusWidget(), Campo("edtPreco"));
        QCOMPARE(Guardados().size(), Fixos.size());
        return;
    }
    QVERIFY(FApresentador.Mensagens.isEmpty());
    QVERIFY(!FJanela->EmEdicao());
    const TServicos guardados = Guardados();
    // Several rows save a service called "Novo" and still expect exactly one more than the seed,
    // so what an earlier row stored must be gone by the time the next one runs.
    QCOMPARE(guardados.size(), Fixos.size() + 1);
    QCOMPARE(guardados.last().Nome, nome.trimmed());
    QCOMPARE(guardados.last().Preco, guardado);
    QVERIFY(guardados.last().Ativo && !guardados.last().Excluido);
    const auto *grade = Filho<QTableView>(FJanela.get(), "dbgConsulta");
    // The new service is appended and becomes the current row: with three seeded services that is
    // row 3.
    QCOMPARE(grade->currentIndex().row(), int(Fixos.size()));
}

void tst_Cad_Servicos::alteracoes_data()
{
    QTest::addColumn<int>("linha"); // -1: a new service
    QTest::addColumn<QString>("preco");
    QTest::addColumn<bool>("pergunta");

    QTest::newRow("novo intocado") << -1 << "0,00" << false;
    QTest::newRow("novo com preço 0") << -1 << "0" << false;
    // Changes are judged by value, not by text: an empty price equals 0, and "1234,5" equals the
    // stored 1234,50. A text that is no valid price counts as a change, so Esc asks before
    // dropping it.
    QTest::newRow("novo com preço vazio") << -1 << "" << false;
    QTest::newRow("novo com outro preço") << -1 << "0,01" << true;
    QTest::newRow("novo com preço inválido") << -1 << "abc" << true;
    QTest::newRow("existente intocado") << int(Corte) << "1234,50" << false;
    QTest::newRow("existente, mesmo valor escrito de outro modo") << int(Corte) << "1234,5" << false;
    QTest::newRow("existente com outro preço") << int(Corte) << "1234,51" << true;
    QTest::newRow("existente com preço inválido") << int(Corte) << "1234,505" << true;
}

void tst_Cad_Servicos::alteracoes()
{
    QFETCH(int, linha);
    QFETCH(QString, preco);
    QFETCH(bool, pergunta);

    if (linha < 0)
        Clicar("btnNovo");
    else
        EditarLinha(linha);
    Campo("edtPreco")->setText(preco);
    // "No" is queued for every row, even where no question is due. If asked, the form must
    // therefore stay in editing, and if not asked it must have left, which is why `pergunta`
    // serves as the expected value of EmEdicao() too.
    FApresentador.Respostas.enqueue(mrNao);
    QTest::keyClick(Campo("edtPreco"), Qt::Key_Escape);
    QCOMPARE(FApresentador.Mensagens.size(), pergunta ? 1 : 0);
    QCOMPARE(FJanela->EmEdicao(), pergunta);
}

void tst_Cad_Servicos::servico_excluido()
{
    EditarLinha(Antigo);
    const auto *ativo = Filho<QCheckBox>(FJanela.get(), "chkAtivo");
    QVERIFY(!ativo->isChecked());
    // A deleted service can be edited but not reactivated from here: the box is off and disabled,
    // and the save below must leave both flags as they were.
    QVERIFY(!ativo->isEnabled());
    QCOMPARE(Campo("edtPreco")->text(), QStringLiteral("10,00"));
    Campo("edtNome")->setText(QStringLiteral("Antigo renomeado"));
    Campo("edtPreco")->setText(QStringLiteral("11"));
    Clicar("btnSalvar");
    const TServico antigo = Guardados()[Antigo];
    QCOMPARE(antigo.Nome, QStringLiteral("Antigo renomeado"));
    QCOMPARE(antigo.Preco, qint64(110000));
    QVERIFY(antigo.Excluido && !antigo.Ativo);

    Clicar("btnExcluir"); // already deleted: not even asked
    // Besides checking that no question came up, this guarantees that the confirmation for Corte
    // below is message 0.
    QVERIFY(FApresentador.Mensagens.isEmpty());
    Filho<QTableView>(FJanela.get(), "dbgConsulta")->selectRow(Corte);
    FApresentador.Respostas.enqueue(mrSim);
    Clicar("btnExcluir");
    QCOMPARE(FApresentador.Mensagens[0].texto, QStringLiteral("Excluir Corte do cadastro de serviços?"));
    // Deleting sets a flag and keeps the record, so Corte is still found at its old index, both in
    // the database and in the grid.
    QVERIFY(Guardados()[Corte].Excluido);
    QCOMPARE(Coluna(FJanela.get(), 3)[Corte], QStringLiteral("X"));
}

void tst_Cad_Servicos::gravacao_recusada()
{
    // The trigger rejects a single name, so other saves pass through it unaffected. SET TERM
    // changes the statement terminator while the trigger is created, because its body contains
    // semicolons of its own.
    FBanco->ExecutarIsql(QStringLiteral(
        "CREATE EXCEPTION E_RECUSADO 'Gravação recusada pelo teste';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER RECUSAR_SERVICO FOR CAD_SERVICOS BEFORE INSERT OR UPDATE AS BEGIN\n"
        "  IF (NEW.NOME = 'Recusado') THEN EXCEPTION E_RECUSADO;\n"
        "END^\n"
        "SET TERM ; ^"));
    EditarLinha(Corte);
    Campo("edtNome")->setText(QStringLiteral("Recusado"));
    Clicar("btnSalvar");

    QCOMPARE(FApresentador.Mensagens.size(), 1);
    const QString &erro = FApresentador.Mensagens[0].texto;
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível salvar os serviços.\r\n")), qPrintable(erro));
    QVERIFY2(erro.contains(QStringLiteral("Gravação recusada pelo teste")), qPrintable(erro));
    QCOMPARE(FApresentador.Mensagens[0].tipo, mtErro);
    QVERIFY(FJanela->EmEdicao());
    // A failed save must leave no trace: the database and the grid both keep the old name, while
    // the form stays in editing with what was typed.
    QCOMPARE(Guardados()[Corte].Nome, QStringLiteral("Corte"));
    QCOMPARE(Coluna(FJanela.get(), 1)[Corte], QStringLiteral("Corte"));
}


void tst_Cad_Servicos::margens_data()
{
    QTest::addColumn<QString>("preparacao");
    QTest::addColumn<QString>("intervalo");
    QTest::addColumn<bool>("aceitas");

    QTest::newRow("vazias valem zero") << "" << " " << true;
    QTest::newRow("comuns") << "15" << "30" << true;
    QTest::newRow("no maximo") << "240" << "240" << true;
    QTest::newRow("alem do maximo") << "241" << "0" << false;
    QTest::newRow("negativa") << "0" << "-5" << false;
    QTest::newRow("letras") << "dez" << "0" << false;
}

// Editing a service keeps its margins; a margin out of 0 to 240 minutes is refused with the field's warning.
void tst_Cad_Servicos::margens()
{
    QFETCH(QString, preparacao);
    QFETCH(QString, intervalo);
    QFETCH(bool, aceitas);

    EditarLinha(Barba);
    QCOMPARE(Campo("edtPreparacao")->text(), QStringLiteral("0"));
    Campo("edtPreparacao")->setText(preparacao);
    Campo("edtIntervalo")->setText(intervalo);
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
    // Read after the save attempt and before branching, so the same copy shows either the new
    // margins or the untouched ones.
    const TServico barba = Guardados()[Barba];
    if (!aceitas) {
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("Informe a preparação e o intervalo em minutos, de 0 a 240."));
        // One message covers both fields, and the focus goes to the first of them even when the
        // interval is at fault, as with "0" and "-5".
        QCOMPARE(QApplication::focusWidget(), Campo("edtPreparacao"));
        QCOMPARE(barba.PreparacaoAntes, 0);
        return;
    }
    QVERIFY(FApresentador.Mensagens.isEmpty());
    // toInt() gives 0 for an empty text, which is just what a blank margin is expected to store.
    QCOMPARE(barba.PreparacaoAntes, preparacao.trimmed().toInt());
    QCOMPARE(barba.IntervaloDepois, intervalo.trimmed().toInt());
    EditarLinha(Barba);
    QCOMPARE(Campo("edtIntervalo")->text(), QString::number(barba.IntervaloDepois));
    // Put back for the other tests.
    Campo("edtPreparacao")->setText(QStringLiteral("0"));
    Campo("edtIntervalo")->setText(QStringLiteral("0"));
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
}

QTEST_MAIN(tst_Cad_Servicos)

// The booking page's offer is kept like the rest of the entry: ticked with a
// duration, kept through an edit of another field, and a duration out of 1
// to 1439 minutes refused with its own sentence.
void tst_Cad_Servicos::agendamentoOnline()
{
    EditarLinha(Barba);
    auto *online = Filho<QCheckBox>(FJanela.get(), "chkOnline");
    QVERIFY(!online->isChecked());
    QCOMPARE(Campo("edtDuracaoOnline")->text(), QString());
    online->setChecked(true);
    Campo("edtDuracaoOnline")->setText(QStringLiteral("0"));
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QVERIFY(FApresentador.Mensagens[0].texto.startsWith(QStringLiteral("Informe a duração na página em minutos")));
    QCOMPARE(QApplication::focusWidget(), Campo("edtDuracaoOnline"));
    QVERIFY(!Guardados()[Barba].AgendaOnline);
    FApresentador.Mensagens.clear();

    Campo("edtDuracaoOnline")->setText(QStringLiteral("50"));
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
    QVERIFY(FApresentador.Mensagens.isEmpty());
    QVERIFY(Guardados()[Barba].AgendaOnline);
    QCOMPARE(Guardados()[Barba].DuracaoOnline, 50);

    EditarLinha(Barba);
    QVERIFY(online->isChecked());
    QCOMPARE(Campo("edtDuracaoOnline")->text(), QStringLiteral("50"));
    Campo("edtPreco")->setText(QStringLiteral("45"));
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
    QVERIFY(Guardados()[Barba].AgendaOnline);
    QCOMPARE(Guardados()[Barba].DuracaoOnline, 50);

    // Put back for the other tests.
    EditarLinha(Barba);
    online->setChecked(false);
    Campo("edtDuracaoOnline")->clear();
    QTest::keyClick(Campo("edtNome"), Qt::Key_F12);
    QVERIFY(!Guardados()[Barba].AgendaOnline);
}

#include "tst_Cad_Servicos.moc"
