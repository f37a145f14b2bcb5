#include "core/Agenda.h"
#include "core/Calendario.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Hoje(2026, 12, 15);

// Every ID of `visitas`, sorted.
QList<qint32> Chaves(const TVisitas &visitas)
{
    QList<qint32> chaves;
    for (const TVisita &v : visitas)
        chaves << v.ID;
    std::sort(chaves.begin(), chaves.end());
    return chaves;
}

// The IDs of the shown day's rows, in the day's order.
QList<qint32> ChavesDoDia(const TAgenda &agenda)
{
    QList<qint32> chaves;
    for (const int i : agenda.DoDia().Indices)
        chaves << agenda.Visitas()[i].ID;
    return chaves;
}

} // namespace

// The book holds the first screen's days and reads older ones when asked,
// through a store kept here as a plain array that answers by day.
class tst_AgendaParcial : public QObject {
    Q_OBJECT

    TVisitas FGuardadas;
    int FLeituras = 0;
    bool FRecusarLeitura = false;
    bool FRecusarGravacao = false;
    QList<qsizetype> FEnviadas;

    TAgenda Abrir()
    {
        Relogio::Fixar(QDateTime(Hoje, QTime(10, 0)));
        TAgenda agenda(
            [this](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) {
                FEnviadas = alteracoes.Pendentes(visitas);
                if (FRecusarGravacao)
                    throw ErroAgenda(QStringLiteral("Gravação recusada."));
                for (const qsizetype i : std::as_const(FEnviadas))
                    if (visitas[i].ID == 0)
                        visitas[i].ID = 1000 + int(i);
                alteracoes.Gravada();
            },
            [this](const QDate &desde, const QDate &ate) {
                ++FLeituras;
                if (FRecusarLeitura)
                    throw ErroAgenda(QStringLiteral("Leitura recusada."));
                TVisitas lidas;
                for (const TVisita &v : std::as_const(FGuardadas))
                    if ((!desde.isValid() || v.Dia >= desde) && (!ate.isValid() || v.Dia < ate))
                        lidas << v;
                return lidas;
            });
        agenda.DefinirDisponibilidade(ExpedienteDeTeste());
        agenda.Carregar();
        agenda.Atualizar();
        return agenda;
    }

    // The same store held whole, as every answer must be.
    TAgenda Inteira(const QDate &dia)
    {
        TAgenda agenda([](TVisitas &, TAlteracoes<TVisita> &) {});
        agenda.DefinirDisponibilidade(ExpedienteDeTeste());
        agenda.Carregar(FGuardadas);
        agenda.MostrarDia(dia);
        agenda.Atualizar();
        return agenda;
    }

private slots:
    void init()
    {
        // Two appointments a week for a year up to two months ahead, keyed in order.
        FGuardadas.clear();
        for (QDate dia = Hoje.addYears(-1); dia < Hoje.addMonths(2); dia = dia.addDays(3)) {
            FGuardadas << VisitaDeTeste(QStringLiteral("Cliente %1").arg(FGuardadas.size()), dia, H(9), H(10),
                                        FGuardadas.size() % 3 ? Agendado : Concluido);
            FGuardadas.last().ID = qint32(FGuardadas.size());
        }
        FLeituras = 0;
        FRecusarLeitura = FRecusarGravacao = false;
    }
    void cleanup() { Relogio::Liberar(); }

    void comecaPeloResumoDoMes()
    {
        const TAgenda agenda = Abrir();
        const QDate desde = PrimeiroDiaDoResumo(Hoje);
        QCOMPARE(agenda.CarregadoDesde(), desde);
        for (const TVisita &v : agenda.Visitas())
            QVERIFY(v.Dia >= desde);
        QCOMPARE(agenda.DiasPendentes(), Inteira(Hoje).DiasPendentes());
        QCOMPARE(ChavesDoDia(agenda), ChavesDoDia(Inteira(Hoje)));
    }

    // Going back reads only the days not held, keeps every index given so
    // far, and answers as the whole book does; going forward again reads nothing.
    void voltarLeSoOsDiasQueFaltam_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::newRow("mês anterior") << Hoje.addMonths(-1);
        QTest::newRow("meio ano antes") << Hoje.addMonths(-6).addDays(2);
        QTest::newRow("antes de tudo") << Hoje.addYears(-3);
        QTest::newRow("dentro do que já está") << Hoje.addDays(-3);
    }
    void voltarLeSoOsDiasQueFaltam()
    {
        QFETCH(QDate, dia);
        TAgenda agenda = Abrir();
        const TVisitas antes = agenda.Visitas();
        const int leituras = FLeituras;

        agenda.MostrarDia(dia);
        agenda.Atualizar();

        QCOMPARE(FLeituras, leituras + (PrimeiroDiaDoResumo(dia) < PrimeiroDiaDoResumo(Hoje) ? 1 : 0));
        for (int i = 0; i < antes.size(); ++i)
            QCOMPARE(agenda.Visitas()[i], antes[i]);
        const QList<qint32> chaves = Chaves(agenda.Visitas());
        QCOMPARE(QSet<qint32>(chaves.begin(), chaves.end()).size(), chaves.size());
        QCOMPARE(agenda.Dia(), dia);
        QCOMPARE(ChavesDoDia(agenda), ChavesDoDia(Inteira(dia)));
        QCOMPARE(agenda.DiasPendentes(), Inteira(dia).DiasPendentes());

        agenda.MostrarDia(Hoje);
        agenda.Abranger(dia);
        QCOMPARE(FLeituras, leituras + (PrimeiroDiaDoResumo(dia) < PrimeiroDiaDoResumo(Hoje) ? 1 : 0));

        agenda.Abranger(QDate());
        QCOMPARE(Chaves(agenda.Visitas()), Chaves(FGuardadas));
        QVERIFY(!agenda.CarregadoDesde().isValid());
    }

    void leituraRecusadaMantemOQueTinha()
    {
        TAgenda agenda = Abrir();
        const TVisitas antes = agenda.Visitas();
        FRecusarLeitura = true;
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, agenda.MostrarDia(Hoje.addMonths(-4)));
        QCOMPARE(agenda.Dia(), Hoje);
        QCOMPARE(agenda.CarregadoDesde(), PrimeiroDiaDoResumo(Hoje));
        QCOMPARE(agenda.Visitas(), antes);

        FRecusarLeitura = false;
        agenda.MostrarDia(Hoje.addMonths(-4));
        QCOMPARE(agenda.Dia(), Hoje.addMonths(-4));
    }

    // A refused new appointment leaves no trace that an older row read into
    // its place would be written for.
    void criacaoRecusadaNaoMarcaQuemVemDepois()
    {
        TAgenda agenda = Abrir();
        const int primeiroLido = int(agenda.Visitas().size());
        FRecusarGravacao = true;
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, agenda.Criar(agenda.Proposta(H(15), H(16))));
        FRecusarGravacao = false;
        agenda.MostrarDia(Hoje.addMonths(-2));
        QVERIFY(agenda.Visitas().size() > primeiroLido);

        TVisita editada = agenda.Visitas()[0];
        editada.Servico = QStringLiteral("Outro");
        agenda.Editar(0, editada);
        QCOMPARE(FEnviadas, QList<qsizetype>{0});
    }

    // Another desk edited a row, moved one to another day, booked a new one
    // and moved one to a day older than what is held: reading those days
    // again replaces rows where they sit and appends the new one, so every
    // index given so far still names its appointment, and the rows read are
    // what the store holds (a later save sends only what this desk changes).
    void renovarTrazOQueOutroComputadorGravou()
    {
        TAgenda agenda = Abrir();
        const TVisitas antes = agenda.Visitas();
        const auto guardada = [this](const QDate &dia) -> TVisita & {
            for (TVisita &v : FGuardadas)
                if (v.Dia == dia)
                    return v;
            qFatal("nenhum atendimento no dia");
        };
        // The store has a row every third day: tomorrow, in four days...
        const QDate editado = Hoje.addDays(1), de = Hoje.addDays(4), para = Hoje.addDays(5),
                    levadaDe = Hoje.addDays(7), antigo = Hoje.addMonths(-5);
        // The row whose save failed here keeps a mark that must not outlive the reading.
        const int recusada = agenda.Indice().Posicoes(editado).front();
        TVisita tentativa = agenda.Visitas()[recusada];
        tentativa.Servico = QStringLiteral("Daqui");
        FRecusarGravacao = true;
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, agenda.Editar(recusada, tentativa));
        FRecusarGravacao = false;

        guardada(editado).Servico = QStringLiteral("De lá");
        guardada(de).Dia = para;
        const qint32 levada = guardada(levadaDe).ID;
        guardada(levadaDe).Dia = antigo;
        FGuardadas << VisitaDeTeste(QStringLiteral("Nova"), Hoje, H(15), H(16));
        FGuardadas.last().ID = 9999;
        const QList<QDate> dias{antigo, Hoje, editado, de, para, levadaDe};

        QVERIFY(agenda.Renovar(dias));
        QVERIFY(!agenda.Renovar(dias));

        for (int i = 0; i < antes.size(); ++i)
            QCOMPARE(agenda.Visitas()[i].ID, antes[i].ID);
        for (const QDate &dia : {Hoje, editado, de, para, levadaDe})
            QCOMPARE(ChavesIndexadas(agenda, dia), ChavesIndexadas(Inteira(dia), dia));
        QCOMPARE(agenda.Visitas()[recusada].Servico, QStringLiteral("De lá"));
        QCOMPARE(agenda.Visitas().last().ID, 9999);
        QCOMPARE(agenda.CarregadoDesde(), PrimeiroDiaDoResumo(Hoje));
        agenda.Abranger(antigo);
        QCOMPARE(ChavesIndexadas(agenda, antigo), ChavesIndexadas(Inteira(antigo), antigo));
        QVERIFY(ChavesIndexadas(agenda, antigo).contains(levada));

        const int outra = agenda.Indice().Posicoes(Hoje.addDays(13)).front();
        TVisita editada = agenda.Visitas()[outra];
        editada.Servico = QStringLiteral("Só esta");
        agenda.Editar(outra, editada);
        QCOMPARE(FEnviadas, QList<qsizetype>{outra});
    }
};

QTEST_APPLESS_MAIN(tst_AgendaParcial)
#include "tst_AgendaParcial.moc"
