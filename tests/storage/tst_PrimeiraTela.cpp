#include "core/Agenda.h"
#include "storage/UsoConexao.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/PrimeiraTela.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>

namespace {

// Twelve appointments a day from 20 days before the first screen's first day
// to 90 days after it: days before the read, in the month summary and past
// it; then one more a day in the month summary, stored last, so that keys of
// the two parts interleave.
const QString Carga = QStringLiteral(
    "EXECUTE BLOCK (DESDE DATE = ?) AS DECLARE I INTEGER = 0; BEGIN\n"
    "  WHILE (I < 110 * 12) DO BEGIN\n"
    "    INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO)\n"
    "      VALUES ('Cliente ' || MOD(:I, 97), DATEADD(:I / 12 - 20 DAY TO :DESDE), 480 + MOD(:I, 12) * 45,\n"
    "        525 + MOD(:I, 12) * 45, MOD(:I, 3));\n"
    "    I = I + 1;\n"
    "  END\n"
    "  I = 0;\n"
    "  WHILE (I < 42) DO BEGIN\n"
    "    INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('Encaixe', DATEADD(:I DAY TO :DESDE), 1020, 1050);\n"
    "    I = I + 1;\n"
    "  END\n"
    "END");

TVisitas LidasDeUmaVez(const QDate &desde)
{
    TVisitas visitas;
    CarregarAtendimentos(visitas, desde);
    return visitas;
}

} // namespace

class tst_PrimeiraTela : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }
    void comoUmaLeitura();
    void escritaDuranteALeitura();

private:
    BancoDeTeste FBanco;
    QDate FDesde;
};

void tst_PrimeiraTela::initTestCase()
{
    FBanco.Abrir();
    FDesde = TAgenda::InicioDaPrimeiraTela(Relogio::Hoje());
    auto conexao = NovaConexao();
    TTransacaoEscopo transacao(*conexao);
    TComando carga = conexao->Preparar(Carga);
    carga.Data(0, FDesde);
    carga.Executar();
    transacao.Confirmar();
}

// The month summary and the later days, read side by side, are the book one
// read gives: the same rows, versions and order.
void tst_PrimeiraTela::comoUmaLeitura()
{
    TPrimeiraTela leitura = TPrimeiraTela::Ler();
    QVERIFY(leitura.Lendo());
    QCOMPARE(leitura.Desde(), FDesde);
    const TVisitas lidas = leitura.Receber();
    QVERIFY(lidas.size() > 90 * 12);
    QCOMPARE(lidas, LidasDeUmaVez(FDesde));
}

// A write made once the two reads have ended (nothing writes while the
// window is built, but the book must not rest on it): the book is read again
// and holds it.
void tst_PrimeiraTela::escritaDuranteALeitura()
{
    TPrimeiraTela leitura = TPrimeiraTela::Ler();
    // Longer than reading this small book takes, so the reads are over.
    QTest::qWait(500);
    {
        auto conexao = NovaConexao();
        conexao->Executar(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET CLIENTE = 'Remarcada', DIA = DATEADD(60 DAY TO DIA) "
                                         "WHERE ID = (SELECT MIN(ID) FROM MOD_ATENDIMENTOS WHERE DIA >= CURRENT_DATE)"));
    }
    const TVisitas lidas = leitura.Receber();
    const TVisitas depois = LidasDeUmaVez(FDesde);
    QVERIFY(std::any_of(depois.cbegin(), depois.cend(), [](const TVisita &v) { return v.Cliente == u"Remarcada"; }));
    QCOMPARE(lidas, depois);
}

QTEST_MAIN(tst_PrimeiraTela)
#include "tst_PrimeiraTela.moc"
