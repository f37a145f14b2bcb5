// The waiting list over the store: an entry goes in and comes back whole,
// with its client and service as the registers name them, a note longer than
// its column is refused with nothing written, and damaged codes read within
// bounds.
#include "core/CamposTexto.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/ListaEsperaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>

namespace {

// Exactly as many characters as the column holds, none of them ASCII, so a limit counted in UTF-8
// bytes would refuse it.
const QString Limite = QString(CamposTexto::ObservacaoEspera.Caracteres - 1, u'é') + QStringLiteral("€");
// One character too many, though it adds two QChars, being a surrogate pair.
const QString Alem = Limite + QStringLiteral("𝄞");
// Fills the text with a lone high surrogate as placeholder, then swaps each for the full pair. The
// result has the permitted number of characters but twice as many QChars, so a check on size()
// would wrongly refuse it.
const QString LimiteForaDoPlano = QString(CamposTexto::ObservacaoEspera.Caracteres, QChar(0xD834))
                                      .replace(QChar(0xD834), QStringLiteral("𝄞"));

} // namespace

// Each test saves entries built by Nova and compares the whole list read back with what was saved.
// The client and service are picked once from the registers, while init empties the table before
// every test and data row, so the exact list comparisons hold.
class tst_ListaEsperaBanco : public QObject {
    Q_OBJECT

    BancoDeTeste FBanco;
    TCliente FCliente;
    TServico FServico;

    // The names and phone must match the registers, since a loaded entry is compared whole. ID
    // stays unset, which makes the first save an insertion.
    TEntradaEspera Nova(const QString &observacao) const
    {
        TEntradaEspera e;
        e.IDCliente = FCliente.ID;
        e.Cliente = FCliente.Nome;
        e.Telefone = FCliente.Telefone;
        e.IDServico = FServico.ID;
        e.Servico = FServico.Nome;
        e.Duracao = 45;
        e.Observacao = observacao;
        return e;
    }

private slots:
    void initTestCase()
    {
        FBanco.Abrir();
        TClientes clientes;
        CarregarClientes(clientes);
        TServicos servicos;
        CarregarServicos(servicos);
        // last() needs a non-empty list, so the registers are checked first.
        QVERIFY(!clientes.isEmpty() && !servicos.isEmpty());
        FCliente = clientes.last();
        FServico = servicos.last();
    }
    void init() { FBanco.ExecutarIsql(QStringLiteral("DELETE FROM MOD_LISTA_ESPERA;")); }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void gravarELer_data();
    void gravarELer();
    void alterarEExcluir();
    void valoresDanificados();
};

void tst_ListaEsperaBanco::gravarELer_data()
{
    QTest::addColumn<QString>("observacao");
    QTest::addColumn<TDiasSemana>("dias");
    QTest::addColumn<TPeriodoEspera>("periodo");
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");

    QTest::newRow("no limite, sem datas") << Limite << TodosOsDias << peManha << QDate() << QDate();
    // The union is converted back to TDiasSemana because a data row takes only the exact type its
    // column declares.
    QTest::newRow("fora do plano básico, de e até")
        << LimiteForaDoPlano << TDiasSemana(DiaNoConjunto(1) | DiaNoConjunto(7)) << peTarde << QDate(2027, 1, 4)
        << QDate(2027, 2, 26);
    QTest::newRow("vazia, só até") << QString() << DiaNoConjunto(3) << peQualquer << QDate() << QDate(2027, 2, 26);
}

void tst_ListaEsperaBanco::gravarELer()
{
    QFETCH(QString, observacao);
    QFETCH(TDiasSemana, dias);
    QFETCH(TPeriodoEspera, periodo);
    QFETCH(QDate, de);
    QFETCH(QDate, ate);

    TEntradaEspera e = Nova(observacao);
    e.Dias = dias;
    e.Periodo = periodo;
    e.De = de;
    e.Ate = ate;
    GravarEntradaEspera(e);
    // Saving fills in the key and creation time on the caller's own entry, which the comparison
    // below relies on.
    QVERIFY(e.ID != 0);
    QVERIFY(e.Criada.isValid());
    QCOMPARE(CarregarListaEspera(), TListaEspera{e});
}

void tst_ListaEsperaBanco::alterarEExcluir()
{
    TEntradaEspera primeira = Nova(QStringLiteral("Prefere com a Ana."));
    GravarEntradaEspera(primeira);
    TEntradaEspera segunda = Nova(QString());
    GravarEntradaEspera(segunda);

    // The copy carries the stored ID, so saving it updates that row instead of adding another.
    TEntradaEspera alterada = primeira;
    alterada.Observacao = Alem;
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, GravarEntradaEspera(alterada));
    QCOMPARE(CarregarListaEspera(), (TListaEspera{primeira, segunda}));

    alterada.Observacao = QStringLiteral("Só depois das 15h.");
    alterada.Duracao = 90;
    GravarEntradaEspera(alterada);
    QCOMPARE(CarregarListaEspera(), (TListaEspera{alterada, segunda}));

    ExcluirEntradaEspera(alterada.ID);
    QCOMPARE(CarregarListaEspera(), TListaEspera{segunda});
    ExcluirEntradaEspera(segunda.ID);
    // The entry still has its old ID but its row is gone: the save must throw, not bring it back.
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, GravarEntradaEspera(segunda));
}

void tst_ListaEsperaBanco::valoresDanificados()
{
    TEntradaEspera e = Nova(QString());
    GravarEntradaEspera(e);
    FBanco.ExecutarIsql(QStringLiteral("UPDATE MOD_LISTA_ESPERA SET PERIODO = -3, DIAS_SEMANA = 32767;"));
    const TListaEspera lida = CarregarListaEspera();
    QCOMPARE(lida.size(), 1);
    QCOMPARE(lida[0].Periodo, peQualquer);
    QCOMPARE(lida[0].Dias, TodosOsDias);
}

QTEST_GUILESS_MAIN(tst_ListaEsperaBanco)
#include "tst_ListaEsperaBanco.moc"
