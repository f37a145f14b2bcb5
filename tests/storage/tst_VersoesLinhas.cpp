#include "storage/AgendaBanco.h"
#include "storage/UsoConexao.h"
#include "storage/DM_Base.h"
#include "storage/VersoesLinhas.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbComando.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>

namespace {

// Keys 1 to 400 one after another, then 150 keys 100 apart from 1000: runs
// read as ranges, and keys standing apart looked up over three statements.
const QString Carga = QStringLiteral(
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
    "  WHILE (I <= 550) DO BEGIN\n"
    "    INSERT INTO MOD_ATENDIMENTOS (ID, CLIENTE, DIA, INICIO, FIM)\n"
    "      VALUES (IIF(:I <= 400, :I, 1000 + (:I - 401) * 100), 'Cliente ' || :I, DATE '2026-12-15', 480, 510);\n"
    "    I = I + 1;\n"
    "  END\n"
    "END");

QList<qint32> Chaves(const std::function<bool(qint32)> &escolher)
{
    QList<qint32> chaves;
    for (qint32 chave = 1; chave <= 400; ++chave)
        if (escolher(chave))
            chaves.append(chave);
    for (qint32 chave = 1000; chave < 1000 + 150 * 100; chave += 100)
        if (escolher(chave))
            chaves.append(chave);
    return chaves;
}

bool SemLinha(qint32 chave)
{
    return chave % 13 == 4;
}

// The line of each key looked up on its own, as a save reads back the one it wrote.
QList<TVersaoLinha> UmaAUma(TConexao &conexao, const QList<qint32> &chaves)
{
    TComando ler(conexao, QStringLiteral("SELECT VERSAO, CRIADO_POR, CRIADO_EM, ALTERADO_POR, ALTERADO_EM "
                                         "FROM SIST_VERSAO_LINHA WHERE TABELA = 'A' AND ID = ?"));
    QList<TVersaoLinha> versoes;
    for (const qint32 chave : chaves) {
        ler.Inteiro(0, chave);
        TConsulta c = ler.Abrir();
        if (c.Proxima())
            versoes.append({chave, qint32(c.Inteiro(0)), {c.Texto(1), c.DataHora(2), c.Texto(3), c.DataHora(4)}});
    }
    return versoes;
}

} // namespace

class tst_VersoesLinhas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }
    void comoUmaAUma_data();
    void comoUmaAUma();
    void carregarDaASuaACadaAtendimento();

private:
    BancoDeTeste FBanco;
};

// Versions raised once on every seventh key and twice on every eleventh; the
// lines of one key in thirteen gone, as of rows stored before versions were kept.
// Lines of the other tables share keys with the appointments' under their own
// letters.
void tst_VersoesLinhas::initTestCase()
{
    FBanco.Abrir();
    auto conexao = NovaConexao();
    TTransacaoEscopo transacao(*conexao);
    conexao->Executar(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS"));
    conexao->Executar(Carga);
    conexao->Executar(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET INICIO = 485 WHERE MOD(ID, 7) = 0"));
    conexao->Executar(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET INICIO = 490 WHERE MOD(ID, 11) = 0"));
    conexao->Executar(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET INICIO = 495 WHERE MOD(ID, 11) = 0"));
    conexao->Executar(QStringLiteral("DELETE FROM SIST_VERSAO_LINHA WHERE TABELA = 'A' AND MOD(ID, 13) = 4"));
    // Lines as a damaged or hand-edited file may hold them: the integer's
    // ends, no authorship, a name as long as its column with accents.
    conexao->Executar(QStringLiteral("UPDATE SIST_VERSAO_LINHA SET VERSAO = 2147483647, CRIADO_POR = NULL, "
                                     "CRIADO_EM = NULL WHERE TABELA = 'A' AND ID = 3"));
    conexao->Executar(QStringLiteral("UPDATE SIST_VERSAO_LINHA SET VERSAO = -2147483648 WHERE TABELA = 'A' AND ID = 1100"));
    conexao->Executar(QStringLiteral("UPDATE SIST_VERSAO_LINHA SET ALTERADO_POR = '%1' WHERE TABELA = 'A' AND ID = 6")
                          .arg(QString(63, QChar(u'ç'))));
    conexao->Executar(QStringLiteral("INSERT INTO SIST_VERSAO_LINHA (TABELA, ID, VERSAO) VALUES ('C', 7, 99)"));
    conexao->Executar(QStringLiteral("INSERT INTO SIST_VERSAO_LINHA (TABELA, ID, VERSAO) VALUES ('S', 1100, 98)"));
    transacao.Confirmar();
}

void tst_VersoesLinhas::comoUmaAUma_data()
{
    QTest::addColumn<QList<qint32>>("chaves");
    QTest::newRow("todas") << Chaves([](qint32) { return true; });
    QTest::newRow("nenhuma") << QList<qint32>();
    QTest::newRow("uma em três: linhas entre elas passadas") << Chaves([](qint32 k) { return k % 3 == 0; });
    QTest::newRow("afastadas, em três consultas") << Chaves([](qint32 k) { return k >= 1000; });
    QTest::newRow("afastadas e uma a mais que a consulta") << Chaves([](qint32 k) { return k >= 1000 || k == 200; });
    QTest::newRow("corrida curta entre faixas e afastadas")
        << Chaves([](qint32 k) { return k <= 100 || (k >= 150 && k < 165) || k >= 300; });
    QTest::newRow("só chaves sem linha") << Chaves(SemLinha);
    QTest::newRow("chaves de linha nenhuma") << QList<qint32>{0, 401, 999, 1001, 15000, 2147483647};
    QTest::newRow("lacunas de 64 e de 65") << QList<qint32>{1, 65, 129, 193, 257, 321, 322, 387};
}

void tst_VersoesLinhas::comoUmaAUma()
{
    QFETCH(QList<qint32>, chaves);
    auto conexao = NovaConexao();
    TTransacaoEscopo leitura(*conexao);
    const QList<TVersaoLinha> esperadas = UmaAUma(*conexao, chaves);
    QCOMPARE(LerVersoes(*conexao, TabelasVersionadas::Atendimentos, chaves), esperadas);
}

// Each appointment read carries its own line; one without a line, version 0.
void tst_VersoesLinhas::carregarDaASuaACadaAtendimento()
{
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    QCOMPARE(visitas.size(), qsizetype(550));
    QList<qint32> chaves;
    for (const TVisita &v : visitas)
        chaves.append(v.ID);
    QVERIFY(std::is_sorted(chaves.cbegin(), chaves.cend()));
    auto conexao = NovaConexao();
    TTransacaoEscopo leitura(*conexao);
    const QList<TVersaoLinha> linhas = UmaAUma(*conexao, chaves);
    auto linha = linhas.cbegin();
    qsizetype semLinha = 0;
    for (const TVisita &v : visitas) {
        if (linha != linhas.cend() && linha->ID == v.ID) {
            QCOMPARE(v.Versao, linha->Versao);
            QCOMPARE(v.Autoria, linha->Autoria);
            ++linha;
        } else {
            QCOMPARE(v.Versao, 0);
            QCOMPARE(v.Autoria, TAutoria());
            ++semLinha;
        }
    }
    QCOMPARE(semLinha, Chaves(SemLinha).size());
    QVERIFY(std::any_of(visitas.cbegin(), visitas.cend(), [](const TVisita &v) { return v.Versao == 3; }));
}

QTEST_GUILESS_MAIN(tst_VersoesLinhas)
#include "tst_VersoesLinhas.moc"
