#include "core/Agenda.h"
#include "core/Calendario.h"
#include "core/ErroAgenda.h"
#include "core/GradeDia.h"
#include "core/ModeloLembrete.h"
#include "core/Relogio.h"
#include "core/SugestoesHorario.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

const QDate Inicio(2026, 11, 2); // a Monday; the book spans six weeks from it
constexpr int Semanas = 6;

// What a rule about one day sees when it looks at every row of the book.
QList<int> PosicoesPorVarredura(const TVisitas &visitas, const QDate &dia)
{
    QList<int> posicoes;
    // Positions come out in ascending order, which the index has to match. Two null dates compare
    // equal, so the rows with no day form a group of their own.
    for (int i = 0; i < int(visitas.size()); ++i)
        if (visitas[i].Dia == dia)
            posicoes.append(i);
    return posicoes;
}

// Returns the lowest position that overlaps, or -1. Times are half-open: a row of 540-600 does not
// stop a proposal of 600-630, as 600 < 600 is false. Rows with an unknown state still block,
// because just the cancelled ones are passed over.
int ConflitoPorVarredura(const TVisitas &visitas, const TVisita &proposta, int ignorar)
{
    for (int i = 0; i < int(visitas.size()); ++i) {
        const TVisita &v = visitas[i];
        if (i != ignorar && v.Estado != Cancelado && v.Dia == proposta.Dia && proposta.Inicio < v.Fim
            && v.Inicio < proposta.Fim)
            return i;
    }
    return -1;
}

// The free-slot list as it was first written: every candidate slot looked up
// in the whole array.
THorariosLivres LivresPorVarredura(const TVisitas &visitas, const TDisponibilidade &d, const QDate &dia,
                                   int duracao, int ignorar)
{
    const auto alinhar = [&d](int minutos) {
        minutos = std::clamp(minutos, 0, 1440);
        return d.HoraCheia && minutos % 60 ? minutos + 60 - minutos % 60 : minutos;
    };
    THorariosLivres livres;
    const auto listar = [&](int de, int ate) {
        TVisita candidato;
        candidato.Dia = dia;
        for (int inicio = alinhar(de); inicio + duracao <= std::clamp(ate, 0, 1440);) {
            candidato.Inicio = inicio;
            candidato.Fim = inicio + duracao;
            const int conflito = ConflitoPorVarredura(visitas, candidato, ignorar);
            if (conflito < 0)
                livres.append({candidato.Inicio, candidato.Fim});
            inicio = alinhar(conflito < 0 ? candidato.Fim : visitas[conflito].Fim);
        }
    };
    if (d.Pausa) {
        listar(d.Abertura, d.InicioPausa);
        listar(std::max(d.FimPausa, d.InicioPausa), d.Fechamento);
    } else {
        listar(d.Abertura, d.Fechamento);
    }
    return livres;
}

// Random books and operations, damaged rows included: dates with no day,
// far from the others or on weekends, starts after ends, empty and
// out-of-day times, state codes nobody knows.
class TSorteio
{
public:
    // The same seed repeats the same draws, so a step that failed can be reached again.
    explicit TSorteio(quint32 semente) : FGerador(semente) {}

    // Gives 0 to n - 1, so n has to be positive.
    int Ate(int n) { return int(FGerador.bounded(n)); }
    bool Chance(int porcento) { return Ate(100) < porcento; }

    QDate Dia()
    {
        if (Chance(3))
            return QDate();
        if (Chance(2))
            return QDate(1900, 1, 1);
        // Offsets 0 to 41 run from that Monday to Sunday, 13 December, weekends included.
        return Inicio.addDays(Ate(Semanas * 7));
    }

    TVisita Visita()
    {
        TVisita v = VisitaDeTeste(QStringLiteral("Cliente %1").arg(Ate(1000)), Dia(), 0, 0);
        // Sparse enough that a day keeps free slots for the list to find.
        v.Inicio = H(7) + Ate(11 * 12) * 5;
        // Lasts 5 to 60 minutes. The latest start is 07:00 + 131 * 5 minutes = 17:55, so an
        // undamaged row ends by 18:55.
        v.Fim = v.Inicio + 5 * (1 + Ate(12));
        if (Chance(4))
            std::swap(v.Inicio, v.Fim);
        if (Chance(2))
            v.Fim = v.Inicio;
        // This and the next change replace one end alone, after the swap and the emptying above,
        // so one row can carry several kinds of damage.
        if (Chance(2))
            v.Inicio = -Ate(3000);
        if (Chance(2))
            v.Fim = 1440 + Ate(3000);
        const int estado = Ate(100);
        // Out of 100 draws, 35 are scheduled, 20 done, 40 cancelled and 5 get a code from 3 to
        // 202.
        v.Estado = estado < 35 ? Agendado : estado < 55 ? Concluido : estado < 95 ? Cancelado : TEstado(3 + Ate(200));
        return v;
    }

private:
    QRandomGenerator FGerador;
};

} // namespace

// The book answers through its day index what looking at every row would
// answer, whatever the rows hold and whatever was done to them before.
class tst_IndiceDias : public QObject {
    Q_OBJECT

    bool FRecusar = false;
    bool FGravacaoPedida = false; // the book handed the change to the store: its own rule let it through
    // Shared by the first load and the save callback and not reset between seeds, so no key is
    // handed out twice.
    qint32 FProximaChave = 0;

    // Compares, for one day, every answer the book gives through its index
    // with the answer of looking at the whole array.
    void ConferirDia(const TAgenda &agenda, const QDate &dia, TSorteio &sorteio)
    {
        const TVisitas &visitas = agenda.Visitas();
        const TDisponibilidade &d = agenda.Disponibilidade();
        const TPosicoes doDia = agenda.Indice().Posicoes(dia);
        QCOMPARE(QList<int>(doDia.begin(), doDia.end()), PosicoesPorVarredura(visitas, dia));

        // The appointment being edited is mostly one of the day's.
        int ignorar = -1;
        if (!doDia.empty() && sorteio.Chance(50))
            ignorar = doDia[size_t(sorteio.Ate(int(doDia.size())))];
        else if (sorteio.Chance(20))
            ignorar = sorteio.Ate(int(visitas.size()));
        // The proposal keeps its random, perhaps damaged times; only its day is forced to the one
        // under test.
        TVisita proposta = sorteio.Visita();
        proposta.Dia = dia;
        QCOMPARE(BuscarConflito(visitas, doDia, proposta, ignorar), ConflitoPorVarredura(visitas, proposta, ignorar));

        TDisponibilidade horario = d;
        horario.HoraCheia = sorteio.Chance(30);
        horario.Pausa = sorteio.Chance(70);
        // A duration of 0 is worth comparing between the two overloads, message included, but must
        // not reach the reference scan below.
        const int duracao = sorteio.Chance(10) ? 0 : 1 + sorteio.Ate(60);
        const TSugestoesHorario indexada =
            ListarSugestoesHorario(visitas, doDia, horario, dia, QString::number(duracao), ignorar);
        const TSugestoesHorario varrida = ListarSugestoesHorario(visitas, horario, dia, QString::number(duracao), ignorar);
        QCOMPARE(indexada.Horarios, varrida.Horarios);
        QCOMPARE(indexada.Mensagem, varrida.Mensagem);
        // The reference scan knows nothing of working days, so it is a fair comparison only on a
        // day that has opening hours.
        if (duracao > 0 && DiaUtil(horario, dia))
            QCOMPARE(indexada.Horarios, LivresPorVarredura(visitas, horario, dia, duracao, ignorar));

        const TDiaAgenda valor = CalcularDia(visitas, doDia, dia, d, Relogio::Hoje());
        const TDiaAgenda referencia = CalcularDia(visitas, dia, d, Relogio::Hoje());
        QCOMPARE(valor.Indices, referencia.Indices);
        QCOMPARE(valor.Blocos, referencia.Blocos);
        QCOMPARE(valor.Cancelados, referencia.Cancelados);
        QCOMPARE(valor.Grade.Inicio(), referencia.Grade.Inicio());
        QCOMPARE(valor.Grade.Fim(), referencia.Grade.Fim());

        QCOMPARE(AtendimentosParaLembrete(visitas, doDia, dia), AtendimentosParaLembrete(visitas, dia));
        // Draws a minute from opening time up to the one before closing.
        const int minuto = d.Abertura + sorteio.Ate(d.Fechamento - d.Abertura);
        QCOMPARE(AjustarLacuna(visitas, doDia, d, dia, minuto), AjustarLacuna(visitas, d, dia, minuto));
    }

    // The book's own view of its shown day and of the month calendar.
    void ConferirLivro(const TAgenda &agenda)
    {
        // The book keeps its own result for the shown day, so this catches one left stale by a
        // step, which the fresh calculations for a single day would not reveal.
        const TDiaAgenda referencia = CalcularDia(agenda.Visitas(), agenda.Dia(), agenda.Disponibilidade(), Relogio::Hoje());
        QCOMPARE(agenda.DoDia().Indices, referencia.Indices);
        QCOMPARE(agenda.DoDia().Blocos, referencia.Blocos);
        QCOMPARE(agenda.DoDia().Cancelados, referencia.Cancelados);
        QCOMPARE(MontarResumoMes(agenda.DiasPendentes(), agenda.Dia()),
                 MontarResumoMes(DiasPendentes(agenda.Visitas()), agenda.Dia()));
    }

private slots:
    // Runs after each seed, also after a failure, so the fixed clock does not reach the next one.
    void cleanup() { Relogio::Liberar(); }

    void respondeComoAVarredura_data()
    {
        QTest::addColumn<quint32>("semente");
        for (const quint32 semente : {1u, 2024u, 777777u})
            QTest::newRow(qPrintable(QStringLiteral("semente %1").arg(semente))) << semente;
    }

    void respondeComoAVarredura()
    {
        QFETCH(quint32, semente);
        TSorteio sorteio(semente);
        Relogio::Fixar(QDateTime(Inicio.addDays(9), QTime(10, 0)));
        TAgenda agenda([this](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) {
            FGravacaoPedida = true;
            if (FRecusar)
                throw ErroAgenda(QStringLiteral("Gravação recusada."));
            for (const qsizetype i : alteracoes.Pendentes(visitas))
                if (visitas[i].ID == 0)
                    visitas[i].ID = ++FProximaChave;
            alteracoes.Gravada();
        });
        agenda.DefinirDisponibilidade(ExpedienteDeTeste(true, 5));

        TVisitas inicial;
        for (int i = 0; i < 2000; ++i) {
            inicial.append(sorteio.Visita());
            inicial.last().ID = ++FProximaChave;
        }
        agenda.Carregar(inicial);
        agenda.MostrarDia(Inicio);
        agenda.Atualizar();

        QList<QDate> dias = {QDate(), QDate(1900, 1, 1), Inicio.addDays(-1), Inicio.addDays(Semanas * 7)};
        for (int i = 0; i < Semanas * 7; ++i)
            dias.append(Inicio.addDays(i));

        for (int passo = 0; passo < 1500; ++passo) {
            const int total = int(agenda.Visitas().size());
            const int indice = sorteio.Ate(total);
            const TVisita antes = agenda.Visitas()[indice];
            TVisita nova = sorteio.Visita();
            FRecusar = sorteio.Chance(20);
            FGravacaoPedida = false;
            try {
                switch (sorteio.Ate(6)) {
                // Any time may go in as an exception; a conflict the book refuses.
                case 0:
                    agenda.Criar(nova, true);
                    break;
                case 1:
                    agenda.Editar(indice, nova, abSomenteEste, true);
                    break;
                case 2:
                    agenda.Remarcar(indice, nova, abSomenteEste, true);
                    break;
                case 3:
                    // The record handed in may carry another day too.
                    agenda.Concluir(indice, sorteio.Chance(80) ? antes : nova);
                    break;
                case 4:
                    agenda.Cancelar(indice, QStringLiteral("Desmarcou."));
                    break;
                default:
                    // A reload of what memory holds, one row changed by hand.
                    if (!FRecusar) {
                        TVisitas recarregadas = agenda.Visitas();
                        recarregadas[indice] = nova;
                        agenda.Carregar(recarregadas);
                        agenda.MostrarDia(nova.Dia);
                        agenda.Atualizar();
                    }
                    break;
                }
                QVERIFY(!FRecusar || agenda.Visitas().size() == total);
            } catch (const ErroAgenda &) {
                QVERIFY(FRecusar || !FGravacaoPedida);
                QCOMPARE(agenda.Visitas().size(), total);
                QCOMPARE(agenda.Visitas()[indice], antes);
            }
            FRecusar = false;

            // The days the step touched, the shown one, and now and then all of them.
            QList<QDate> conferir = {antes.Dia, nova.Dia, agenda.Dia()};
            if (passo % 250 == 0)
                conferir += dias;
            for (const QDate &dia : std::as_const(conferir))
                if (!QTest::currentTestFailed())
                    ConferirDia(agenda, dia, sorteio);
            if (!QTest::currentTestFailed())
                ConferirLivro(agenda);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("Divergência no passo %1.").arg(passo)));
        }
    }
};

QTEST_MAIN(tst_IndiceDias)
#include "tst_IndiceDias.moc"
