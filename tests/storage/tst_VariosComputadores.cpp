// Several desks on one book, each with its own memory of it, writing through
// the real storage layer to one database: a slot goes to one booking only,
// and no write lands over a row another desk changed since it read it.
#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

const QDate Dia(2026, 12, 16);

std::unique_ptr<TAgenda> Mesa() { return MesaDeTeste(Dia); }

QString Recusa(const std::function<void()> &operacao)
{
    try {
        operacao();
    } catch (const ErroAgendaDesatualizada &erro) {
        return erro.Mensagem();
    }
    return {};
}

// The stored version of Bia's appointment.
const QString VersaoDaBia = QStringLiteral(
    "SELECT V.VERSAO FROM MOD_ATENDIMENTOS M JOIN SIST_VERSAO_LINHA V ON V.TABELA = 'A' AND V.ID = M.ID "
    "WHERE M.CLIENTE = 'Bia'");

// Two desks read the register; B renames its first entry, then A renames
// it too from what it read: A's save is refused with `recusa` and the store
// keeps B's name.
template <typename TRegistro>
void CadastroAlteradoPorOutraMesa(void (*carregar)(QList<TRegistro> &),
                                  void (*gravar)(QList<TRegistro> &, TAlteracoes<TRegistro> &), const QString &recusa)
{
    QList<TRegistro> mesaA, mesaB;
    carregar(mesaA);
    carregar(mesaB);
    QVERIFY(!mesaA.isEmpty());
    const auto renomear = [&](QList<TRegistro> &lista, const QString &nome) {
        TAlteracoes<TRegistro> alteracoes;
        alteracoes.Marcar(lista, 0);
        lista[0].Nome = nome;
        gravar(lista, alteracoes);
    };
    renomear(mesaB, QStringLiteral("Pela mesa B"));
    QCOMPARE(Recusa([&] { renomear(mesaA, QStringLiteral("Pela mesa A")); }), recusa);
    QList<TRegistro> guardados;
    carregar(guardados);
    QCOMPARE(guardados[0].Nome, QStringLiteral("Pela mesa B"));
    QCOMPARE(guardados[0].Versao, mesaB[0].Versao);
}

const QString Sobreposicoes = QStringLiteral(
    "SELECT COUNT(*) FROM MOD_ATENDIMENTOS A JOIN MOD_ATENDIMENTOS B ON A.ID < B.ID AND A.DIA = B.DIA "
    "AND A.ESTADO <> 2 AND B.ESTADO <> 2 AND A.INICIO < B.FIM AND B.INICIO < A.FIM");

} // namespace

class tst_VariosComputadores : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

private slots:
    void initTestCase()
    {
        Relogio::Fixar(QDateTime(Dia, QTime(8, 0)));
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->Abrir();
        FBanco->ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;"));
        // Bia 09:00-10:00 pending and Caio 14:00-15:00 pending, stored before either desk opens.
        TVisitas visitas{VisitaDeTeste(QStringLiteral("Bia"), Dia, H(9), H(10)),
                         VisitaDeTeste(QStringLiteral("Caio"), Dia, H(14), H(15))};
        GravarAtendimentos(visitas);
        FBanco->GuardarModelo();
    }
    void init() { FBanco->RestaurarModelo(); }
    void cleanupTestCase()
    {
        FBanco.reset();
        FbBiblioteca::EncerrarTodas();
        Relogio::Liberar();
    }

    // Desk B books or moves into a slot after desk A read the book; A's
    // change that would overlap it is refused with the editor's sentence,
    // A's memory stays as it was, and a change clear of it still goes in.
    void horarioTomadoPorOutraMesa_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("nova sobre a nova de B") << "criar" << H(11) << H(12) << true;
        QTest::newRow("nova encostada na de B") << "criar" << H(11, 30) << H(12) << false;
        QTest::newRow("remarcar para cima da de B") << "remarcar" << H(10, 45) << H(11, 15) << true;
        QTest::newRow("editar até a de B") << "editar" << H(9) << H(11, 5) << true;
        QTest::newRow("editar sem chegar à de B") << "editar" << H(9) << H(10, 30) << false;
    }
    void horarioTomadoPorOutraMesa()
    {
        QFETCH(QString, operacao);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(bool, recusada);
        const auto mesaA = Mesa();
        const auto mesaB = Mesa();
        TVisita daB = mesaB->Proposta(H(10, 30));
        daB.Fim = H(11, 30);
        daB.Cliente = QStringLiteral("Duda");
        mesaB->Criar(daB);

        const TVisitas antes = mesaA->Visitas();
        const QString recusa = Recusa([&] {
            if (operacao == u"criar") {
                TVisita nova = mesaA->Proposta(inicio, fim);
                nova.Cliente = QStringLiteral("Eva");
                mesaA->Criar(nova);
                return;
            }
            const int bia = IndiceDe(*mesaA, QStringLiteral("Bia"));
            TVisita mudada = mesaA->Visitas()[bia];
            mudada.Inicio = inicio;
            mudada.Fim = fim;
            if (operacao == u"remarcar")
                mesaA->Remarcar(bia, mudada);
            else
                mesaA->Editar(bia, mudada);
        });
        if (recusada) {
            QCOMPARE(recusa, QStringLiteral("Conflito com Duda, das 10:30 às 11:30. Ajuste o horário."));
            QCOMPARE(mesaA->Visitas(), antes);
        } else {
            QCOMPARE(recusa, QString());
        }
        QCOMPARE(BancoDeTeste::Contar(Sobreposicoes), 0);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"), recusada || operacao != u"criar" ? 3 : 4);
    }

    // The store's guard keeps the margins as the book does, against what the
    // other desk stored: desk B books 10:00-11:00 (a service with 30 minutes
    // kept after it, or a visit with 20 minutes of travel), then desk A, whose
    // memory does not hold it, proposes a time just after it.
    void margensEntreMesas_data()
    {
        QTest::addColumn<QString>("servicoB");
        QTest::addColumn<int>("tipoB");
        QTest::addColumn<int>("tipoA");
        QTest::addColumn<int>("inicioA");
        QTest::addColumn<int>("fimA");
        QTest::addColumn<QString>("recusa");
        const int visita = taVisitaExterna, local = taEstabelecimento;
        QTest::newRow("intervalo depois do serviço")
            << "Escova" << local << local << H(11) << H(11, 45)
            << "O intervalo de 30 min depois do serviço Escova não cabe entre este atendimento e o de Duda (10:00 - "
               "11:00).";
        QTest::newRow("depois do intervalo") << "Escova" << local << local << H(11, 30) << H(12) << "";
        QTest::newRow("preparação antes do serviço de B")
            << "Escova" << local << local << H(9) << H(9, 55)
            << "A preparação de 10 min do serviço Escova não cabe entre este atendimento e o de Duda (10:00 - 11:00).";
        QTest::newRow("deslocamento entre visitas")
            << "Corte" << visita << visita << H(11, 10) << H(12)
            << "O intervalo de deslocamento de 20 min entre visitas não cabe entre este atendimento e o de Duda (10:00 "
               "- 11:00).";
        QTest::newRow("visita depois do estabelecimento")
            << "Corte" << local << visita << H(11, 10) << H(12)
            << "O intervalo de deslocamento de 20 min entre visitas não cabe entre este atendimento e o de Duda (10:00 "
               "- 11:00).";
        QTest::newRow("dois no estabelecimento, sem deslocamento") << "Corte" << local << local << H(11) << H(12) << "";
    }
    void margensEntreMesas()
    {
        QFETCH(QString, servicoB);
        QFETCH(int, tipoB);
        QFETCH(int, tipoA);
        QFETCH(int, inicioA);
        QFETCH(int, fimA);
        QFETCH(QString, recusa);
        FBanco->ExecutarIsql(QStringLiteral(
            "INSERT INTO CAD_SERVICOS (NOME, PRECO, ID_SITUACAO_CAD, PREPARACAO_ANTES, INTERVALO_DEPOIS) "
            "VALUES ('Escova', 0, 1, 10, 30);\n"
            "UPDATE PARAM_OPER_AGENDA SET DESLOCAMENTO_VISITAS = 20;\n"
            "DELETE FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Bia';"));
        const auto mesaA = Mesa();
        const auto mesaB = Mesa();
        TVisita daB = mesaB->Proposta(H(10));
        daB.Fim = H(11);
        daB.Cliente = QStringLiteral("Duda");
        daB.Servico = servicoB;
        daB.TipoAtendimento = TTipoAtendimento(tipoB);
        daB.Endereco = tipoB == taVisitaExterna ? QStringLiteral("Rua A, 1") : QString();
        mesaB->Criar(daB);

        TVisita nova = mesaA->Proposta(inicioA);
        nova.Fim = fimA;
        nova.Cliente = QStringLiteral("Eva");
        nova.Servico = QStringLiteral("Corte");
        nova.TipoAtendimento = TTipoAtendimento(tipoA);
        nova.Endereco = tipoA == taVisitaExterna ? QStringLiteral("Rua B, 2") : QString();
        QCOMPARE(Recusa([&] { mesaA->Criar(nova); }), recusa);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"), recusa.isEmpty() ? 3 : 2);
        // Both rows stay editable where they are: a save that keeps the time is not checked again.
        if (recusa.isEmpty()) {
            const auto mesaC = Mesa();
            const int duda = IndiceDe(*mesaC, QStringLiteral("Duda"));
            TVisita editada = mesaC->Visitas()[duda];
            editada.Endereco = QStringLiteral("Rua C, 3");
            editada.TipoAtendimento = taVisitaExterna;
            mesaC->Editar(duda, editada);
        }
    }

    // A conclusion or cancellation moves nothing: it goes in even where the
    // stored rows already overlap (as a hand-edited file may hold them).
    void conclusaoNaoConfereHorario()
    {
        FBanco->ExecutarIsql(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET INICIO = 540, FIM = 900;"));
        const auto mesa = Mesa();
        const int bia = IndiceDe(*mesa, QStringLiteral("Bia"));
        TVisita registro = mesa->Visitas()[bia];
        registro.Relato = QStringLiteral("Feito.");
        mesa->Concluir(bia, registro);
        mesa->Cancelar(IndiceDe(*mesa, QStringLiteral("Caio")), QStringLiteral("Desistiu."));
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ESTADO = 1"), 1);
    }

    // Desk B changed (or cancelled) the row after desk A read it, or someone
    // changed it by hand: A's write is refused, never landing over that
    // change; once A reads the book again its write goes in, and each write
    // raised the row's version by one.
    void linhaAlteradaPorOutraMesa_data()
    {
        QTest::addColumn<QString>("operacaoB");
        QTest::newRow("B editou") << "editar";
        QTest::newRow("B cancelou") << "cancelar";
        QTest::newRow("à mão") << "isql";
    }
    void linhaAlteradaPorOutraMesa()
    {
        QFETCH(QString, operacaoB);
        const auto mesaA = Mesa();
        const auto mesaB = Mesa();
        const int biaB = IndiceDe(*mesaB, QStringLiteral("Bia"));
        if (operacaoB == u"editar") {
            TVisita editada = mesaB->Visitas()[biaB];
            editada.Servico = QStringLiteral("Da mesa B");
            mesaB->Editar(biaB, editada);
        } else if (operacaoB == u"cancelar") {
            mesaB->Cancelar(biaB, QStringLiteral("Pela mesa B"));
        } else {
            FBanco->ExecutarIsql(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET SERVICO = 'Da mesa B' WHERE CLIENTE = 'Bia';"));
        }
        const QString linhaB = QStringLiteral(
            "SELECT COUNT(*) FROM MOD_ATENDIMENTOS M JOIN SIST_VERSAO_LINHA V ON V.TABELA = 'A' AND V.ID = M.ID "
            "WHERE M.CLIENTE = 'Bia' AND V.VERSAO = 2 AND (M.SERVICO = 'Da mesa B' OR M.ESTADO = 2)");
        QCOMPARE(BancoDeTeste::Contar(linhaB), 1);

        const int biaA = IndiceDe(*mesaA, QStringLiteral("Bia"));
        TVisita editada = mesaA->Visitas()[biaA];
        editada.Servico = QStringLiteral("Da mesa A");
        QCOMPARE(Recusa([&] { mesaA->Editar(biaA, editada); }),
                 QStringLiteral("Este atendimento foi alterado em outro computador. A agenda foi atualizada."));
        QCOMPARE(BancoDeTeste::Contar(linhaB), 1);

        mesaA->Carregar();
        const int relida = IndiceDe(*mesaA, QStringLiteral("Bia"));
        TVisita deNovo = mesaA->Visitas()[relida];
        deNovo.Relato = QStringLiteral("Depois de reler");
        mesaA->Concluir(relida, deNovo);
        QCOMPARE(BancoDeTeste::Contar(VersaoDaBia), 3);
        QCOMPARE(mesaA->Visitas()[relida].Versao, 3);
        QCOMPARE(mesaA->Visitas()[relida].Autoria.AlteradoPor, QStringLiteral("SYSDBA"));
        QVERIFY(mesaA->Visitas()[relida].Autoria.AlteradoEm.isValid());
    }

    void cadastroAlteradoPorOutraMesa()
    {
        CadastroAlteradoPorOutraMesa<TCliente>(
            CarregarClientes, GravarClientes,
            QStringLiteral("Este cliente foi alterado em outro computador. Feche o cadastro e abra-o de novo para "
                           "ver a alteração."));
        CadastroAlteradoPorOutraMesa<TServico>(
            CarregarServicos, GravarServicos,
            QStringLiteral("Este serviço foi alterado em outro computador. Feche o cadastro e abra-o de novo para "
                           "ver a alteração."));
    }

    // A damaged version at the top of its range still takes a write.
    void versaoNoLimite()
    {
        FBanco->ExecutarIsql(QStringLiteral("UPDATE SIST_VERSAO_LINHA SET VERSAO = 2147483647;"));
        const auto mesa = Mesa();
        const int bia = IndiceDe(*mesa, QStringLiteral("Bia"));
        mesa->Cancelar(bia, QStringLiteral("Teste"));
        QCOMPARE(mesa->Visitas()[bia].Versao, 1);
    }

    // Four desks at once, each booking at random among 40 slots of one day
    // from its own stale memory: every slot ends with exactly one booking,
    // nothing overlaps, every loser heard the conflict sentence, and no
    // attempt waited long.
    void corridaDeReservas()
    {
        constexpr int Mesas = 4, Tentativas = 250, Vagas = 40;
        std::atomic<int> gravadas = 0, recusadas = 0, outras = 0;
        std::atomic<qint64> maisLenta = 0;
        std::vector<std::thread> mesas;
        for (int m = 0; m < Mesas; ++m) {
            mesas.emplace_back([&, m] {
                const auto mesa = Mesa();
                // The same random order at every desk: they race for the same slot at once.
                QRandomGenerator aleatorio(1000);
                for (int t = 0; t < Tentativas; ++t) {
                    const int vaga = int(aleatorio.bounded(Vagas));
                    TVisita nova = VisitaDeTeste(QStringLiteral("Mesa %1").arg(m), Dia.addDays(1), H(7) + vaga * 15,
                                                 H(7) + vaga * 15 + 15);
                    QElapsedTimer tempo;
                    tempo.start();
                    // The slots run past the hours: each goes in as an exception.
                    // A slot the desk itself booked its own book refuses; one
                    // another desk took, the store.
                    try {
                        mesa->Criar(nova, true);
                        ++gravadas;
                    } catch (const ErroAgenda &erro) {
                        recusadas += erro.Mensagem().startsWith(QStringLiteral("Conflito com Mesa ")) ? 1 : 0;
                        outras += erro.Mensagem().startsWith(QStringLiteral("Conflito com Mesa ")) ? 0 : 1;
                    }
                    qint64 anterior = maisLenta.load();
                    const qint64 ms = tempo.elapsed();
                    while (ms > anterior && !maisLenta.compare_exchange_weak(anterior, ms)) {
                    }
                }
            });
        }
        for (std::thread &mesa : mesas)
            mesa.join();
        const qint64 vagasTomadas = BancoDeTeste::Contar(QStringLiteral(
            "SELECT COUNT(DISTINCT INICIO) FROM MOD_ATENDIMENTOS WHERE DIA = DATE '2026-12-17'"));
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE DIA = DATE '2026-12-17'"),
                 vagasTomadas);
        QCOMPARE(qint64(gravadas), vagasTomadas);
        QCOMPARE(BancoDeTeste::Contar(Sobreposicoes), 0);
        QCOMPARE(int(outras), 0);
        QCOMPARE(gravadas + recusadas, Mesas * Tentativas);
        QVERIFY2(maisLenta < 5000, qPrintable(QStringLiteral("%1 ms").arg(qint64(maisLenta))));
    }
};

QTEST_GUILESS_MAIN(tst_VariosComputadores)
#include "tst_VariosComputadores.moc"
