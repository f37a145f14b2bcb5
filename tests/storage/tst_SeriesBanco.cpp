// A series over the store: stored in one transaction with its links, read
// back with every occurrence's place, refused whole when the store finds a
// clash the book did not know of, and shifted by days row over row.
#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Segunda(2027, 3, 1);

TVisitas Guardadas()
{
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    return visitas;
}

// Five weekdays from Monday, 09:00-10:00, the third skipped.
TPedidoSerie CincoDias()
{
    TPedidoSerie pedido;
    pedido.Serie.Regra = {frDiaria, 1, 0, 5, {}};
    pedido.Serie.Inicio = Segunda;
    pedido.Serie.HoraInicio = H(9);
    pedido.Serie.HoraFim = H(10);
    pedido.Serie.Total = 5;
    for (const int numero : {1, 2, 4, 5})
        pedido.Escolhidas.append({numero, Segunda.addDays(numero - 1), H(9), H(10), soLivre, {}});
    return pedido;
}

} // namespace

class tst_SeriesBanco : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

    TAgenda Abrir()
    {
        Relogio::Fixar(QDateTime(Segunda.addDays(-7), QTime(10, 0)));
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;"));
        FBanco->Abrir();
        TAgenda agenda([](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); },
                       {},
                       [](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes, TSerie &serie) {
                           GravarSerie(visitas, alteracoes, serie);
                       });
        agenda.DefinirDisponibilidade(ExpedienteDeTeste());
        agenda.Carregar(Guardadas());
        agenda.Atualizar();
        return agenda;
    }

private slots:
    void cleanup() { Relogio::Liberar(); }
    void cleanupTestCase()
    {
        FBanco.reset();
        FbBiblioteca::EncerrarTodas();
    }

    void gravadaELida()
    {
        TAgenda agenda = Abrir();
        const TPedidoSerie pedido = CincoDias();
        agenda.CriarSerie(VisitaDeTeste(QStringLiteral("Carla"), Segunda, H(9), H(10)), pedido);

        const QList<TSerie> series = CarregarSeries();
        QCOMPARE(series.size(), 1);
        TSerie esperada = pedido.Serie;
        esperada.ID = series.first().ID;
        QCOMPARE(series.first(), esperada);
        const TVisitas lidas = Guardadas();
        QCOMPARE(lidas.size(), 4);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(lidas[k], agenda.Visitas()[k]);
            // Its number among the rule's five dates, and its place among the four stored.
            QCOMPARE(lidas[k].Serie, (TVinculoSerie{esperada.ID, pedido.Escolhidas[k].Numero, 5, k + 1, 4}));
        }
        // A day's reading (another desk's refresh) carries the link too, counted over the whole series.
        TVisitas doDia;
        CarregarAtendimentos(doDia, Segunda.addDays(3), Segunda.addDays(4));
        QCOMPARE(doDia.size(), 1);
        QCOMPARE(doDia.first().Serie, (TVinculoSerie{esperada.ID, 4, 5, 3, 4}));
    }

    // Another desk booked occurrence 4's time after this desk checked the
    // series: the store finds it and keeps none of the series.
    void conflitoNoBancoRecusaTudo()
    {
        TAgenda agenda = Abrir();
        FBanco->ExecutarIsql(QStringLiteral("INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) "
                                            "VALUES ('Davi', DATE '2027-03-04', 570, 615);"));
        try {
            agenda.CriarSerie(VisitaDeTeste(QStringLiteral("Carla"), Segunda, H(9), H(10)), CincoDias());
            QFAIL("a série foi gravada");
        } catch (const ErroAgenda &erro) {
            QCOMPARE(QString::fromUtf8(erro.what()), QStringLiteral("Conflito com Davi, das 09:30 às 10:15. Ajuste o "
                                                                    "horário."));
        }
        QVERIFY(agenda.Visitas().isEmpty());
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"), 1);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_SERIE"), 0);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTO_SERIE"), 0);
    }

    // Each occurrence moves onto the day the next one leaves: the store
    // checks them where they all land, not against where the others were.
    void deslocarUmDia()
    {
        TAgenda agenda = Abrir();
        TPedidoSerie pedido = CincoDias();
        pedido.Escolhidas = {{1, Segunda, H(9), H(10), soLivre, {}}, {2, Segunda.addDays(1), H(9), H(10), soLivre, {}},
                             {3, Segunda.addDays(2), H(9), H(10), soLivre, {}}};
        agenda.CriarSerie(VisitaDeTeste(QStringLiteral("Carla"), Segunda, H(9), H(10)), pedido);
        TVisita primeira = agenda.Visitas()[0];
        primeira.Dia = primeira.Dia.addDays(1);
        agenda.Remarcar(0, primeira, abEsteESeguintes);
        const TVisitas lidas = Guardadas();
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(lidas[k].Dia, Segunda.addDays(k + 1));
            QCOMPARE(lidas[k].Serie.Ocorrencia, k + 1);
        }
    }
};

QTEST_GUILESS_MAIN(tst_SeriesBanco)
#include "tst_SeriesBanco.moc"
