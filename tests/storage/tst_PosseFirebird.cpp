// Every object the database wrapper gets from the engine is let go on every
// path: each step of a statement's, a cursor's, a transaction's and an
// attachment's life is made to fail in turn, and the engine's own monitoring
// tables then show nothing of the attachment left open. The sanitizer pass
// runs the same failures for memory errors and, by hand, for leaks.
#include "core/ErroAgenda.h"
#include "storage/UsoConexao.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "storage/firebird/FbFalhaForcada.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>
#include <functional>
#include <optional>

// AddressSanitizer keeps freed memory resident for a while, in quarantine.
#if defined(__SANITIZE_ADDRESS__)
#define COM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COM_ASAN 1
#endif
#endif

namespace {

using TVida = std::function<void(TConexao &)>;

const QString FalhaForcada = QStringLiteral("falha forçada pelo teste");

// What the engine holds for one attachment: its statements (a cursor opened
// straight from the attachment is one of them) and its transactions.
struct TAberto {
    qint64 comandos = 0, transacoes = 0;
    bool operator==(const TAberto &) const = default;
};

QByteArray Descrito(const TAberto &a)
{
    return QStringLiteral("%1 comandos, %2 transações").arg(a.comandos).arg(a.transacoes).toUtf8();
}

char *toString(const TAberto &a)
{
    return qstrdup(Descrito(a).constData());
}

qint64 Anexo(TConexao &conexao)
{
    TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    c.Proxima();
    return c.Inteiro(0);
}

// Seen from another attachment, so that looking adds nothing to what is counted.
TAberto Aberto(qint64 anexo)
{
    return {BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = %1")
                                     .arg(anexo)),
            BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = %1")
                                     .arg(anexo))};
}

qint64 Anexos()
{
    return BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
}

// Rows of a letter no table uses; every life that writes them rolls back.
const QString Inserir = QStringLiteral("INSERT INTO SIST_VERSAO_LINHA (TABELA, ID, VERSAO, CRIADO_POR) "
                                       "VALUES ('Z', ?, ?, ?) RETURNING VERSAO");

} // namespace

class tst_PosseFirebird : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FBanco.Abrir(); }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }
    void cadaPassoQueFalhaLargaOQueObteve_data();
    void cadaPassoQueFalhaLargaOQueObteve();
    void desconectarSempreDesanexa_data();
    void desconectarSempreDesanexa();
    void segundaTransacaoRecusada();
    void fecharQueFalhaLargaOCursor_data();
    void fecharQueFalhaLargaOCursor();

private:
    BancoDeTeste FBanco;
};

void tst_PosseFirebird::cadaPassoQueFalhaLargaOQueObteve_data()
{
    QTest::addColumn<TVida>("vida");
    QTest::newRow("comando com parâmetros e retorno, executado duas vezes") << TVida([](TConexao &c) {
        TTransacaoEscopo transacao(c);
        TComando comando = c.Preparar(Inserir);
        comando.Inteiro(0, 1);
        comando.Inteiro(1, 7);
        comando.Texto(2, QStringLiteral("curto"));
        comando.Executar();
        QCOMPARE(comando.Retorno().Inteiro("VERSAO"), qint64(7));
        // A longer text and a NULL: the message is laid out again.
        comando.Inteiro(0, 2);
        comando.Inteiro(1, 8);
        comando.Texto(2, QString(40, u'ç'));
        comando.Executar();
        comando.Inteiro(0, 3);
        comando.Inteiro(1, 9);
        comando.Nulo(2);
        comando.Executar();
    });
    QTest::newRow("comando numa transação automática") << TVida([](TConexao &c) {
        TComando comando = c.Preparar(QStringLiteral("UPDATE SIST_VERSAO_LINHA SET VERSAO = VERSAO WHERE ID = ?"));
        comando.Inteiro(0, 1);
        comando.Executar();
    });
    QTest::newRow("cursor de um comando, lido até o fim e fechado") << TVida([](TConexao &c) {
        TComando comando = c.Preparar(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                                     "RDB$RELATION_ID < ? ORDER BY RDB$RELATION_ID"));
        comando.Inteiro(0, 3);
        TConsulta consulta = comando.Abrir();
        int linhas = 0;
        while (consulta.Proxima())
            ++linhas;
        QCOMPARE(linhas, 3);
        consulta.Fechar();
        QVERIFY(!consulta.Proxima());
    });
    QTest::newRow("cursor de um comando largado aberto") << TVida([](TConexao &c) {
        TComando comando = c.Preparar(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS"));
        TConsulta consulta = comando.Abrir();
        QVERIFY(consulta.Proxima());
    });
    QTest::newRow("cursor da conexão, fechado no meio") << TVida([](TConexao &c) {
        TConsulta consulta = c.AbrirConsulta(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS"));
        QVERIFY(consulta.Proxima());
        QVERIFY(consulta.Proxima());
        consulta.Fechar();
    });
    QTest::newRow("gravação confirmada e desfeita") << TVida([](TConexao &c) {
        {
            TTransacaoEscopo transacao(c, true);
            c.Executar(QStringLiteral("UPDATE SIST_VERSAO_LINHA SET VERSAO = VERSAO WHERE ID = 2"));
            transacao.Confirmar();
        }
        TTransacaoEscopo transacao(c, true);
        c.Executar(QStringLiteral("DELETE FROM SIST_VERSAO_LINHA WHERE TABELA = 'Z'"));
    });
}

// The life runs once whole, to count its steps; then once for each step,
// that step failing. Whether the failure reaches the caller (a prepare, an
// execution, a commit) or is only logged (freeing a statement, the rollback
// of a scope left by a throw), the attachment is left holding nothing and
// still serves the whole life afterwards.
void tst_PosseFirebird::cadaPassoQueFalhaLargaOQueObteve()
{
    QFETCH(TVida, vida);
    auto conexao = NovaConexao();
    const qint64 anexo = Anexo(*conexao);
    const TAberto antes = Aberto(anexo);

    FbFalhaForcada::Armar(0);
    vida(*conexao);
    const int passos = FbFalhaForcada::Passos();
    QVERIFY(passos > 2);
    QCOMPARE(Aberto(anexo), antes);

    for (int passo = 1; passo <= passos; ++passo) {
        const QByteArray onde = "falhando o passo " + QByteArray::number(passo) + " de " + QByteArray::number(passos);
        FbFalhaForcada::Armar(passo);
        try {
            vida(*conexao);
        } catch (const ErroAgenda &erro) {
            QVERIFY2(erro.Mensagem().contains(FalhaForcada), qPrintable(erro.Mensagem()));
        }
        const int alcancados = FbFalhaForcada::Passos();
        FbFalhaForcada::Armar(0);
        QVERIFY2(alcancados >= passo, onde.constData());
        const TAberto depois = Aberto(anexo);
        QVERIFY2(depois == antes, (onde + ": " + Descrito(depois)).constData());
    }

    vida(*conexao);
    QCOMPARE(Aberto(anexo), antes);
}

void tst_PosseFirebird::desconectarSempreDesanexa_data()
{
    QTest::addColumn<int>("falhando");
    QTest::addColumn<bool>("comTransacao");
    QTest::newRow("nada falha") << 0 << true;
    QTest::newRow("falha o desfazer da transação aberta") << 1 << true;
    QTest::newRow("falha o desanexar, com transação") << 2 << true;
    QTest::newRow("falha o desanexar, sem transação") << 1 << false;
}

// Going, the connection rolls back what is open and detaches; a failing
// rollback does not skip the detach, and a failing detach still lets the
// attachment go with its handle. Nothing of it stays in the engine.
void tst_PosseFirebird::desconectarSempreDesanexa()
{
    QFETCH(int, falhando);
    QFETCH(bool, comTransacao);
    const qint64 antes = Anexos();
    auto conexao = NovaConexao();
    QCOMPARE(Anexos(), antes + 1);
    if (comTransacao) {
        conexao->IniciarTransacao();
        conexao->Executar(QStringLiteral("DELETE FROM SIST_VERSAO_LINHA WHERE TABELA = 'Z'"));
    }
    FbFalhaForcada::Armar(falhando);
    conexao.reset();
    const int passos = FbFalhaForcada::Passos();
    FbFalhaForcada::Armar(0);
    QCOMPARE(passos, comTransacao ? 2 : 1); // the rollback (when open), then the detach, always
    QCOMPARE(Anexos(), antes);
}

// A transaction started while one is open is refused; the open one is left
// as it was, its work still in it, for its owner to commit or roll back.
void tst_PosseFirebird::segundaTransacaoRecusada()
{
    auto conexao = NovaConexao();
    const qint64 anexo = Anexo(*conexao);
    TTransacaoEscopo primeira(*conexao);
    TComando inserir = conexao->Preparar(Inserir);
    inserir.Inteiro(0, 1);
    inserir.Inteiro(1, 1);
    inserir.Nulo(2);
    inserir.Executar();
    const QString recusa = QStringLiteral("Já há uma transação aberta nesta conexão; outra não foi iniciada.");
    for (const bool gravacao : {false, true}) {
        try {
            TTransacaoEscopo segunda(*conexao, gravacao);
            QFAIL("uma segunda transação foi iniciada sobre a aberta");
        } catch (const ErroAgenda &erro) {
            QCOMPARE(erro.Mensagem(), recusa);
        }
    }
    QVERIFY(conexao->EmTransacao());
    QCOMPARE(Aberto(anexo).transacoes, qint64(1));
    TConsulta dentro = conexao->AbrirConsulta(QStringLiteral("SELECT COUNT(*) FROM SIST_VERSAO_LINHA WHERE TABELA = 'Z'"));
    QVERIFY(dentro.Proxima());
    QCOMPARE(dentro.Inteiro(0), qint64(1));
    dentro.Fechar();
    primeira.Confirmar();
    QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM SIST_VERSAO_LINHA WHERE TABELA = 'Z'")), qint64(1));
    conexao->Executar(QStringLiteral("DELETE FROM SIST_VERSAO_LINHA WHERE TABELA = 'Z'"));
    QCOMPARE(Aberto(anexo).transacoes, qint64(0));

    // Committing with nothing open would report work as saved that is not.
    try {
        conexao->Confirmar();
        QFAIL("confirmou sem transação aberta");
    } catch (const ErroAgenda &erro) {
        QCOMPARE(erro.Mensagem(), QStringLiteral("Não há transação aberta para confirmar; nada foi gravado."));
    }
}

void tst_PosseFirebird::fecharQueFalhaLargaOCursor_data()
{
    QTest::addColumn<bool>("deUmComando");
    QTest::newRow("cursor da conexão") << false;
    QTest::newRow("cursor de um comando") << true;
}

// The engine ends a cursor with its transaction, so its tables cannot tell a
// cursor that failed to close and was then dropped without being released:
// only the memory the client library keeps for each such cursor grows, about
// a hundred bytes a cursor, half a megabyte over the run below.
void tst_PosseFirebird::fecharQueFalhaLargaOCursor()
{
#ifdef COM_ASAN
    QSKIP("a memória que o AddressSanitizer retém em quarentena cresce com qualquer trabalho; mede-se na "
          "primeira passagem.");
#endif
    QFETCH(bool, deUmComando);
    const QString sql = QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS");
    auto conexao = NovaConexao();
    std::optional<TComando> comando;
    if (deUmComando)
        comando.emplace(conexao->Preparar(sql));
    const auto residente = [] {
        QFile estado(QStringLiteral("/proc/self/statm"));
        if (!estado.open(QIODevice::ReadOnly))
            qFatal("sem /proc/self/statm");
        return estado.readAll().split(' ').value(1).toLongLong() * 4096;
    };
    const auto fecharFalhando = [&](int vezes) {
        for (int i = 0; i < vezes; ++i) {
            TConsulta consulta = comando ? comando->Abrir() : conexao->AbrirConsulta(sql);
            QVERIFY(consulta.Proxima());
            FbFalhaForcada::Armar(1);
            QVERIFY_THROWS_EXCEPTION(ErroAgenda, consulta.Fechar());
            FbFalhaForcada::Armar(0);
            QVERIFY(!consulta.Proxima());
        }
    };
    fecharFalhando(500); // the engine's pools settle
    const qint64 antes = residente();
    constexpr int Vezes = 5000;
    fecharFalhando(Vezes);
    const qint64 cresceu = residente() - antes;
    QVERIFY2(cresceu < Vezes * 16, qPrintable(QStringLiteral("%1 bytes a mais").arg(cresceu)));
}

QTEST_GUILESS_MAIN(tst_PosseFirebird)
#include "tst_PosseFirebird.moc"
