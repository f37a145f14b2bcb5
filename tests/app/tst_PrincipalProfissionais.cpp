// The main window over a book of several professionals: one column of time
// each under the name and colour, the "Profissional" filter that the month
// calendar, the day's listing and the reminders follow, and a book of one
// professional left exactly as it was.
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include "core/ColunasGrade.h"
#include "forms/Adm_Lembretes.h"
#include "forms/Aparencia.h"
#include "forms/CalendarioMensal.h"
#include "forms/CorBGR.h"
#include "forms/GradeDiaPintura.h"
#include "storage/ProfissionaisBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/TextoPdf.h"

#include <QAction>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

const QDate Quarta(2031, 3, 5);

// Bia and Caio join the first professional; Caio is off on Wednesday.
void TresProfissionais()
{
    TProfissionais lista;
    CarregarProfissionais(lista);
    TAlteracoes<TProfissional> alteracoes;
    for (const char *nome : {"Bia Ramos", "Caio Lima"}) {
        alteracoes.Marcar(lista, lista.size());
        TProfissional p = lista.first();
        p.ID = 0;
        p.Nome = QString::fromUtf8(nome);
        p.Cor = qint16(lista.size());
        lista.append(p);
    }
    lista[1].Expediente.Abertura = H(10);
    lista[1].Expediente.Fechamento = H(19);
    lista[1].Expediente.Pausa = false;
    lista[2].Folgas = {{Quarta, Quarta, QStringLiteral("Curso")}};
    GravarProfissionais(lista, alteracoes);
}

TVisitas DoDia()
{
    TVisitas visitas{VisitaDeTeste("Ana", Quarta, H(9), H(10)), VisitaDeTeste("Bruno", Quarta, H(9), H(10)),
                     VisitaDeTeste("Clara", Quarta, H(17), H(18))};
    visitas[1].IdProfissional = 2;
    visitas[2].IdProfissional = 2;
    return visitas;
}

// The colour of the grid at minute `minuto` of column `coluna`, a few pixels into its band.
QColor CorEm(QWidget *quadro, const TColunasGrade &colunas, const TGradeDia &grade, int coluna, int minuto)
{
    const QImage imagem = quadro->grab().toImage();
    return imagem.pixelColor(colunas.Esquerda(coluna) + 4, TColunasGrade::AlturaCabecalho + grade.Y(minuto) + 5);
}

// The text of the day's listing, saved as PDF from its preview.
QString TextoDaListagem(QWidget *janela)
{
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("listagem.pdf"));
    apresentador.Arquivos.enqueue(arquivo);
    TVigiaDeDialogo vigia(20000);
    AoAbrirDialogo<QPrintPreviewDialog>([](QPrintPreviewDialog *previa) {
        previa->findChild<QAction *>("actSalvarPdf")->trigger();
        previa->reject();
    });
    Filho<QAction>(janela, "actImpressao")->trigger();
    return PaginasPdf(arquivo).join(u'\f');
}

} // namespace

class tst_PrincipalProfissionais : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;

private slots:
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    // One professional: no filter, no header, no sideways scrolling.
    void umProfissionalComoAntes()
    {
        const auto janela = FJanela.Abrir(DoDia().first(1), Quarta, ExpedienteDeTeste());
        QVERIFY(!Filho<QComboBox>(janela.get(), "cboFiltroProfissional")->isVisible());
        auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
        QCOMPARE(quadro->minimumWidth(), 0);
        QVERIFY(!Filho<QScrollArea>(janela.get(), "sbxGrade")->horizontalScrollBar()->isVisible());
    }

    // Three columns: Ana's and Bia's 09:00 side by side, Bia's 17:00 after
    // the company's closing in her own hours, Caio's day off closed.
    void tresColunas_data()
    {
        QTest::addColumn<int>("aparencia");
        QTest::newRow("clara") << 0;
        QTest::newRow("escura") << 6; // "Noite"
    }
    void tresColunas()
    {
        QFETCH(int, aparencia);
        if (aparencia != 0)
            QVERIFY(AplicarAparencia(aparencia));
        const auto simples = qScopeGuard([] { AplicarEstiloSimples(); });
        const auto janela = FJanela.Abrir(DoDia(), Quarta, ExpedienteDeTeste(), TresProfissionais);
        janela->resize(1400, 760);
        auto *filtro = Filho<QComboBox>(janela.get(), "cboFiltroProfissional");
        QVERIFY(filtro->isVisible());
        QCOMPARE(filtro->count(), 4);
        auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
        auto *vista = Filho<QScrollArea>(janela.get(), "sbxGrade")->viewport();
        QTRY_COMPARE(quadro->width(), vista->width());

        TAgenda agenda([](TVisitas &, TAlteracoes<TVisita> &) {});
        TProfissionais lista;
        CarregarProfissionais(lista);
        agenda.DefinirDisponibilidade(ExpedienteDeTeste());
        agenda.DefinirProfissionais(lista);
        agenda.Carregar(DoDia());
        agenda.MostrarDia(Quarta);
        agenda.Atualizar();
        const TColunasGrade colunas(ColunasDaGrade(agenda, 0), quadro->width());
        QCOMPARE(colunas.size(), 3);
        const TGradeDia grade = GradeDasColunas(agenda, colunas.Profissionais());
        QCOMPARE(grade.Fim(), H(19));
        const QColor agendado = CorBGR(CoresGrade::Estado[Agendado]);
        QCOMPARE(CorEm(quadro, colunas, grade, 0, H(9, 30)), agendado);
        QCOMPARE(CorEm(quadro, colunas, grade, 1, H(9, 30)), agendado);
        QCOMPARE(CorEm(quadro, colunas, grade, 1, H(17, 30)), agendado);
        QCOMPARE(CorEm(quadro, colunas, grade, 2, H(9, 30)), CorBGR(CoresGrade::ForaExpediente));
        QCOMPARE(CorEm(quadro, colunas, grade, 0, H(11)), quadro->style()->standardPalette().color(QPalette::Base));
        Capturar(*janela, QStringLiteral("profissionais-grade-tres-") + QString::fromLatin1(QTest::currentDataTag()));

        // The filter leaves one column.
        filtro->setCurrentIndex(2);
        emit filtro->activated(2);
        const TColunasGrade so(ColunasDaGrade(agenda, lista[1].ID), quadro->width());
        QCOMPARE(so.size(), 1);
        QCOMPARE(CorEm(quadro, so, GradeDasColunas(agenda, so.Profissionais()), 0, H(17, 30)), agendado);
    }

    // The filter chosen above the grid: the month calendar's count of the
    // day, the day's listing in parts (one per professional, or the chosen
    // one's) and the reminders window's rows and title.
    void filtroSeguido_data()
    {
        QTest::addColumn<int>("escolha"); // the filter's entry
        QTest::addColumn<int>("contagem");
        QTest::addColumn<QString>("listagem");
        QTest::addColumn<QStringList>("lembretes");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("todos") << 0 << 3
                               << "PROFISSIONAL\n09:00 - 10:00 | Ana | (11) 5555-0000\nCorte | Agendado\n"
                                  "No estabelecimento\nBIA RAMOS\n09:00 - 10:00 | Bruno | (11) 5555-0000\n"
                                  "Corte | Agendado\nNo estabelecimento\n17:00 - 18:00 | Clara | (11) 5555-0000\n"
                                  "Corte | Agendado\nNo estabelecimento\nCAIO LIMA\nNenhum compromisso neste dia.\n"
                               << QStringList{"Ana", "Bruno", "Clara"} << "Lembretes por WhatsApp";
        QTest::newRow("Bia") << 2 << 2
                             << "BIA RAMOS\n09:00 - 10:00 | Bruno | (11) 5555-0000\nCorte | Agendado\n"
                                "No estabelecimento\n17:00 - 18:00 | Clara | (11) 5555-0000\nCorte | Agendado\n"
                                "No estabelecimento\n"
                             << QStringList{"Bruno", "Clara"} << "Lembretes por WhatsApp - Bia Ramos";
        QTest::newRow("Caio de folga") << 3 << 0 << "CAIO LIMA\nNenhum compromisso neste dia.\n" << QStringList{}
                                       << "Lembretes por WhatsApp - Caio Lima";
    }
    void filtroSeguido()
    {
        QFETCH(int, escolha);
        QFETCH(int, contagem);
        QFETCH(QString, listagem);
        QFETCH(QStringList, lembretes);
        QFETCH(QString, titulo);
        const auto janela = FJanela.Abrir(DoDia(), Quarta, ExpedienteDeTeste(), TresProfissionais);
        auto *filtro = Filho<QComboBox>(janela.get(), "cboFiltroProfissional");
        filtro->setCurrentIndex(escolha);
        emit filtro->activated(escolha);

        int celula = -1;
        for (const TResumoDia &c : Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario")->Resumo())
            if (c.Data == Quarta)
                celula = c.Quantidade;
        QCOMPARE(celula, contagem);

        const QString texto = TextoDaListagem(janela.get());
        const QString cabecalho = QStringLiteral("quarta-feira, 05 de março de 2031\n");
        QVERIFY2(texto.contains(cabecalho + listagem), qPrintable(texto));

        QStringList clientes;
        QString janelaTitulo;
        TVigiaDeDialogo vigia;
        AoAbrirDialogo<TfLembretes>([&](TfLembretes *janelaLembretes) {
            janelaLembretes->MostrarDia(Quarta);
            for (const int i : janelaLembretes->Linhas())
                clientes << DoDia()[i].Cliente;
            janelaTitulo = janelaLembretes->windowTitle();
            janelaLembretes->reject();
        });
        Filho<QAction>(janela.get(), "mnuLembretes")->trigger();
        QCOMPARE(clientes, lembretes);
        QCOMPARE(janelaTitulo, titulo);
    }

    // At the window's least width the columns keep theirs, and the grid scrolls sideways.
    void larguraMinima()
    {
        const auto janela = FJanela.Abrir(DoDia(), Quarta, ExpedienteDeTeste(), TresProfissionais);
        janela->resize(janela->minimumSize());
        auto *barra = Filho<QScrollArea>(janela.get(), "sbxGrade")->horizontalScrollBar();
        QTRY_VERIFY(barra->isVisible());
        QVERIFY(barra->maximum() > 0);
        QCOMPARE(Filho<QWidget>(janela.get(), "Quadro")->width(),
                 TGradeDia::EsquerdaFaixas + 3 * (TColunasGrade::LarguraMinima + TGradeDia::MargemDireita));
        Capturar(*janela, QStringLiteral("profissionais-grade-minima"));
    }
};

QTEST_MAIN(tst_PrincipalProfissionais)
#include "tst_PrincipalProfissionais.moc"
