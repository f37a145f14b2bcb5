// A client's consent to reminders in the store: every change leaves its line
// in the record of data processing within the same transaction, whichever
// routine makes it, and a failed save leaves neither.
#include "core/ConsentimentoContatos.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

// Consent can be stored in two ways, and most tests run through both. The values travel through
// the data tables as int and are cast back on arrival.
enum TRota { PeloCadastro, PelaRotina };

// Consent is left at its default, which the tests expect to be recorded as "Não perguntado" in the
// first change.
TCliente Cliente(const QString &nome)
{
    TCliente c;
    c.Nome = nome;
    c.Telefone = QStringLiteral("(11) 98765-4321");
    c.Ativo = true;
    return c;
}

// Reads the clients from the database again on each call, so comparisons see what was stored and
// not what a test still holds in memory. Ana is expected at index 0 and Bia at 1.
TClientes Guardados()
{
    TClientes clientes;
    CarregarClientes(clientes);
    return clientes;
}

// Client `indice` as read, with `novo` for consent and `telefone`, stored by
// the register's save or by the consent routine.
void Gravar(TRota rota, qsizetype indice, TConsentimento novo, const QString &telefone = {})
{
    // The clients are read anew for each save, so a second call in a row starts from the first
    // one's result and isn't taken for a conflict with another desk. The consent routine's path
    // ignores `telefone`.
    TClientes clientes = Guardados();
    if (rota == PelaRotina) {
        GravarConsentimento(clientes[indice], novo);
        return;
    }
    TAlteracoes<TCliente> alteracoes;
    // The client is marked while the list still holds it as read; the new values are set only
    // afterwards.
    alteracoes.Marcar(clientes, indice);
    clientes[indice].Consentimento = novo;
    if (!telefone.isEmpty())
        clientes[indice].Telefone = telefone;
    GravarClientes(clientes, alteracoes);
}

QString Linha(qint32 id, const QString &de, const QString &para)
{
    // All three values go in with one call, so a text already inserted isn't searched again for
    // placeholders.
    return QStringLiteral("Cliente %1: consentimento para lembretes alterado de %2 para %3.")
        .arg(QString::number(id), de, para);
}

QStringList Descricoes()
{
    QStringList descricoes;
    for (const TLinhaTratamento &l : CarregarRegistroTratamento()) {
        // An entry of another kind replaces the whole result with one odd text, so the caller's
        // comparison fails and shows the operation's number.
        if (l.Operacao != otConsentimento)
            return {QStringLiteral("operação %1").arg(l.Operacao)};
        descricoes << l.Descricao;
    }
    return descricoes;
}

} // namespace

class tst_ConsentimentoBanco : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // The saved model is brought back before every row as well as every test, so each begins with
    // Ana and Bia, neither of them asked, and an empty record.
    void init() { FBanco->RestaurarModelo(); }
    void cleanupTestCase();

    void mudancaRegistrada_data();
    void mudancaRegistrada();
    void clienteNovo();
    void falhaNaoRegistra_data();
    void falhaNaoRegistra();
    void codigoDanificado();

private:
    std::unique_ptr<BancoDeTeste> FBanco;
    // The ID that the database gave Ana, needed to build the expected lines of the record.
    qint32 FAna = 0;
};

void tst_ConsentimentoBanco::initTestCase()
{
    FBanco = std::make_unique<BancoDeTeste>();
    // The clients that come with the test database are removed, so that Ana and Bia are the only
    // ones and their positions are known.
    FBanco->ExecutarIsql(QStringLiteral("DELETE FROM CAD_CLIENTES;"));
    FBanco->Abrir();
    TClientes clientes{Cliente(QStringLiteral("Ana")), Cliente(QStringLiteral("Bia"))};
    GravarClientes(clientes);
    // Saving writes the new IDs back into the list, so the ID can be read only after
    // GravarClientes.
    FAna = clientes[0].ID;
    QVERIFY(CarregarRegistroTratamento().isEmpty());
    // The model is kept last, once the clients are stored and the record is known to be empty,
    // because every test goes back to this state.
    FBanco->GuardarModelo();
}

void tst_ConsentimentoBanco::cleanupTestCase()
{
    FBanco.reset();
    FbBiblioteca::EncerrarTodas();
}

void tst_ConsentimentoBanco::mudancaRegistrada_data()
{
    QTest::addColumn<int>("rota");
    QTest::addColumn<QString>("telefone"); // another change in the same save
    QTest::addColumn<int>("primeira");
    QTest::addColumn<int>("segunda");
    QTest::addColumn<QStringList>("textos"); // from, to, of each line

    QTest::newRow("cadastro: recusa, depois aceita") << int(PeloCadastro) << "" << int(csRecusa) << int(csAceita)
                                                     << QStringList{"Não perguntado", "Recusa", "Recusa", "Aceita"};
    // The second save changes the telephone but repeats the same consent, so it must add no line:
    // two saves, one line.
    QTest::newRow("cadastro: só o telefone muda depois") << int(PeloCadastro) << "(11) 90000-0000" << int(csAceita)
                                                         << int(csAceita) << QStringList{"Não perguntado", "Aceita"};
    QTest::newRow("rotina: aceita, depois recusa") << int(PelaRotina) << "" << int(csAceita) << int(csRecusa)
                                                   << QStringList{"Não perguntado", "Aceita", "Aceita", "Recusa"};
    // Giving the same answer again is no change, so only the first call is recorded.
    QTest::newRow("rotina: a mesma resposta de novo")
        << int(PelaRotina) << "" << int(csRecusa) << int(csRecusa) << QStringList{"Não perguntado", "Recusa"};
}

void tst_ConsentimentoBanco::mudancaRegistrada()
{
    QFETCH(int, rota);
    QFETCH(QString, telefone);
    QFETCH(int, primeira);
    QFETCH(int, segunda);
    QFETCH(QStringList, textos);

    Gravar(TRota(rota), 0, TConsentimento(primeira));
    Gravar(TRota(rota), 0, TConsentimento(segunda), telefone);

    const TClientes guardados = Guardados();
    QCOMPARE(guardados[0].Consentimento, TConsentimento(segunda));
    // Bia was never changed, so this catches a save that reaches more clients than the one marked.
    QCOMPARE(guardados[1].Consentimento, csNaoPerguntado);
    if (!telefone.isEmpty())
        QCOMPARE(guardados[0].Telefone, telefone);
    QStringList esperadas;
    // The texts are taken in pairs: four of them give i = 0 and i = 2, hence two lines, and two of
    // them give a single line.
    for (qsizetype i = 0; i + 1 < textos.size(); i += 2)
        esperadas << Linha(FAna, textos[i], textos[i + 1]);
    QCOMPARE(Descricoes(), esperadas);
    // The store says who and when; on the embedded file the user is SYSDBA.
    for (const TLinhaTratamento &l : CarregarRegistroTratamento()) {
        QCOMPARE(l.Usuario, QStringLiteral("SYSDBA"));
        QVERIFY(l.Momento.isValid());
    }
}

// A new client saved with an answer is a change from "not asked"; one saved
// as not asked leaves no line.
void tst_ConsentimentoBanco::clienteNovo()
{
    TClientes clientes = Guardados();
    TAlteracoes<TCliente> alteracoes;
    for (const auto &[nome, consentimento] :
         {std::pair{QStringLiteral("Caio"), csAceita}, std::pair{QStringLiteral("Davi"), csNaoPerguntado}}) {
        // The mark is set before the append, on the position the new client is about to take: 2
        // for Caio and 3 for Davi, after the two clients already stored.
        alteracoes.Marcar(clientes, clientes.size());
        clientes.append(Cliente(nome));
        clientes.last().Consentimento = consentimento;
    }
    GravarClientes(clientes, alteracoes);
    // The ID comes from the same list, where the save has filled it in. Davi was saved in the same
    // call and must not appear.
    QCOMPARE(Descricoes(),
             QStringList{Linha(clientes[2].ID, QStringLiteral("Não perguntado"), QStringLiteral("Aceita"))});
}

void tst_ConsentimentoBanco::falhaNaoRegistra_data()
{
    QTest::addColumn<int>("rota");
    QTest::addColumn<QString>("tabela"); // refuses the write; empty: another desk changed the client first

    // Two routes with three failures each make six rows.
    for (const auto &[rota, nome] : {std::pair{PeloCadastro, "cadastro"}, std::pair{PelaRotina, "rotina"}}) {
        QTest::addRow("%s: outra mesa alterou o cliente", nome) << int(rota) << "";
        QTest::addRow("%s: gravação do cliente recusada", nome) << int(rota) << "CAD_CLIENTES";
        QTest::addRow("%s: linha do registro recusada", nome) << int(rota) << "SIST_REGISTRO_TRATAMENTO";
    }
}

void tst_ConsentimentoBanco::falhaNaoRegistra()
{
    QFETCH(int, rota);
    QFETCH(QString, tabela);

    // Read before the other desk saves, so in the rows without a table this list is out of date by
    // the time it is stored.
    TClientes lidos = Guardados();
    if (tabela.isEmpty()) {
        TClientes outraMesa = Guardados();
        TAlteracoes<TCliente> alteracoes;
        alteracoes.Marcar(outraMesa, 0);
        outraMesa[0].Telefone = QStringLiteral("(11) 90000-0000");
        GravarClientes(outraMesa, alteracoes);
    } else {
        // The condition 1 = 1 is true for every row, so each write to the table is refused.
        FBanco->RecusarGravacao(tabela, QStringLiteral("1 = 1"));
    }
    // Taken after the other desk's save and before the attempt that must fail, so the other desk's
    // new telephone belongs to the expected state.
    const TClientes antes = Guardados();

    QString erro;
    try {
        if (rota == PelaRotina) {
            GravarConsentimento(lidos[0], csRecusa);
        } else {
            TAlteracoes<TCliente> alteracoes;
            alteracoes.Marcar(lidos, 0);
            lidos[0].Consentimento = csRecusa;
            GravarClientes(lidos, alteracoes);
        }
    } catch (const ErroAgenda &e) {
        erro = e.Mensagem();
    }
    // Without this check, a save that wrongly succeeded would be noticed only through later and
    // less clear failures.
    QVERIFY(!erro.isEmpty());
    if (tabela.isEmpty())
        QVERIFY2(erro.contains(QStringLiteral("alterado em outro computador")), qPrintable(erro));
    else
        QVERIFY2(erro.contains(BancoDeTeste::Recusa), qPrintable(erro));
    // When the record's table refuses its line, the client must be unchanged too; this is what
    // shows that both writes stand or fall together.
    QCOMPARE(Guardados(), antes);
    QCOMPARE(Descricoes(), QStringList());
}

// A code outside the three answers (a damaged row, a newer program) reads as
// it is, stops every reminder, and a save of the client's other fields keeps it.
void tst_ConsentimentoBanco::codigoDanificado()
{
    // Written directly with SQL, because 9 is not one of the named answers; the change also
    // bypasses the routines that keep the record.
    FBanco->ExecutarIsql(QStringLiteral("UPDATE CAD_CLIENTES SET CONSENTIMENTO_LEMBRETE = 9 WHERE NOME = 'Ana';"));
    const TClientes lidos = Guardados();
    QCOMPARE(qint16(lidos[0].Consentimento), qint16(9));
    TVisita visita = VisitaDeTeste(QStringLiteral("Ana"), QDate(2026, 12, 7), H(9), H(10));
    // The visit carries Ana's name and her stored telephone, so the reminder is refused because of
    // her consent and not because she wasn't found.
    visita.Telefone = lidos[0].Telefone;
    QVERIFY(!PodeEnviarLembrete(TConsentimentoContatos(lidos), visita));

    // The code 9 is saved again just as it was read, with a new telephone. As the consent is the
    // same before and after, no line may appear in the record.
    Gravar(PeloCadastro, 0, lidos[0].Consentimento, QStringLiteral("(11) 90000-0000"));
    QCOMPARE(qint16(Guardados()[0].Consentimento), qint16(9));
    QCOMPARE(Descricoes(), QStringList());
}

QTEST_GUILESS_MAIN(tst_ConsentimentoBanco)
#include "tst_ConsentimentoBanco.moc"
