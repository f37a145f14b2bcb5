#include "forms/Apresentador.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Runs with the machine's locale at C (see tests/CMakeLists.txt): the pickers
// Qt draws itself must still write Brazilian dates and show whole titles.
class tst_Apresentador : public QObject {
    Q_OBJECT

private slots:
    void seletores_data();
    void seletores();
};

void tst_Apresentador::seletores_data()
{
    QTest::addColumn<bool>("pasta");
    QTest::newRow("pasta") << true;
    QTest::newRow("arquivo para salvar") << false;
}

void tst_Apresentador::seletores()
{
    QFETCH(bool, pasta);
    QTemporaryDir raiz;
    // The single entry in both pickers, as the suggested "lista.pdf" is not created.
    QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("Backup")));
    const QDateTime modificada = QFileInfo(raiz.filePath(QStringLiteral("Backup"))).lastModified();

    TVigiaDeDialogo vigia;
    QString data;
    QStringList cortados;
    AoAbrirDialogo<QFileDialog>([&](QFileDialog *dialogo) {
        auto *lista = Filho<QTreeView>(dialogo, "treeView");
        // The file model fills in the background, so the row has to be awaited.
        QTRY_VERIFY(lista->model()->rowCount(lista->rootIndex()) == 1);
        // Column 3 is the modification date. Rows count from the root index, because the model
        // spans the whole file system.
        data = lista->model()->index(0, 3, lista->rootIndex()).data().toString();
        const QHeaderView *cabecalho = lista->header();
        for (int coluna = 0; coluna < cabecalho->count(); ++coluna) {
            const QString titulo = lista->model()->headerData(coluna, Qt::Horizontal).toString();
            const QString valor = lista->model()->index(0, coluna, lista->rootIndex()).data().toString();
            // The wider text decides: a title of 90 pixels over a value of 120 needs 120, and a
            // section of 100 is reported as cut.
            const int largura = std::max(cabecalho->fontMetrics().horizontalAdvance(titulo),
                                         lista->fontMetrics().horizontalAdvance(valor));
            if (cabecalho->sectionSize(coluna) < largura)
                cortados << titulo;
        }
        // Cancelling ends the blocking call, which then returns an empty path.
        dialogo->reject();
    });
    const QString escolhido =
        pasta ? Apresentador().EscolherPasta(nullptr, QStringLiteral("Pasta"), raiz.path())
              : Apresentador().EscolherArquivoParaSalvar(nullptr, QStringLiteral("Salvar"),
                                                         raiz.filePath(QStringLiteral("lista.pdf")),
                                                         QStringLiteral("PDF (*.pdf)"));
    QVERIFY(escolhido.isEmpty());
    QCOMPARE(data, modificada.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u", ")));
}

QTEST_MAIN(tst_Apresentador)
#include "tst_Apresentador.moc"
