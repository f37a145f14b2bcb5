#include "forms/Sel_Clientes.h"

#include "tests/apoio/DialogoDeTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The list is built for the searches: ana occurs inside several names, José and Josefa differ by
// the accent, and 9988 occurs in two phones. The third value is the number of absences, given just
// for the second client.
const TContatosSelecao Contatos{
    {"Ana Paula", "(11) 99887-0001"},
    {"MARIANA LIMA", "(11) 3333-9988", 2},
    {"Joana Dias", "(21) 4444-5555"},
    {"JOSÉ ALVES", "(31) 1234-5678"},
    {"Josefa Ramos", "(31) 5678-1234"},
    {"Bruno Costa", "(41) 2222-0000"},
};

QLineEdit *Pesquisa(QDialog *seletor)
{
    return seletor->findChild<QLineEdit *>("edtPesquisa");
}

QTableView *Grade(QDialog *seletor)
{
    return seletor->findChild<QTableView *>("dbgConsulta");
}

QPushButton *Importar(QDialog *seletor)
{
    return seletor->findChild<QPushButton *>("btnImportar");
}

QPushButton *Fechar(QDialog *seletor)
{
    return seletor->findChild<QPushButton *>("btnFechar");
}

// Reads column 0 of the model behind the grid, so it returns the rows the search has left, in the
// order listed.
QStringList NomesNaGrade(QDialog *seletor)
{
    const QAbstractItemModel *linhas = Grade(seletor)->model();
    QStringList nomes;
    for (int linha = 0; linha < linhas->rowCount(); ++linha)
        nomes << linhas->index(linha, 0).data().toString();
    return nomes;
}

} // namespace

class tst_Sel_Clientes : public QObject {
    Q_OBJECT

private slots:
    void pesquisar_data();
    void pesquisar();
    void semResultado();
    void sair_data();
    void sair();
    void faltasNaGrade();
};

void tst_Sel_Clientes::pesquisar_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QStringList>("nomes");

    // The text may occur anywhere in the name, whatever its case: ana is found at the start of Ana
    // Paula, within MARIANA and at the end of Joana.
    QTest::newRow("minúsculas acham maiúsculas") << "ana"
        << QStringList{"Ana Paula", "MARIANA LIMA", "Joana Dias"};
    QTest::newRow("acento vale, caixa não") << "josé" << QStringList{"JOSÉ ALVES"};
    // Case is ignored but the accent is not, so jose finds Josefa and misses JOSÉ.
    QTest::newRow("sem acento não acha o acentuado") << "jose" << QStringList{"Josefa Ramos"};
    // Matches 99887-0001 and 3333-9988, that is, at the start or at the end of a number.
    QTest::newRow("telefone como digitado") << "9988"
        << QStringList{"Ana Paula", "MARIANA LIMA"};
    QTest::newRow("pontuação do telefone") << "(31)" << QStringList{"JOSÉ ALVES", "Josefa Ramos"};
    QTest::newRow("brancos mostram tudo") << "   "
        << QStringList{"Ana Paula", "MARIANA LIMA", "Joana Dias", "JOSÉ ALVES", "Josefa Ramos", "Bruno Costa"};
    QTest::newRow("brancos em volta") << "  bruno " << QStringList{"Bruno Costa"};
}

void tst_Sel_Clientes::pesquisar()
{
    QFETCH(QString, busca);
    QFETCH(QStringList, nomes);
    TVigiaDeDialogo vigia;

    QStringList achados;
    AoAbrirDialogo<TfSelecionarCliente>([&](TfSelecionarCliente *seletor) {
        Pesquisa(seletor)->setText(busca);
        achados = NomesNaGrade(seletor);
        QVERIFY(Importar(seletor)->isEnabled());
        seletor->reject();
    });
    TfSelecionarCliente seletor(nullptr);
    TContatoSelecao contato;
    // The lambda leaves through reject(), so Selecionar has to answer false even though rows were
    // listed.
    QVERIFY(!seletor.Selecionar(Contatos, contato));
    QCOMPARE(achados, nomes);
}

void tst_Sel_Clientes::semResultado()
{
    TVigiaDeDialogo vigia;
    // A failed check inside the lambda returns from the lambda alone. This flag, set near its end,
    // proves that the steps before it were reached.
    bool conferido = false;
    AoAbrirDialogo<TfSelecionarCliente>([&](TfSelecionarCliente *seletor) {
        QLineEdit *pesquisa = Pesquisa(seletor);
        pesquisa->setText("zzz");
        QVERIFY(NomesNaGrade(seletor).isEmpty());
        QVERIFY(!Importar(seletor)->isEnabled());

        // Neither key takes anything while nothing is listed.
        QTest::keyClick(pesquisa, Qt::Key_F12);
        QTest::keyClick(pesquisa, Qt::Key_Return);
        QVERIFY(seletor->isVisible());

        // Clearing the search must bring back the whole list and enable the button again, without
        // reopening the window.
        pesquisa->clear();
        QCOMPARE(NomesNaGrade(seletor).size(), Contatos.size());
        QVERIFY(Importar(seletor)->isEnabled());
        conferido = true;
        seletor->reject();
    });
    TfSelecionarCliente seletor(nullptr);
    // Filled beforehand so that the test can tell a contact emptied on cancel from one merely left
    // untouched.
    TContatoSelecao contato{"antes", "antes"};
    QVERIFY(!seletor.Selecionar(Contatos, contato));
    QCOMPARE(contato, TContatoSelecao());
    QVERIFY(conferido);
}

void tst_Sel_Clientes::sair_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("tomou");
    QTest::addColumn<TContatoSelecao>("esperado");

    // The second result of searching for ana, the row each accepting path has to return, absences
    // included.
    const TContatoSelecao mariana{"MARIANA LIMA", "(11) 3333-9988", 2};
    QTest::newRow("F12") << "F12" << true << mariana;
    QTest::newRow("Enter") << "Enter" << true << mariana;
    QTest::newRow("duplo clique") << "duplo clique" << true << mariana;
    QTest::newRow("botão Importar") << "botão" << true << mariana;
    // A row is selected here as well, but Enter belongs to the focused Fechar button and must not
    // take it.
    QTest::newRow("Enter no botão Fechar") << "Enter no Fechar" << false << TContatoSelecao();
    QTest::newRow("Esc") << "Esc" << false << TContatoSelecao();
    QTest::newRow("F12 com Shift") << "Shift+F12" << false << TContatoSelecao();
}

void tst_Sel_Clientes::sair()
{
    QFETCH(QString, como);
    QFETCH(bool, tomou);
    QFETCH(TContatoSelecao, esperado);
    TVigiaDeDialogo vigia;

    AoAbrirDialogo<TfSelecionarCliente>([como](TfSelecionarCliente *seletor) {
        QTableView *grade = Grade(seletor);
        QCOMPARE(seletor->focusWidget(), Pesquisa(seletor)); // the search takes the first keys
        Pesquisa(seletor)->setText("ana");
        // The search leaves the first row current; the second one is taken.
        QCOMPARE(grade->currentIndex().row(), 0);
        // The search field holds the focus at first, so it moves to the grid before Down goes from
        // row 0 to row 1. Taking row 1 shows that the current row counts, not simply the first.
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(grade->currentIndex().row(), 1);

        if (como == "F12")
            QTest::keyClick(grade, Qt::Key_F12);
        else if (como == "Enter")
            QTest::keyClick(grade, Qt::Key_Return);
        else if (como == "duplo clique") {
            // A double click arrives after the click of its first press.
            const QPoint linha = grade->visualRect(grade->currentIndex()).center();
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha);
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha);
        }
        else if (como == "botão")
            QTest::mouseClick(Importar(seletor), Qt::LeftButton);
        else if (como == "Enter no Fechar") {
            // A focused button answers Enter itself, ahead of the default one.
            Fechar(seletor)->setFocus();
            QTest::keyClick(Fechar(seletor), Qt::Key_Return);
        }
        else if (como == "Esc")
            QTest::keyClick(grade, Qt::Key_Escape);
        else {
            // A modified F12 is not the shortcut; the window stays open.
            QTest::keyClick(grade, Qt::Key_F12, Qt::ShiftModifier);
            QVERIFY(seletor->isVisible());
            // Closes the window the refused shortcut left open, so that Selecionar can return
            // false.
            seletor->reject();
        }
    });
    TfSelecionarCliente seletor(nullptr);
    TContatoSelecao contato;
    QCOMPARE(seletor.Selecionar(Contatos, contato), tomou);
    QCOMPARE(contato, esperado);
}

// The no-show count stands beside the client who has one, and only there.
void tst_Sel_Clientes::faltasNaGrade()
{
    TVigiaDeDialogo vigia;
    QStringList faltas;
    AoAbrirDialogo<TfSelecionarCliente>([&faltas](TfSelecionarCliente *seletor) {
        const QAbstractItemModel *linhas = Grade(seletor)->model();
        QCOMPARE(linhas->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Faltas"));
        // The first two rows are enough: Ana Paula has no absences and MARIANA LIMA has two.
        for (int linha = 0; linha < 2; ++linha)
            faltas << linhas->index(linha, 2).data().toString();
        seletor->reject();
    });
    TfSelecionarCliente seletor(nullptr);
    TContatoSelecao contato;
    seletor.Selecionar(Contatos, contato);
    // No absences must show as an empty cell, not as a zero.
    QCOMPARE(faltas, (QStringList{QString(), QStringLiteral("2")}));
}

QTEST_MAIN(tst_Sel_Clientes)
#include "tst_Sel_Clientes.moc"
