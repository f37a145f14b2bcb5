// A desk keeps following the other desks across what happens to its server:
// a crash and restart (SIGKILL, then the server again on the same port), on a
// private server of this test so the run's shared one is left alone.
#include "core/ErroAgenda.h"
#include "storage/UsoConexao.h"
#include "core/Relogio.h"
#include "storage/AcompanhamentoMudancas.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/ServidorProprio.h"

#include <QtTest>

#include <memory>
#include <signal.h>

using namespace std::chrono_literals;

namespace {

const QDate Dia(2031, 6, 2);

} // namespace

class tst_ReinicioServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<TServidorProprio> FServidor;

    // Desk A changes the service of `id`; true when desk B's book shows it.
    static bool Mostra(TAgenda &mesaB, qint32 id, const QString &servico)
    {
        for (const TVisita &visita : mesaB.Visitas())
            if (visita.ID == id)
                return visita.Servico == servico;
        return false;
    }
    static void Editar(TAgenda &mesaA, int indice, const QString &servico)
    {
        TVisita editada = mesaA.Visitas()[indice];
        editada.Servico = servico;
        mesaA.Editar(indice, editada);
    }

private slots:
    void initTestCase()
    {
        FServidor = std::make_unique<TServidorProprio>(QStringLiteral("reinicio"));
        AbrirBancoServidor(FServidor->Alvo(), BancoDeTeste::Biblioteca());
        Relogio::Fixar(QDateTime(Dia, QTime(8, 0)));
    }
    void cleanupTestCase()
    {
        Relogio::Liberar();
        FbBiblioteca::EncerrarTodas();
        FServidor.reset();
    }

    // The server counts its events from zero again after a restart: desk B
    // links again at once and asks from zero, and a change desk A makes
    // right after the restart reaches it within a second, live (the clock's
    // checks are an hour apart here).
    void mudancaChegaDepoisDeReinicio()
    {
        auto mesaA = MesaDeTeste(Dia), mesaB = MesaDeTeste(Dia);
        TAcompanhamentoMudancas acompanhamento([&](const TMudancas &m) { mesaB->Renovar(m.Dias); }, {});
        acompanhamento.Iniciar(true, 1h);
        QTRY_VERIFY_WITH_TIMEOUT(acompanhamento.AoVivo(), 5000);

        const int criada = mesaA->Criar(VisitaDeTeste(QStringLiteral("Reinício"), Dia, H(9), H(10)));
        const qint32 id = mesaA->Visitas()[criada].ID;
        // Events before the restart raise the count the desk last saw.
        for (int i = 0; i < 5; ++i) {
            const QString servico = QStringLiteral("Antes %1").arg(i);
            Editar(*mesaA, criada, servico);
            QTRY_VERIFY_WITH_TIMEOUT(Mostra(*mesaB, id, servico), 5000);
        }

        FServidor->Reiniciar();
        for (int i = 0; i < 3; ++i) {
            const QString servico = QStringLiteral("Depois %1").arg(i);
            Editar(*mesaA, criada, servico);
            QTRY_VERIFY_WITH_TIMEOUT(Mostra(*mesaB, id, servico), 1000);
        }
        QVERIFY(acompanhamento.AoVivo());
    }

    // An attachment open when its server goes fails in the user's words,
    // never in the engine's English: the server killed, or asked to stop.
    void quedaDitaAoUsuario_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QStringList>("causas");
        const QString caiu = QStringLiteral(
            "A ligação com o servidor caiu; confira a rede e se o servidor está ligado, e tente de novo.");
        const QString desligando = QStringLiteral(
            "O servidor está sendo desligado e encerrou a conexão; tente de novo quando ele voltar a atender.");
        QTest::newRow("morto (SIGKILL)") << int(SIGKILL) << QStringList{caiu};
        // Which of the two depends on how far the server got in its shutdown.
        QTest::newRow("desligando (SIGTERM)") << int(SIGTERM) << QStringList{desligando, caiu};
    }
    void quedaDitaAoUsuario()
    {
        QFETCH(int, sinal);
        QFETCH(QStringList, causas);
        // Each query asks for its row: a cursor opened and closed without
        // one may reach the server only with the next call.
        auto conexao = NovaConexao();
        conexao->AbrirConsulta(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).Proxima();
        QCOMPARE(::kill(pid_t(FServidor->Pid()), sinal), 0);
        QString mensagem;
        QElapsedTimer espera;
        espera.start();
        // A server asked to stop on a loaded machine takes its time to go.
        while (mensagem.isEmpty() && espera.elapsed() < 60000) {
            try {
                conexao->AbrirConsulta(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).Proxima();
                QTest::qWait(50);
            } catch (const ErroAgenda &erro) {
                mensagem = erro.Mensagem();
            }
        }
        conexao.reset();
        FServidor->Reiniciar();
        QVERIFY2(causas.contains(mensagem), qPrintable(mensagem));
    }
};

QTEST_GUILESS_MAIN(tst_ReinicioServidor)
#include "tst_ReinicioServidor.moc"
