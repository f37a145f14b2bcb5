#include "storage/AgendaBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"
#include "tests/apoio/TextoPdf.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate Sexta(2026, 12, 4);

// Also keeps the file name the save picker proposed.
class TApresentadorPdf : public TApresentadorFila {
public:
    QString Proposto;

    QString EscolherArquivoParaSalvar(QWidget *dono, const QString &titulo, const QString &arquivoInicial,
                                      const QString &filtro) override
    {
        // The proposed name is noted first; the base class then answers with the next file of the
        // queue, so the choice itself is unchanged.
        Proposto = arquivoInicial;
        return TApresentadorFila::EscolherArquivoParaSalvar(dono, titulo, arquivoInicial, filtro);
    }
};

} // namespace

class tst_PrincipalImpressao : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;

private slots:
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void listagemDoDia_data();
    void listagemDoDia();
    void falhaAoLerEmpresa();
};

void tst_PrincipalImpressao::listagemDoDia_data()
{
    QTest::addColumn<bool>("exibirConcluidos");
    QTest::addColumn<QStringList>("clientes");

    // Only Caio is completed, so only he depends on the option. Bia, cancelled, is listed either
    // way, and Davi, three days later, in neither case.
    QTest::newRow("concluídos exibidos") << true << QStringList{"Ana", "Bia", "Caio"};
    QTest::newRow("concluídos ocultos") << false << QStringList{"Ana", "Bia"};
}

void tst_PrincipalImpressao::listagemDoDia()
{
    QFETCH(bool, exibirConcluidos);
    QFETCH(QStringList, clientes);

    // Listed in the order of the day, whatever the order of the book.
    const auto janela = FJanela.Abrir({VisitaDeTeste("Caio", Sexta, H(11), H(12), Concluido),
                                       VisitaDeTeste("Ana", Sexta, H(9), H(10)),
                                       VisitaDeTeste("Bia", Sexta, H(10), H(11), Cancelado),
                                       VisitaDeTeste("Davi", Sexta.addDays(3), H(9), H(10))},
                                      Sexta, ExpedienteDeTeste(exibirConcluidos));
    // Stored before the action is triggered, because the heading of the printed page carries the
    // name, address and contact.
    GravarEmpresa({.NomeFantasia = "Salão Bela", .Endereco = "Rua das Flores, 12", .Contato = "(11) 5555-1234"});
    TApresentadorPdf apresentador;
    // From here on the picker and the messages go to `apresentador`, which is why the checks below
    // read it and not FJanela.Apresentador.
    TApresentadorInstalado instalado(apresentador);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("listagem.pdf");
    apresentador.Arquivos.enqueue(arquivo);

    TVigiaDeDialogo vigia(20000);
    QString titulo, documento;
    // Title and document name are copied out while the preview is open, and the PDF is saved
    // before it is rejected.
    AoAbrirDialogo<QPrintPreviewDialog>([&](QPrintPreviewDialog *previa) {
        titulo = previa->windowTitle();
        documento = previa->printer()->docName();
        previa->findChild<QAction *>("actSalvarPdf")->trigger();
        previa->reject();
    });
    Filho<QAction>(janela.get(), "actImpressao")->trigger();

    QCOMPARE(titulo, "Agenda do dia - 04/12/2026");
    // Only the file name is compared, not the proposed folder. Its date is written 2026-12-04,
    // since the slashes of the title's 04/12/2026 cannot stand in a file name.
    QCOMPARE(QFileInfo(apresentador.Proposto).fileName(), "Agenda do dia 2026-12-04.pdf");
    // Printing to a file proposes the document name plus ".pdf".
    QCOMPARE(documento + ".pdf", "Agenda do dia 2026-12-04.pdf");
    QVERIFY(apresentador.Mensagens.isEmpty());
    const QStringList paginas = PaginasPdf(arquivo);
    QCOMPARE(paginas.size(), 1);
    QStringList listados;
    // A visit's first line reads "09:00 - 10:00 | Ana | (11) 5555-0000", and field 1 is the name.
    // The heading has another telephone, so it is not taken for a visit.
    for (const QString &linha : paginas[0].split(u'\n'))
        if (linha.contains(" | (11) 5555-0000"))
            listados << linha.section(" | ", 1, 1);
    QCOMPARE(listados, clientes);
    // The expected text stops after Bia, so it holds for both rows: Caio, at 11:00, would only
    // come after it.
    QVERIFY2(paginas[0].startsWith("Salão Bela\nRua das Flores, 12 · (11) 5555-1234\nAgenda do dia\n"
                                   "sexta-feira, 04 de dezembro de 2026\n09:00 - 10:00 | Ana | (11) 5555-0000\n"
                                   "Corte | Agendado\nNo estabelecimento\n10:00 - 11:00 | Bia | (11) 5555-0000\n"
                                   "Corte | Cancelado\n"),
             qPrintable(paginas[0]));
}

void tst_PrincipalImpressao::falhaAoLerEmpresa()
{
    const auto janela = FJanela.Abrir({VisitaDeTeste("Ana", Sexta, H(9), H(10))}, Sexta, ExpedienteDeTeste());
    FJanela.Banco->PerderPaginaWeb();
    FJanela.Banco->ExecutarIsql("DROP TABLE CAD_EMPRESA;");
    TVigiaDeDialogo vigia; // no preview may open

    Filho<QAction>(janela.get(), "actImpressao")->trigger();

    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtErro);
    const QString prefixo = QStringLiteral("Falha ao preparar a agenda do dia. ");
    const QString &texto = FJanela.Apresentador.Mensagens[0].texto;
    QVERIFY2(texto.startsWith(prefixo) && texto.size() > prefixo.size(), qPrintable(texto));
}

QTEST_MAIN(tst_PrincipalImpressao)
#include "tst_PrincipalImpressao.moc"
