#include "forms/Cadastro.h"
#include "forms/IncluirAtendimentos.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

class tst_PrincipalCadastros : public QObject {
    Q_OBJECT

private slots:
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }
    void abrir_data();
    void abrir();
    void anonimizarReleAAgenda();

private:
    TJanelaPrincipalDeTeste FJanela;
};

void tst_PrincipalCadastros::abrir_data()
{
    QTest::addColumn<QString>("item");
    // The table goes after the main window has opened, so the failure belongs to opening the
    // register and not to the window.
    QTest::addColumn<QString>("tabelaPerdida"); // dropped before opening; empty: none
    QTest::addColumn<QString>("resultado");     // the register's caption, or the lead-in of the error

    QTest::newRow("clientes") << "Clientes" << "" << "Cadastro de clientes";
    QTest::newRow("serviços") << "Serviços" << "" << "Cadastro de serviços";
    QTest::newRow("clientes ilegíveis") << "Clientes" << "CAD_CLIENTES"
                                        << "Não foi possível abrir o cadastro de clientes.\r\n";
    QTest::newRow("serviços ilegíveis") << "Serviços" << "CAD_SERVICOS"
                                        << "Não foi possível abrir o cadastro de serviços.\r\n";
}

void tst_PrincipalCadastros::abrir()
{
    QFETCH(QString, item);
    QFETCH(QString, tabelaPerdida);
    QFETCH(QString, resultado);

    const auto janela = FJanela.Abrir({}, QDate(2024, 6, 3), ExpedienteDeTeste());
    if (!tabelaPerdida.isEmpty())
        FJanela.Banco->PerderTabela(tabelaPerdida);
    TVigiaDeDialogo vigia;

    QString legenda;
    // No model returns -1 rows, so the value shows whether the register was ever reached.
    int linhas = -1;
    // A register that could not be prepared is never shown: the watch fails
    // the test if one stays open.
    if (tabelaPerdida.isEmpty())
        AoAbrirDialogo<TfCadastro>([&](TfCadastro *cadastro) {
            legenda = cadastro->windowTitle();
            linhas = Filho<QTableView>(cadastro, "dbgConsulta")->model()->rowCount();
            cadastro->close();
        });
    QAction *acao = nullptr;
    for (QAction *candidata : janela->menuBar()->findChildren<QAction *>())
        if (candidata->text() == item)
            acao = candidata;
    QVERIFY(acao);
    acao->trigger();

    if (tabelaPerdida.isEmpty()) {
        QCOMPARE(legenda, resultado);
        QCOMPARE(linhas, 2); // the delivered examples
        QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
    } else {
        QVERIFY(legenda.isEmpty());
        QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
        const auto &mensagem = FJanela.Apresentador.Mensagens[0];
        QCOMPARE(mensagem.tipo, mtErro);
        // The message must be longer than the lead-in: a cause has to follow the line break.
        QVERIFY2(mensagem.texto.startsWith(resultado) && mensagem.texto.size() > resultado.size(),
                 qPrintable(mensagem.texto));
        QVERIFY(!QApplication::activeModalWidget());
    }
}

// The appointments of a client anonymised in the register change in the
// store; the book shows them as stored once the register closes.
void tst_PrincipalCadastros::anonimizarReleAAgenda()
{
    const QDate hoje(2024, 6, 3);
    TVisita visita = VisitaDeTeste(QStringLiteral("Marina Exemplo"), hoje, H(9), H(10));
    visita.Telefone = QStringLiteral("(11) 98765-4321");
    const auto janela = FJanela.Abrir({visita}, hoje, ExpedienteDeTeste());
    TVigiaDeDialogo vigia;
    AoAbrirDialogo<TfCadastro>([&](TfCadastro *cadastro) {
        auto *grade = Filho<QTableView>(cadastro, "dbgConsulta");
        const QModelIndexList achados = grade->model()->match(grade->model()->index(0, 1), Qt::DisplayRole,
                                                              QStringLiteral("Marina Exemplo"), 1, Qt::MatchExactly);
        QVERIFY(!achados.isEmpty());
        grade->setCurrentIndex(achados.first());
        FJanela.Apresentador.Respostas << mrSim;
        // The book's row was never linked: the owner includes it.
        AoAbrirDialogo<TfIncluirAtendimentos>([](TfIncluirAtendimentos *dialogo) {
            QCOMPARE(dialogo->Incluidos().size(), 1);
            Filho<QPushButton>(dialogo, "btnContinuar")->click();
        });
        Filho<QPushButton>(cadastro, "btnAnonimizar")->click();
        cadastro->close();
    });
    for (QAction *candidata : janela->menuBar()->findChildren<QAction *>())
        if (candidata->text() == u"Clientes")
            candidata->trigger();

    const TVisitas &visitas = janela->Agenda().Visitas();
    QCOMPARE(visitas.size(), 1);
    QVERIFY2(visitas[0].Cliente.startsWith(QStringLiteral("Cliente anonimizado ")), qPrintable(visitas[0].Cliente));
    QVERIFY(visitas[0].Telefone.isEmpty());
}

QTEST_MAIN(tst_PrincipalCadastros)
#include "tst_PrincipalCadastros.moc"
