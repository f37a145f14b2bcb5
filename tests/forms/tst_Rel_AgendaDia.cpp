#include "forms/Rel_AgendaDia.h"

#include "core/Confirmacao.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "tests/apoio/TextoPdf.h"

#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The header test expects this date spelled out as sábado, 05 de dezembro de 2026.
const QDate Sabado(2026, 12, 5);

// One row of the day list: Horário, Cliente, Telefone, Serviço, Local / endereço, Situação.
QList<QStandardItem *> Linha(const QStringList &celulas)
{
    // The items have no owner until appendRow hands them to a model, so the result should go
    // straight into one.
    QList<QStandardItem *> itens;
    for (const QString &celula : celulas)
        itens << new QStandardItem(celula);
    return itens;
}

// `quantidade` appointments of 10 minutes from 08:00, client "Cliente n".
void Preencher(QStandardItemModel &lista, int quantidade)
{
    for (int i = 0; i < quantidade; ++i) {
        // Row i starts i * 600 seconds after 08:00: row 17 at 10:50 and row 39 at 14:30, the times
        // pdf() looks for.
        const QTime inicio = QTime(8, 0).addSecs(i * 600);
        lista.appendRow(Linha({inicio.toString(u"HH:mm") + " - " + inicio.addSecs(600).toString(u"HH:mm"),
                               QStringLiteral("Cliente %1").arg(i + 1), "(11) 5555-0000", "Corte",
                               "No estabelecimento", "Agendado"}));
    }
}

// Band names of one page, in order.
QStringList BandasDaPagina(const TDiagramaRelatorio &diagrama, int pagina)
{
    // Each entry points to a band of the report itself, so the report has to be alive while its
    // layout is read.
    QStringList nomes;
    for (const TBandaDiagramada &b : diagrama.Bandas)
        if (b.Pagina == pagina)
            nomes << b.Banda->Nome;
    return nomes;
}

// Gives the first match on the page, or null when the band was not placed. The pointer leads into
// diagrama.Bandas, so the layout must outlive it. Pages count from 1.
const TBandaDiagramada *Banda(const TDiagramaRelatorio &diagrama, const QString &nome, int pagina = 1)
{
    for (const TBandaDiagramada &b : diagrama.Bandas)
        if (b.Pagina == pagina && b.Banda->Nome == nome)
            return &b;
    return nullptr;
}

} // namespace

class tst_Rel_AgendaDia : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function and each data row, so a fixed
    // clock does not leak from one to the next.
    void init() { Relogio::Fixar(QDateTime(QDate(2026, 12, 15), QTime(9, 30))); }
    void cleanup() { Relogio::Liberar(); }

    void empresa_data();
    void empresa();
    void linhas_data();
    void linhas();
    void cabecalhoERodape();
    void muitosAtendimentosEmTresPaginas();
    void textoLongoCresceABanda();
    void pdf();
    void gerarDeNovoRecomecaDoPrimeiro();
    void pdfEmPastaInexistente();
};

void tst_Rel_AgendaDia::empresa_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("contato");
    QTest::addColumn<int>("altura"); // 0: no company band
    QTest::addColumn<bool>("nomeVisivel");
    QTest::addColumn<QString>("linha"); // empty: no contact line
    QTest::addColumn<int>("topoLinha");

    // One line of text makes the band 25 high and two make it 44. The contact line sits at 24
    // below a name, and moves up to 5 when there is none.
    QTest::newRow("nome, endereço e contato") << "Salão Bela" << "Rua A, 10" << "(11) 5555-1234" << 44 << true
                                              << "Rua A, 10 · (11) 5555-1234" << 24;
    QTest::newRow("só o nome") << "Salão Bela" << "" << "" << 25 << true << "" << 24;
    QTest::newRow("só o contato") << "" << "" << "(11) 5555-1234" << 25 << false << "(11) 5555-1234" << 5;
    QTest::newRow("endereço sem nome") << "" << "Rua A, 10" << "" << 25 << false << "Rua A, 10" << 5;
    QTest::newRow("nome e contato") << "Salão Bela" << "" << "(11) 5555-1234" << 44 << true << "(11) 5555-1234"
                                    << 24;
    // With no height the test ends early, so the remaining columns of this row are not compared.
    QTest::newRow("nada") << "" << "" << "" << 0 << false << "" << 5;
}

void tst_Rel_AgendaDia::empresa()
{
    QFETCH(QString, nome);
    QFETCH(QString, endereco);
    QFETCH(QString, contato);
    QFETCH(int, altura);
    QFETCH(bool, nomeVisivel);
    QFETCH(QString, linha);
    QFETCH(int, topoLinha);

    TfRelAgendaDia relatorio;
    // An empty list is enough, since only the company band and the header's position are examined.
    QStandardItemModel vazia;
    relatorio.Carregar(Sabado, vazia);
    relatorio.ConfigurarEmpresa(nome, endereco, contato);
    const TDiagramaRelatorio diagrama = relatorio.Diagramar();

    const TBandaDiagramada *bandaEmpresa = Banda(diagrama, "bandaEmpresa");
    const TBandaDiagramada *cabecalho = Banda(diagrama, "bandaCabecalho");
    QVERIFY(cabecalho);
    // Without company data the band is left out altogether and the header moves up to the top of
    // the page.
    if (altura == 0) {
        QVERIFY(!bandaEmpresa);
        QCOMPARE(cabecalho->Retangulo.top(), 0);
        return;
    }
    QVERIFY(bandaEmpresa);
    // The width is taken from the band itself, so only the origin and the height are really
    // checked.
    QCOMPARE(bandaEmpresa->Retangulo, QRectF(0, 0, bandaEmpresa->Retangulo.width(), altura));
    // The header starts exactly where the company band ends, at 25 or 44.
    QCOMPARE(cabecalho->Retangulo.top(), altura);
    QCOMPARE(relatorio.lblEmpresa.Visivel, nomeVisivel);
    QCOMPARE(relatorio.lblEmpresa.Texto, nome);
    QCOMPARE(relatorio.lblContatoEmpresa.Visivel, !linha.isEmpty());
    QCOMPARE(relatorio.lblContatoEmpresa.Texto, linha);
    QCOMPARE(relatorio.lblContatoEmpresa.Retangulo.top(), topoLinha);
}

void tst_Rel_AgendaDia::linhas_data()
{
    QTest::addColumn<QStringList>("celulas");
    QTest::addColumn<int>("confirmacao"); // the code under the confirmation's column; -1: no such column
    QTest::addColumn<QString>("texto");

    QTest::newRow("com telefone")
        << QStringList{"08:00 - 08:45", "Ana Souza", "(11) 5555-0000", "Corte", "No estabelecimento", "Agendado"} << -1
        << "08:00 - 08:45  |  Ana Souza  |  (11) 5555-0000\r\nCorte  |  Agendado\r\nNo estabelecimento";
    QTest::newRow("sem telefone: sem separador no fim")
        << QStringList{"14:00 - 15:30", "João Conceição", "", "Escova", "Rua das Acácias, 45", "Cancelado"} << -1
        << "14:00 - 15:30  |  João Conceição\r\nEscova  |  Cancelado\r\nRua das Acácias, 45";
    const QStringList bia{"09:00 - 09:45", "Bia", "", "Corte", "No estabelecimento", "Agendado"};
    // The answer next to the state says it is the confirmation's.
    QTest::newRow("confirmado") << bia << int(cfConfirmado)
                                << "09:00 - 09:45  |  Bia\r\nCorte  |  Agendado  |  Confirmação: confirmada\r\n"
                                   "No estabelecimento";
    QTest::newRow("recusado") << bia << int(cfRecusado)
                              << "09:00 - 09:45  |  Bia\r\nCorte  |  Agendado  |  Confirmação: recusada\r\n"
                                 "No estabelecimento";
    QTest::newRow("lembrete enviado")
        << bia << int(cfLembreteEnviado)
        << "09:00 - 09:45  |  Bia\r\nCorte  |  Agendado  |  Confirmação: lembrete enviado\r\nNo estabelecimento";
    QTest::newRow("código desconhecido")
        << bia << 9 << "09:00 - 09:45  |  Bia\r\nCorte  |  Agendado  |  Confirmação: desconhecida\r\nNo estabelecimento";
    QTest::newRow("não perguntado: nada a mais")
        << QStringList{"09:00 - 09:45", "Bia", "", "Corte", "No estabelecimento", "Não compareceu"}
        << int(cfNaoPerguntado) << "09:00 - 09:45  |  Bia\r\nCorte  |  Não compareceu\r\nNo estabelecimento";
}

void tst_Rel_AgendaDia::linhas()
{
    QFETCH(QStringList, celulas);
    QFETCH(int, confirmacao);
    QFETCH(QString, texto);

    QStandardItemModel lista;
    QList<QStandardItem *> linha = Linha(celulas);
    if (confirmacao >= 0) {
        // As the day list gives it: the text of the grid's column and the code.
        linha << new QStandardItem(TextoDaConfirmacao(TConfirmacao(confirmacao)));
        linha.last()->setData(confirmacao, TfRelAgendaDia::DadoConfirmacao);
    }
    lista.appendRow(linha);
    TfRelAgendaDia relatorio;
    relatorio.Carregar(Sabado, lista);
    QCOMPARE(relatorio.Linhas(), QStringList{texto});
}

void tst_Rel_AgendaDia::cabecalhoERodape()
{
    QStandardItemModel vazia;
    TfRelAgendaDia relatorio;
    relatorio.Carregar(Sabado, vazia);

    QCOMPARE(relatorio.Titulo(), "Agenda do dia - 05/12/2026");
    QCOMPARE(relatorio.lblData.Texto, "sábado, 05 de dezembro de 2026");
    QCOMPARE(relatorio.lblEmissao.Texto, "Emitido em 15/12/2026 09:30");
    // An empty day still yields one row, carrying this message, so the page has a detail band
    // between header and footer.
    QCOMPARE(relatorio.Linhas(), QStringList{"Nenhum compromisso neste dia."});

    const TDiagramaRelatorio diagrama = relatorio.Diagramar();
    QCOMPARE(diagrama.Paginas, 1);
    QCOMPARE(BandasDaPagina(diagrama, 1), (QStringList{"bandaCabecalho", "bandaAtendimento", "bandaRodape"}));
    QCOMPARE(Banda(diagrama, "bandaAtendimento")->Linhas, QStringList{"Nenhum compromisso neste dia."});
}

void tst_Rel_AgendaDia::muitosAtendimentosEmTresPaginas()
{
    QStandardItemModel lista;
    // 40 rows do not fit on two pages, so breaks after full pages and a last page are both
    // covered.
    Preencher(lista, 40);
    TfRelAgendaDia relatorio;
    relatorio.Carregar(Sabado, lista);
    relatorio.ConfigurarEmpresa("Salão Bela", "Rua A, 10", "(11) 5555-1234");
    const TDiagramaRelatorio diagrama = relatorio.Diagramar();

    QCOMPARE(diagrama.Paginas, 3);
    int atendimentos = 0;
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const QStringList bandas = BandasDaPagina(diagrama, pagina);
        QCOMPARE(bandas.mid(0, 2), (QStringList{"bandaEmpresa", "bandaCabecalho"}));
        QCOMPARE(bandas.constLast(), "bandaRodape");
        // Each page repeats company band, header and footer; whatever remains beyond those three
        // must be detail.
        QCOMPARE(bandas.count("bandaAtendimento"), bandas.size() - 3);
        atendimentos += bandas.size() - 3;
        // Each detail band whole above the footer, with no room left for the next one on a full page.
        const QRectF rodape = Banda(diagrama, "bandaRodape", pagina)->Retangulo;
        // Holds the bottom of the last detail band seen, so comparing the next top with it proves
        // that the bands do not overlap.
        qreal fundo = 0;
        for (const TBandaDiagramada &b : diagrama.Bandas)
            if (b.Pagina == pagina && b.Banda == &relatorio.bandaAtendimento) {
                QCOMPARE(b.Linhas.size(), 3);
                QVERIFY(b.Retangulo.height() >= 55);
                QVERIFY(b.Retangulo.top() >= fundo);
                fundo = b.Retangulo.bottom();
            }
        QVERIFY(fundo <= rodape.top());
        // The last page may end early, so the check that no further band of 55 would fit applies
        // to the first two.
        if (pagina < 3)
            QVERIFY(fundo + 55 > rodape.top());
    }
    // The sum over the pages shows that no appointment was dropped or repeated at a break.
    QCOMPARE(atendimentos, 40);
    // The footer keeps its place near the bottom of the sheet even when the last page is not full.
    QVERIFY(Banda(diagrama, "bandaRodape", 3)->Retangulo.bottom() > 1000);
}

void tst_Rel_AgendaDia::textoLongoCresceABanda()
{
    QStandardItemModel lista;
    Preencher(lista, 2);
    // Column 4 is the address. Tripling it forces several wraps in the second row, while the first
    // stays at its normal height for comparison.
    lista.setItem(1, 4, new QStandardItem(QStringLiteral("Avenida Brigadeiro Faria Lima, 1000, bloco B, "
                                                         "apartamento 1203, Jardim Paulistano, São Paulo; ")
                                              .repeated(3)));
    TfRelAgendaDia relatorio;
    relatorio.Carregar(Sabado, lista);
    const TDiagramaRelatorio diagrama = relatorio.Diagramar();

    QList<const TBandaDiagramada *> detalhes;
    for (const TBandaDiagramada &b : diagrama.Bandas)
        if (b.Banda == &relatorio.bandaAtendimento)
            detalhes << &b;
    QCOMPARE(detalhes.size(), 2);
    // A band normally has three lines, so anything beyond that comes from the wrapped address.
    const int extras = detalhes[1]->Linhas.size() - 3;
    QVERIFY2(extras >= 2, qPrintable(detalhes[1]->Linhas.join(u'|')));
    // Dividing the growth by the extra lines gives the height of one: 30 more for 2 extra lines
    // would be 15, inside the accepted range of 13 to 17.
    const qreal entrelinha = (detalhes[1]->Retangulo.height() - detalhes[0]->Retangulo.height()) / extras;
    QVERIFY2(entrelinha > 13 && entrelinha < 17, qPrintable(QString::number(entrelinha)));
    QCOMPARE(detalhes[1]->Retangulo.top(), detalhes[0]->Retangulo.bottom());
    // Wrapped at word boundaries, nothing lost.
    QCOMPARE(detalhes[1]->Linhas.mid(2).join(u' ').simplified(),
             lista.item(1, 4)->text().simplified());
}

void tst_Rel_AgendaDia::pdf()
{
    QStandardItemModel lista;
    Preencher(lista, 40);
    // Row 17 is the eighteenth appointment, at 10:50, which lands on the second page. Its accented
    // texts must come back intact from the PDF, and its empty phone must leave no separator.
    lista.setItem(17, 1, new QStandardItem(QStringLiteral("João Conceição")));
    lista.setItem(17, 2, new QStandardItem());
    lista.setItem(17, 3, new QStandardItem(QStringLiteral("Hidratação")));
    lista.setItem(17, 4, new QStandardItem(QStringLiteral("Rua das Acácias, 45 - Araçá")));
    lista.setItem(17, 5, new QStandardItem(QStringLiteral("Concluído")));
    TfRelAgendaDia relatorio;
    relatorio.Carregar(Sabado, lista);
    relatorio.ConfigurarEmpresa("Salão Bela", "Rua A, 10", "(11) 5555-1234");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("agenda.pdf");
    relatorio.SalvarPdf(arquivo);

    const QStringList paginas = PaginasPdf(arquivo);
    QCOMPARE(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString &pagina = paginas[i];
        QVERIFY2(pagina.startsWith("Salão Bela\nRua A, 10 · (11) 5555-1234\nAgenda do dia\n"
                                   "sábado, 05 de dezembro de 2026\n"),
                 qPrintable(pagina));
        // Each footer states the total, so page 1 must already say 3.
        QVERIFY2(pagina.endsWith(QStringLiteral("www.varek.com.br Página %1 de 3 Emitido em 15/12/2026 09:30")
                                     .arg(i + 1)),
                 qPrintable(pagina));
    }
    // The text read back has single spaces around the bars, where Linhas() has two.
    QVERIFY2(paginas[0].contains("08:00 - 08:10 | Cliente 1 | (11) 5555-0000\nCorte | Agendado\nNo estabelecimento"),
             qPrintable(paginas[0]));
    QVERIFY2(paginas[1].contains("10:50 - 11:00 | João Conceição\nHidratação | Concluído\n"
                                 "Rua das Acácias, 45 - Araçá"),
             qPrintable(paginas[1]));
    QVERIFY(paginas[2].contains("14:30 - 14:40 | Cliente 40"));
}

void tst_Rel_AgendaDia::gerarDeNovoRecomecaDoPrimeiro()
{
    QStandardItemModel lista;
    Preencher(lista, 25);
    TfRelAgendaDia relatorio;
    relatorio.Carregar(Sabado, lista);
    QTemporaryDir pasta;
    // The same report object is written twice without loading again, so the second run must start
    // from the first row and not from where the first one stopped.
    relatorio.SalvarPdf(pasta.filePath("previa.pdf"));
    relatorio.SalvarPdf(pasta.filePath("impressao.pdf"));

    const QStringList previa = PaginasPdf(pasta.filePath("previa.pdf"));
    QCOMPARE(previa.size(), 2);
    // The bar after the number keeps Cliente 10 from passing for Cliente 1.
    QVERIFY(previa[0].contains("Cliente 1 |"));
    QVERIFY(previa[1].contains("Cliente 25 |"));
    QCOMPARE(PaginasPdf(pasta.filePath("impressao.pdf")), previa);
}

void tst_Rel_AgendaDia::pdfEmPastaInexistente()
{
    QStandardItemModel vazia;
    TfRelAgendaDia relatorio;
    relatorio.Carregar(Sabado, vazia);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("nao/existe/agenda.pdf");
    try {
        relatorio.SalvarPdf(arquivo);
        // Reached only when SalvarPdf returns without throwing, which would mean a lost file
        // reported as saved.
        QFAIL("o PDF foi dado como salvo");
    } catch (const ErroAgenda &erro) {
        // The message must name the full path, so the user can see which folder is missing.
        QCOMPARE(erro.Mensagem(), "Não foi possível gravar o relatório em " + arquivo + ": arquivo ou pasta inexistente.");
    }
    QVERIFY(!QFile::exists(arquivo));
}

QTEST_MAIN(tst_Rel_AgendaDia)
#include "tst_Rel_AgendaDia.moc"
