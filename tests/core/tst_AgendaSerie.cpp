// A change to one occurrence of a series, carried to the others the user
// chose, over a store that takes what it is handed.
#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

constexpr qint32 Serie = 7;
const QDate Primeira(2027, 1, 5); // a Tuesday; the series repeats weekly
const QDate Hoje(2027, 1, 13);    // after occurrences 1 and 2

} // namespace

class tst_AgendaSerie : public QObject {
    Q_OBJECT

    QList<qsizetype> FEnviadas; // rows handed to the store by the last save
    qint32 FProximaChave = 100;

    // Carla, six Tuesdays 09:00-10:00 from Primeira: 1 still pending though
    // past, 2 concluded, 4 cancelled. Davi on occurrence 5's day at 10:00.
    // The working hours allow no exceptions.
    // Indexes: occurrence k at k - 1, Davi at 6.
    TAgenda Abrir()
    {
        Relogio::Fixar(QDateTime(Hoje, QTime(8, 0)));
        const auto gravar = [this](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) {
            FEnviadas = alteracoes.Pendentes(visitas);
            for (const qsizetype i : std::as_const(FEnviadas))
                if (visitas[i].ID == 0)
                    visitas[i].ID = ++FProximaChave;
            alteracoes.Gravada();
        };
        TAgenda agenda(gravar, {}, [gravar](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes, TSerie &serie) {
            const QList<qsizetype> novas = alteracoes.Pendentes(visitas);
            gravar(visitas, alteracoes);
            serie.ID = 8;
            for (const qsizetype i : novas)
                visitas[i].Serie.Serie = serie.ID;
        });
        TVisitas visitas;
        for (int k = 1; k <= 6; ++k) {
            TVisita v = VisitaDeTeste(QStringLiteral("Carla"), Primeira.addDays(7 * (k - 1)), H(9), H(10));
            v.ID = k;
            v.Serie = {Serie, k, 6};
            visitas.append(v);
        }
        visitas[1].Estado = Concluido;
        visitas[3].Estado = Cancelado;
        TVisita davi = VisitaDeTeste(QStringLiteral("Davi"), Primeira.addDays(28), H(10), H(11));
        davi.ID = 50;
        visitas.append(davi);
        TDisponibilidade d = ExpedienteDeTeste();
        d.PermitirForaExpediente = false;
        agenda.DefinirDisponibilidade(d);
        agenda.Carregar(visitas);
        agenda.Atualizar();
        return agenda;
    }

    static QList<int> Numeros(const TAgenda &agenda, const QList<int> &indices)
    {
        QList<int> numeros;
        for (const int i : indices)
            numeros.append(agenda.Visitas()[i].Serie.Ocorrencia);
        return numeros;
    }

private slots:
    void cleanup() { Relogio::Liberar(); }

    void abrangidas_data()
    {
        QTest::addColumn<int>("ocorrencia");
        QTest::addColumn<int>("abrangencia");
        QTest::addColumn<QList<int>>("esperadas");
        QTest::newRow("somente este") << 3 << int(abSomenteEste) << QList<int>{3};
        QTest::newRow("este e os seguintes: sem o cancelado") << 3 << int(abEsteESeguintes) << QList<int>{3, 5, 6};
        QTest::newRow("os seguintes do quinto") << 5 << int(abEsteESeguintes) << QList<int>{5, 6};
        QTest::newRow("toda a série: sem o passado e o concluído") << 5 << int(abTodaSerie) << QList<int>{3, 5, 6};
        QTest::newRow("do passado: ele e os que vêm") << 1 << int(abTodaSerie) << QList<int>{1, 3, 5, 6};
    }

    void abrangidas()
    {
        QFETCH(int, ocorrencia);
        QFETCH(int, abrangencia);
        QFETCH(QList<int>, esperadas);
        const TAgenda agenda = Abrir();
        QCOMPARE(Numeros(agenda, agenda.Abrangidas(ocorrencia - 1, TAbrangencia(abrangencia))), esperadas);
    }

    // Rescheduling "this and the following" moves exactly those by the same
    // days, to the new time, and leaves the rest alone.
    void remarcarOsSeguintes()
    {
        TAgenda agenda = Abrir();
        const TVisitas antes = agenda.Visitas();
        TVisita terceira = antes[2];
        terceira.Dia = terceira.Dia.addDays(1);
        terceira.Inicio = H(14);
        terceira.Fim = H(15, 30);
        terceira.Servico = QStringLiteral("Escova");
        agenda.Remarcar(2, terceira, abEsteESeguintes);
        QCOMPARE(FEnviadas, (QList<qsizetype>{2, 4, 5}));
        for (const int i : {2, 4, 5}) {
            const TVisita &v = agenda.Visitas()[i];
            QCOMPARE(v.Dia, antes[i].Dia.addDays(1));
            QCOMPARE(v.Inicio, H(14));
            QCOMPARE(v.Fim, H(15, 30));
            QCOMPARE(v.Servico, QStringLiteral("Escova"));
            QCOMPARE(v.Serie, antes[i].Serie);
            QCOMPARE(v.ID, antes[i].ID);
        }
        for (const int i : {0, 1, 3, 6})
            QCOMPARE(agenda.Visitas()[i], antes[i]);
        QCOMPARE(agenda.Dia(), antes[2].Dia.addDays(1));
    }

    // An occurrence moved on its own keeps its time through a change that
    // leaves the time alone, and takes the new time when the time changes.
    void ocorrenciaMovidaAntes_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("esperado");
        QTest::newRow("só o serviço muda") << H(9) << H(11);
        QTest::newRow("o horário muda") << H(14) << H(14);
    }

    void ocorrenciaMovidaAntes()
    {
        QFETCH(int, inicio);
        QFETCH(int, esperado);
        TAgenda agenda = Abrir();
        TVisita sexta = agenda.Visitas()[5];
        sexta.Inicio = H(11);
        sexta.Fim = H(12);
        agenda.Editar(5, sexta, abSomenteEste);
        TVisita terceira = agenda.Visitas()[2];
        terceira.Servico = QStringLiteral("Escova");
        terceira.Inicio = inicio;
        terceira.Fim = inicio + 60;
        agenda.Editar(2, terceira, abEsteESeguintes);
        QCOMPARE(agenda.Visitas()[5].Servico, QStringLiteral("Escova"));
        QCOMPARE(agenda.Visitas()[5].Inicio, esperado);
        QCOMPARE(agenda.Visitas()[5].Fim, esperado + 60);
    }

    // One occurrence that cannot go where the change takes it refuses the
    // whole change, naming it; nothing is handed to the store.
    void remarcarRecusado_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("conflito no quinto")
            << 0 << H(10, 30)
            << "O 5º atendimento da série não pode ir para 02/02/2027, das 10:30 às 11:30: Conflito com Davi, das "
               "10:00 às 11:00. Ajuste o horário. Nada foi alterado.";
        QTest::newRow("sábado sem expediente, a própria primeiro")
            << 4 << H(9)
            << "O 3º atendimento da série não pode ir para 23/01/2027, das 09:00 às 10:00: Não há expediente "
               "configurado para sábado (23/01/2027). Os parâmetros operacionais não permitem exceções. Nada foi "
               "alterado.";
    }

    void remarcarRecusado()
    {
        QFETCH(int, dias);
        QFETCH(int, inicio);
        QFETCH(QString, mensagem);
        TAgenda agenda = Abrir();
        const TVisitas antes = agenda.Visitas();
        TVisita terceira = antes[2];
        terceira.Dia = terceira.Dia.addDays(dias);
        terceira.Inicio = inicio;
        terceira.Fim = inicio + 60;
        FEnviadas.clear();
        try {
            agenda.Remarcar(2, terceira, abEsteESeguintes);
            QFAIL("a alteração foi aceita");
        } catch (const ErroRegraAgenda &erro) {
            QCOMPARE(QString::fromUtf8(erro.what()), mensagem);
        }
        QVERIFY(FEnviadas.isEmpty());
        QCOMPARE(agenda.Visitas(), antes);
    }

    // An exception answered for the occurrence the user edited reaches no
    // other: "Toda a série" into the break names each row it would put
    // outside the hours, and goes in only with the exception answered for
    // all of them; a row that keeps its time is not asked about.
    void excecaoNaoSeEspalha_data()
    {
        QTest::addColumn<int>("abrangencia");
        QTest::addColumn<bool>("excecao");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QList<int>>("fora");
        QTest::newRow("toda a série sem a exceção")
            << int(abTodaSerie) << false
            << "O 3º atendimento da série não pode ir para 19/01/2027, das 12:00 às 13:00: O horário escolhido "
               "coincide com o intervalo de 12:00 a 13:00. Só pode ser salvo como exceção. Nada foi alterado."
            << QList<int>{3, 5, 6};
        QTest::newRow("toda a série com a exceção") << int(abTodaSerie) << true << "" << QList<int>{3, 5, 6};
        QTest::newRow("só este com a exceção") << int(abSomenteEste) << true << "" << QList<int>{3};
        QTest::newRow("só este sem a exceção")
            << int(abSomenteEste) << false
            << "O horário escolhido coincide com o intervalo de 12:00 a 13:00.\nSó pode ser salvo como exceção. "
               "Escolha um horário livre antes ou depois do intervalo."
            << QList<int>{3};
    }

    void excecaoNaoSeEspalha()
    {
        QFETCH(int, abrangencia);
        QFETCH(bool, excecao);
        QFETCH(QString, recusa);
        QFETCH(QList<int>, fora);
        TAgenda agenda = Abrir();
        TDisponibilidade d = agenda.Disponibilidade();
        d.PermitirForaExpediente = true;
        agenda.DefinirDisponibilidade(d);
        const TVisitas antes = agenda.Visitas();
        TVisita terceira = antes[2];
        terceira.Inicio = H(12);
        terceira.Fim = H(13);

        QList<int> nomeadas;
        for (const TOcorrencia &o : agenda.ConferirMudanca(2, terceira, TAbrangencia(abrangencia))) {
            QCOMPARE(o.Situacao, soForaDoExpediente);
            nomeadas.append(o.Numero);
        }
        QCOMPARE(nomeadas, fora);

        QString mensagem;
        try {
            agenda.Editar(2, terceira, TAbrangencia(abrangencia), excecao);
        } catch (const ErroAgenda &erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        QCOMPARE(mensagem, recusa);
        for (int i = 0; i < antes.size(); ++i) {
            const bool movida = recusa.isEmpty() && fora.contains(antes[i].Serie.Ocorrencia) && i < 6;
            QCOMPARE(agenda.Visitas()[i].Inicio, movida ? H(12) : antes[i].Inicio);
        }
    }

    void cancelarTodaASerie()
    {
        TAgenda agenda = Abrir();
        agenda.Cancelar(4, QStringLiteral("Mudou de cidade"), abTodaSerie);
        QCOMPARE(FEnviadas, (QList<qsizetype>{2, 4, 5}));
        for (const int i : {2, 4, 5}) {
            QCOMPARE(agenda.Visitas()[i].Estado, Cancelado);
            QCOMPARE(agenda.Visitas()[i].MotivoCancelamento, QStringLiteral("Mudou de cidade"));
        }
        QCOMPARE(agenda.Visitas()[0].Estado, Agendado);
        QCOMPARE(agenda.Visitas()[1].Estado, Concluido);
    }

    // The chosen occurrences become appointments of the model, each on its
    // day and time, numbered as the rule numbers them, stored in one write.
    void criarSerie()
    {
        TAgenda agenda = Abrir();
        TVisita modelo = VisitaDeTeste(QStringLiteral("Elis"), QDate(2027, 3, 1), H(15), H(16));
        modelo.ID = 77;
        modelo.Relato = QStringLiteral("não vai");
        TPedidoSerie pedido;
        pedido.Serie.Total = 4;
        pedido.Escolhidas = {{1, QDate(2027, 3, 1), H(15), H(16), soLivre, {}},
                             {3, QDate(2027, 3, 15), H(16), H(17), soLivre, {}},
                             {4, QDate(2027, 3, 22), H(15), H(16), soFeriado, {}}};
        const int primeiro = agenda.CriarSerie(modelo, pedido);
        QCOMPARE(primeiro, 7);
        QCOMPARE(FEnviadas, (QList<qsizetype>{7, 8, 9}));
        const QList<int> numeros{1, 3, 4};
        for (int k = 0; k < 3; ++k) {
            const TVisita &v = agenda.Visitas()[7 + k];
            QCOMPARE(v.Cliente, QStringLiteral("Elis"));
            QCOMPARE(v.Dia, pedido.Escolhidas[k].Dia);
            QCOMPARE(v.Inicio, pedido.Escolhidas[k].Inicio);
            QCOMPARE(v.Serie, (TVinculoSerie{8, numeros[k], 4}));
            QVERIFY(v.ID > 100);
        }
        QCOMPARE(agenda.Dia(), QDate(2027, 3, 1));
    }
};

QTEST_GUILESS_MAIN(tst_AgendaSerie)
#include "tst_AgendaSerie.moc"
