// The client's data as a PDF, read back as text: each appointment says who
// served it in a book of several professionals, and nothing more in a book
// of one.
#include "forms/Rel_DadosCliente.h"

#include "tests/apoio/TextoPdf.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTemporaryDir>
#include <QTest>

class tst_Rel_DadosCliente : public QObject {
    Q_OBJECT

private slots:
    void profissional_data()
    {
        QTest::addColumn<bool>("segundoAtivo");
        QTest::addColumn<bool>("nomeado");
        QTest::newRow("um ativo: como antes") << false << false;
        QTest::newRow("dois ativos") << true << true;
    }
    void profissional()
    {
        QFETCH(bool, segundoAtivo);
        QFETCH(bool, nomeado);
        TDadosDoCliente dados;
        dados.Cliente.ID = 5;
        dados.Cliente.Nome = QStringLiteral("Joana Prado");
        TVisita v = VisitaDeTeste(QStringLiteral("Joana Prado"), QDate(2026, 11, 3), H(9), H(10), Concluido);
        v.IdProfissional = 2;
        dados.Atendimentos << v;
        TProfissional primeiro;
        primeiro.ID = 1;
        primeiro.Nome = QStringLiteral("Salão");
        primeiro.Ativo = true;
        TProfissional bia = primeiro;
        bia.ID = 2;
        bia.Nome = QStringLiteral("Bia Ramos");
        bia.Ativo = segundoAtivo;
        dados.Profissionais = {primeiro, bia};

        TfRelDadosCliente relatorio;
        relatorio.Carregar(dados);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("dados.pdf"));
        relatorio.SalvarPdf(arquivo);
        const QString texto = PaginasPdf(arquivo).join(u'\n');
        QVERIFY2(texto.contains(QStringLiteral("Local: No estabelecimento")), qPrintable(texto));
        QCOMPARE(texto.contains(QStringLiteral("Profissional: Bia Ramos")), nomeado);
        QVERIFY(!texto.contains(QStringLiteral("Profissional:")) || nomeado);
    }
};

QTEST_MAIN(tst_Rel_DadosCliente)
#include "tst_Rel_DadosCliente.moc"
