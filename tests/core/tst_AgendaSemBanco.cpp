#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "tests/apoio/OperacoesDeAgenda.h"

#include <QtTest>

namespace {

const QDate Sexta(2026, 12, 4);

} // namespace

// The book's undo, with a store that takes or refuses what it is handed:
// no engine is needed to see that a refused write leaves the book as it was.
class tst_AgendaSemBanco : public QObject {
    Q_OBJECT

    bool FRecusar = false;
    QList<qsizetype> FEnviadas; // rows handed to the store by the last save
    qint32 FProximaChave = 10;

    // Ana 09:00 and Bia 14:00, pending on Friday, stored; Friday shown and today.
    TAgenda Abrir()
    {
        Relogio::Fixar(QDateTime(Sexta, QTime(10, 0)));
        TAgenda agenda([this](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) {
            FEnviadas = alteracoes.Pendentes(visitas);
            if (FRecusar)
                throw ErroAgenda(QStringLiteral("Gravação recusada."));
            for (const qsizetype i : std::as_const(FEnviadas))
                if (visitas[i].ID == 0)
                    visitas[i].ID = ++FProximaChave;
            alteracoes.Gravada();
        });
        TVisitas visitas = {VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)),
                            VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(14), H(15))};
        visitas[0].ID = 1;
        visitas[1].ID = 2;
        agenda.DefinirDisponibilidade(ExpedienteDeTeste());
        agenda.Carregar(visitas);
        agenda.Atualizar();
        return agenda;
    }

private slots:
    void init() { FRecusar = false; }
    void cleanup() { Relogio::Liberar(); }

    void falhaDesfaz_data()
    {
        QTest::addColumn<QString>("operacao");
        for (const char *operacao : {"criar", "editar", "remarcar", "concluir", "cancelar", "faltou", "confirmar"})
            QTest::newRow(operacao) << operacao;
    }

    void falhaDesfaz()
    {
        QFETCH(QString, operacao);
        TAgenda agenda = Abrir();
        const TVisitas antes = agenda.Visitas();
        const QList<int> indices = agenda.DoDia().Indices;
        const QList<int> blocos = agenda.DoDia().Blocos;

        FRecusar = true;
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, OperarEmAna(agenda, operacao, QStringLiteral("Recusado")));
        QCOMPARE(agenda.Visitas(), antes);
        QCOMPARE(agenda.Dia(), Sexta);
        QCOMPARE(agenda.DoDia().Indices, indices);
        QCOMPARE(agenda.DoDia().Blocos, blocos);

        // Nothing of the refused change stays pending: the next save sends
        // only its own row.
        FRecusar = false;
        TVisita bia = agenda.Visitas()[1];
        bia.Servico = QStringLiteral("Escova");
        agenda.Editar(1, bia);
        QCOMPARE(FEnviadas, QList<qsizetype>{1});
        QCOMPARE(agenda.Visitas()[0], antes[0]);
    }

    // A no-show can be recorded from the appointment's start on, never before.
    void faltaSoDepoisDoInicio_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QTime>("agora");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("um minuto antes") << 0 << QTime(8, 59) << "A falta só pode ser registrada a partir do horário "
                                                                 "do atendimento, 04/12/2026 às 09:00.";
        QTest::newRow("no início") << 0 << QTime(9, 0) << "";
        QTest::newRow("mais tarde no dia") << 1 << QTime(10, 0) << "A falta só pode ser registrada a partir do "
                                                                   "horário do atendimento, 04/12/2026 às 14:00.";
    }

    void faltaSoDepoisDoInicio()
    {
        QFETCH(int, indice);
        QFETCH(QTime, agora);
        QFETCH(QString, recusa);
        TAgenda agenda = Abrir();
        const TVisitas antes = agenda.Visitas();
        Relogio::Fixar(QDateTime(Sexta, agora));
        FEnviadas.clear();
        // Known before asking, and a rule's refusal, not a failure of the store.
        QCOMPARE(agenda.RecusaFalta(indice), recusa);
        try {
            agenda.RegistrarFalta(indice);
            QVERIFY(recusa.isEmpty());
            QCOMPARE(agenda.Visitas()[indice].Estado, NaoCompareceu);
            QCOMPARE(FEnviadas, QList<qsizetype>{indice});
        } catch (const ErroRegraAgenda &erro) {
            QCOMPARE(erro.Mensagem(), recusa);
            QCOMPARE(agenda.Visitas(), antes);
            QVERIFY(FEnviadas.isEmpty());
        }
    }

    // The client confirmed a day and a time: a change that moves either
    // drops the mark, any other keeps it; a reminder never overrides an answer.
    void confirmacaoAcompanhaHorario_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<int>("esperada");
        QTest::newRow("outro serviço") << "servico" << int(cfConfirmado);
        QTest::newRow("só o fim") << "fim" << int(cfConfirmado);
        QTest::newRow("outro início") << "inicio" << int(cfNaoPerguntado);
        QTest::newRow("outro dia") << "dia" << int(cfNaoPerguntado);
        QTest::newRow("lembrete depois da resposta") << "lembrete" << int(cfConfirmado);
    }

    void confirmacaoAcompanhaHorario()
    {
        QFETCH(QString, mudanca);
        QFETCH(int, esperada);
        TAgenda agenda = Abrir();
        agenda.DefinirConfirmacao(0, cfConfirmado);
        QCOMPARE(FEnviadas, QList<qsizetype>{0});
        TVisita ana = agenda.Visitas()[0];
        if (mudanca == u"lembrete") {
            agenda.MarcarLembreteEnviado(0);
        } else {
            if (mudanca == u"servico")
                ana.Servico = QStringLiteral("Escova");
            else if (mudanca == u"fim")
                ana.Fim = H(10, 30);
            else if (mudanca == u"inicio")
                ana.Inicio = H(9, 15);
            else
                ana.Dia = ana.Dia.addDays(3);
            if (mudanca == u"dia")
                agenda.Remarcar(0, ana);
            else
                agenda.Editar(0, ana);
        }
        QCOMPARE(int(agenda.Visitas()[0].Confirmacao), esperada);
        // The mark does not move the shown day.
        agenda.DefinirConfirmacao(1, cfRecusado);
        QCOMPARE(agenda.Visitas()[1].Confirmacao, cfRecusado);
    }
};

QTEST_MAIN(tst_AgendaSemBanco)
#include "tst_AgendaSemBanco.moc"
