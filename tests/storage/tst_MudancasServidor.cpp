// What one desk commits reaches another desk's book, over the run's private
// server: at once through the engine's events, or at the next check of the
// clock when there are none.
#include "core/Relogio.h"
#include "storage/UsoConexao.h"
#include "storage/AcompanhamentoMudancas.h"
#include "storage/AgendaBanco.h"
#include "storage/CursorEspera.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/RegistroMudancas.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QDate Dia(2031, 3, 10);

} // namespace

class tst_MudancasServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

private slots:
    void initTestCase()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        AbrirBancoServidor(ServidorDeTeste::Alvo(FBanco->Arquivo()), BancoDeTeste::Biblioteca());
        Relogio::Fixar(QDateTime(Dia, QTime(8, 0)));
    }
    void cleanupTestCase()
    {
        Relogio::Liberar();
        FbBiblioteca::EncerrarTodas();
        FBanco.reset();
    }

    // Desk B follows with and without the live link; desk A books, edits and
    // reschedules to another day, and B's book and day index follow.
    void outraMesaVe_data()
    {
        QTest::addColumn<bool>("comEventos");
        QTest::newRow("ao vivo") << true;
        QTest::newRow("sem eventos, pelo relógio") << false;
    }
    void outraMesaVe()
    {
        QFETCH(bool, comEventos);
        const QString cliente = comEventos ? QStringLiteral("Ao vivo") : QStringLiteral("Pelo relógio");
        auto mesaA = MesaDeTeste(Dia), mesaB = MesaDeTeste(Dia);
        TAcompanhamentoMudancas acompanhamento([&](const TMudancas &m) { mesaB->Renovar(m.Dias); }, {});
        // Without events, only a clock far slower than the wait below could miss.
        acompanhamento.Iniciar(comEventos, comEventos ? 1h : 300ms);
        QTRY_COMPARE_WITH_TIMEOUT(acompanhamento.AoVivo(), comEventos, 5000);

        const int criada = mesaA->Criar(VisitaDeTeste(cliente, Dia, H(comEventos ? 9 : 11), H(comEventos ? 10 : 12)));
        const qint32 id = mesaA->Visitas()[criada].ID;
        QTRY_COMPARE_WITH_TIMEOUT(IndiceDe(*mesaB, cliente) >= 0, true, 5000);
        const int emB = IndiceDe(*mesaB, cliente);

        TVisita editada = mesaA->Visitas()[criada];
        editada.Servico = QStringLiteral("Editado em A");
        mesaA->Editar(criada, editada);
        QTRY_COMPARE_WITH_TIMEOUT(mesaB->Visitas()[emB].Servico, QStringLiteral("Editado em A"), 5000);

        TVisita remarcada = mesaA->Visitas()[criada];
        remarcada.Dia = Dia.addDays(2);
        mesaA->Remarcar(criada, remarcada);
        QTRY_COMPARE_WITH_TIMEOUT(mesaB->Visitas()[emB].Dia, Dia.addDays(2), 5000);
        QVERIFY(!ChavesIndexadas(*mesaB, Dia).contains(id));
        QVERIFY(ChavesIndexadas(*mesaB, Dia.addDays(2)).contains(id));
        QCOMPARE(acompanhamento.AoVivo(), comEventos);
    }

    // A save draws its change's number when it writes and may commit after
    // a later one was read: it is still seen, at the next reading.
    void gravacaoQueTerminaDepoisNaoSePerde()
    {
        TVisitas visitas{VisitaDeTeste(QStringLiteral("Primeira"), Dia.addDays(7), H(9), H(10)),
                         VisitaDeTeste(QStringLiteral("Segunda"), Dia.addDays(8), H(9), H(10))};
        GravarAtendimentos(visitas);
        TMarcoMudancas marco;
        marco.TomarNota(LerMudancas(0));

        auto lenta = NovaConexao(), rapida = NovaConexao();
        lenta->IniciarTransacaoDeGravacao();
        lenta->Executar(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET SERVICO = 'Lenta' WHERE ID = %1").arg(visitas[0].ID));
        rapida->IniciarTransacaoDeGravacao();
        rapida->Executar(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET SERVICO = 'Rápida' WHERE ID = %1").arg(visitas[1].ID));
        rapida->Confirmar();

        QCOMPARE(marco.Registrar(LerMudancas(marco.Ultima())).Dias, QList<QDate>{Dia.addDays(8)});
        lenta->Confirmar();
        QCOMPARE(marco.Registrar(LerMudancas(marco.Ultima())).Dias, QList<QDate>{Dia.addDays(7)});
        QVERIFY(marco.Registrar(LerMudancas(marco.Ultima())).Vazia());
    }

    // Following the server is work the user did not ask for: the live link,
    // kept all session, and the checks show no wait cursor.
    void acompanharNaoMostraEspera()
    {
        static int mostrados = 0;
        TCursorEspera::Instalar([] { ++mostrados; }, [] {});
        const auto desinstalar = qScopeGuard([] { TCursorEspera::Instalar(nullptr, nullptr); });
        {
            TAcompanhamentoMudancas acompanhamento([](const TMudancas &) {}, {});
            acompanhamento.Iniciar(true, 1h);
            acompanhamento.Verificar();
            QTRY_VERIFY_WITH_TIMEOUT(acompanhamento.AoVivo(), 5000);
        }
        QCOMPARE(mostrados, 0);
        TVisitas visitas;
        CarregarAtendimentos(visitas, Dia, Dia.addDays(1));
        QCOMPARE(mostrados, 1);
    }

    // The registers have one row each in the log.
    void cadastrosEParametros()
    {
        TMudancas vistas;
        TAcompanhamentoMudancas acompanhamento(
            [&](const TMudancas &m) {
                vistas.Clientes |= m.Clientes;
                vistas.Servicos |= m.Servicos;
                vistas.Parametros |= m.Parametros;
            },
            {});
        acompanhamento.Iniciar(true, 1h);

        TCliente cliente;
        cliente.Nome = QStringLiteral("Cliente novo");
        cliente.Ativo = true;
        TClientes clientes{cliente};
        GravarClientes(clientes);
        QTRY_VERIFY_WITH_TIMEOUT(vistas.Clientes, 5000);
        QVERIFY(!vistas.Servicos);
        GravarParametros(ExpedienteDeTeste(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(vistas.Parametros, 5000);
        QVERIFY(!vistas.Servicos);
    }
};

QTEST_GUILESS_MAIN(tst_MudancasServidor)
#include "tst_MudancasServidor.moc"
