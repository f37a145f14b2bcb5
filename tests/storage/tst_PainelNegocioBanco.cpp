// The business panel over a stored book of 50,000 appointments: what it
// computes from the appointments as they load agrees with the database's own
// sums and counts of the same rows.
#include "core/PainelNegocio.h"
#include "storage/UsoConexao.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QMap>
#include <QtTest>

#include <tuple>

namespace {

constexpr int Total = 50000;

// Days from 15/12/2024 over 760 days (every one of them, as 13 and 760 share
// no divisor): months before, in and after the panel of March 2026. States
// 0 to 4, the last a code no program knows; an amount on six rows of seven,
// of any state, with four decimal places, now and then past a billion; a
// reason on cancellations, empty on some.
const QString Carga = QStringLiteral(
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE E SMALLINT; BEGIN\n"
    "  WHILE (I < %1) DO BEGIN\n"
    "    E = MOD(I, 5);\n"
    "    INSERT INTO MOD_ATENDIMENTOS (CLIENTE, SERVICO, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO,\n"
    "        MOTIVO_CANCELAMENTO, VALOR_COBRADO, FORMA_PAGAMENTO)\n"
    "      VALUES ('Cliente ' || MOD(:I, 500), 'Serviço ' || MOD(:I * 7, 23),\n"
    "        DATEADD(MOD(:I * 13, 760) DAY TO DATE '2024-12-15'), 480 + MOD(:I, 20) * 30, 510 + MOD(:I, 20) * 30, :E, 1,\n"
    "        IIF(:E = 2, IIF(MOD(:I, 11) = 0, '', 'Motivo ' || MOD(:I, 17)), NULL),\n"
    "        IIF(MOD(:I, 7) = 0, NULL, CAST(MOD(:I * 7919, 100000000) AS NUMERIC(18,4)) / 10000\n"
    "          + IIF(MOD(:I, 1000) = 1, 999999999, 0) - IIF(MOD(:I, 997) = 3, 20000, 0)),\n"
    "        IIF(MOD(:I, 7) = 0, 0, 2));\n"
    "    I = I + 1;\n"
    "  END\n"
    "END");

const QDate Mes(2026, 3, 10);

// An amount the panel sums: none below zero or past the ceiling, which a
// damaged or hand-edited file may hold.
const QString Admissivel = QStringLiteral("VALOR_COBRADO BETWEEN 0 AND %1")
                               .arg(QString::number(double(ValorCobradoMaximo) / 10000, 'f', 4));

} // namespace

class tst_PainelNegocioBanco : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }
    void totaisPorMes();
    void totaisPorServico();

private:
    BancoDeTeste FBanco;
    TPainelNegocio FPainel;
};

void tst_PainelNegocioBanco::initTestCase()
{
    FBanco.Abrir();
    {
        auto conexao = NovaConexao();
        TTransacaoEscopo transacao(*conexao);
        conexao->Executar(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS"));
        conexao->Executar(Carga.arg(Total));
        transacao.Confirmar();
    }
    QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS")), qint64(Total));
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    QCOMPARE(visitas.size(), qsizetype(Total));
    FPainel = MontarPainel(visitas, Mes);
    QCOMPARE(FPainel.Inicio, QDate(2025, 3, 1));
    QCOMPARE(FPainel.Fim, QDate(2026, 3, 31));
}

// Revenue, concluded without an amount, cancellations and no-shows by month,
// as the database sums and counts them.
void tst_PainelNegocioBanco::totaisPorMes()
{
    auto conexao = NovaConexao();
    TComando comando = conexao->Preparar(QStringLiteral(
        "SELECT EXTRACT(YEAR FROM DIA) AS ANO, EXTRACT(MONTH FROM DIA) AS MES,"
        " SUM(IIF(ESTADO = 1 AND %1, VALOR_COBRADO, NULL)) AS RECEITA,"
        " SUM(IIF(ESTADO = 1, 1, 0)) AS CONCLUIDOS,"
        " SUM(IIF(ESTADO = 1 AND VALOR_COBRADO IS NULL, 1, 0)) AS SEM_VALOR,"
        " SUM(IIF(ESTADO = 1 AND VALOR_COBRADO IS NOT NULL AND NOT %1, 1, 0)) AS INVALIDOS,"
        " SUM(IIF(ESTADO = 2, 1, 0)) AS CANCELADOS, SUM(IIF(ESTADO = 3, 1, 0)) AS FALTAS"
        " FROM MOD_ATENDIMENTOS WHERE DIA BETWEEN ? AND ?"
        " GROUP BY EXTRACT(YEAR FROM DIA), EXTRACT(MONTH FROM DIA) ORDER BY 1, 2").arg(Admissivel));
    comando.Data(0, FPainel.Inicio);
    comando.Data(1, FPainel.Fim);
    TConsulta c = comando.Abrir();
    QList<TMesPainel> esperados;
    qint64 receita = 0;
    qint32 semValor = 0, invalidos = 0;
    while (c.Proxima()) {
        esperados.append({.Mes = QDate(int(c.Inteiro("ANO")), int(c.Inteiro("MES")), 1),
                          .Receita = c.Dinheiro("RECEITA"),
                          .Concluidos = qint32(c.Inteiro("CONCLUIDOS")),
                          .SemValor = qint32(c.Inteiro("SEM_VALOR")),
                          .Cancelados = qint32(c.Inteiro("CANCELADOS")),
                          .Faltas = qint32(c.Inteiro("FALTAS"))});
        receita += esperados.last().Receita;
        semValor += esperados.last().SemValor;
        invalidos += qint32(c.Inteiro("INVALIDOS"));
    }
    QCOMPARE(esperados.size(), MesesDoPainel);
    QCOMPARE(FPainel.Meses, esperados);
    QCOMPARE(FPainel.Receita, receita);
    QCOMPARE(FPainel.SemValor, semValor);
    QCOMPARE(FPainel.ValorInvalido, invalidos);
    // The fixture reaches what the panel must leave out.
    QVERIFY(semValor > 0);
    QVERIFY(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ESTADO = 1 AND "
                                                "VALOR_COBRADO < 0 AND DIA BETWEEN '2025-03-01' AND '2026-03-31'")) > 0);
    QVERIFY(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ESTADO = 1 AND "
                                                "VALOR_COBRADO > 999999.99 AND DIA BETWEEN '2025-03-01' AND "
                                                "'2026-03-31'")) > 0);
    QVERIFY(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ESTADO = 4 "
                                                "AND DIA BETWEEN '2025-03-01' AND '2026-03-31'")) > 0);
    QVERIFY(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE DIA < '2025-03-01'")) > 0);
    QVERIFY(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE DIA > '2026-03-31'")) > 0);
}

// Revenue, concluded appointments and those of them without an amount, by service.
void tst_PainelNegocioBanco::totaisPorServico()
{
    auto conexao = NovaConexao();
    TComando comando = conexao->Preparar(QStringLiteral(
        "SELECT SERVICO, COALESCE(SUM(IIF(%1, VALOR_COBRADO, NULL)), 0) AS RECEITA, COUNT(*) AS ATENDIMENTOS,"
        " SUM(CASE WHEN VALOR_COBRADO IS NULL THEN 1 ELSE 0 END) AS SEM_VALOR FROM MOD_ATENDIMENTOS"
        " WHERE ESTADO = 1 AND DIA BETWEEN ? AND ? GROUP BY SERVICO").arg(Admissivel));
    comando.Data(0, FPainel.Inicio);
    comando.Data(1, FPainel.Fim);
    TConsulta c = comando.Abrir();
    QMap<QString, std::tuple<qint64, qint32, qint32>> esperados, calculados;
    qint32 semValor = 0;
    while (c.Proxima()) {
        esperados.insert(c.Texto("SERVICO"), {c.Dinheiro("RECEITA"), qint32(c.Inteiro("ATENDIMENTOS")),
                                              qint32(c.Inteiro("SEM_VALOR"))});
        semValor += qint32(c.Inteiro("SEM_VALOR"));
    }
    for (const TServicoPainel &s : FPainel.Servicos)
        calculados.insert(s.Servico, {s.Receita, s.Atendimentos, s.SemValor});
    QCOMPARE(esperados.size(), 23);
    QCOMPARE(calculados, esperados);
    QCOMPARE(semValor, FPainel.SemValor);
    QVERIFY(semValor > 0);
    for (int i = 1; i < FPainel.Servicos.size(); ++i)
        QVERIFY(FPainel.Servicos[i - 1].Receita >= FPainel.Servicos[i].Receita);
}

QTEST_GUILESS_MAIN(tst_PainelNegocioBanco)
#include "tst_PainelNegocioBanco.moc"
