// Several professionals in one book: each has a column of time of their
// own, with their own hours, days off and services, and the booking rule,
// the free-slot list, series and the waiting list look at that column only.
#include "core/Agenda.h"
#include "core/ConferenciaSerie.h"
#include "core/ErroAgenda.h"
#include "core/FiltroProfissional.h"
#include "core/ListaEspera.h"
#include "core/Profissional.h"
#include "core/QualquerProfissional.h"
#include "core/RegraAgendamento.h"
#include "core/RegrasCadastro.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Quarta(2027, 3, 3);
const QDate Quinta(2027, 3, 4);

// Ana (1) works the company's hours; Bia (2) works 13:00-19:00 without a
// break and is off on Thursday; Caio (3) performs only "Barba".
TProfissionais Equipe()
{
    TProfissional ana;
    ana.ID = 1;
    ana.Nome = QStringLiteral("Ana");
    ana.Ativo = true;
    ana.Expediente = ExpedienteDe(ExpedienteDeTeste());
    TProfissional bia = ana;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia");
    bia.Expediente.Abertura = H(13);
    bia.Expediente.Fechamento = H(19);
    bia.Expediente.Pausa = false;
    bia.Folgas = {{Quinta, Quinta, QStringLiteral("Curso")}};
    TProfissional caio = ana;
    caio.ID = 3;
    caio.Nome = QStringLiteral("Caio");
    caio.TodosServicos = false;
    caio.Servicos = {20};
    return {ana, bia, caio};
}

TServicos Servicos()
{
    return {{.ID = 10, .Nome = QStringLiteral("Corte"), .Ativo = true},
            {.ID = 20, .Nome = QStringLiteral("Barba"), .Ativo = true}};
}

TVisita De(qint32 profissional, const QString &cliente, const QDate &dia, int inicio, int fim)
{
    TVisita v = VisitaDeTeste(cliente, dia, inicio, fim);
    v.IdProfissional = profissional;
    return v;
}

TAgenda AgendaDe(const TVisitas &visitas, const TMargens &m = {})
{
    TAgenda agenda([](TVisitas &lista, TAlteracoes<TVisita> &alteracoes) {
        for (const qsizetype i : alteracoes.Pendentes(lista))
            if (lista[i].ID == 0)
                lista[i].ID = int(i) + 100;
        alteracoes.Gravada();
    });
    agenda.DefinirDisponibilidade(ExpedienteDeTeste());
    agenda.DefinirMargens(m);
    agenda.DefinirProfissionais(Equipe());
    agenda.Carregar(visitas);
    return agenda;
}

QStringList Textos(const TSugestoesQualquer &s)
{
    QStringList textos;
    for (const THorarioDeQualquer &h : s.Horarios) {
        QStringList quem;
        for (const qint32 id : h.Livres)
            quem << QString::number(id);
        textos << FormatarHora(h.Horario.Inicio) + u' ' + quem.join(u',');
    }
    return textos;
}

} // namespace

class tst_Profissionais : public QObject {
    Q_OBJECT

private slots:
    // The book's rule for a new appointment against Ana's 10:00-11:00
    // "Corte" at the premises and Bia's 14:00-15:00 visit, with 20 minutes
    // of travel between visits and 15 minutes kept after a "Corte".
    void conferir_data()
    {
        QTest::addColumn<int>("profissional");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<bool>("visita");
        QTest::addColumn<int>("causa");
        QTest::addColumn<QString>("motivo");

        QTest::newRow("outro profissional no mesmo minuto") << 3 << Quarta << H(10) << H(11) << false
                                                            << int(crNenhuma) << "";
        QTest::newRow("o mesmo profissional duas vezes")
            << 1 << Quarta << H(10) << H(11) << false << int(crConflito)
            << "Conflito com Rui, das 10:00 às 11:00. Ajuste o horário.";
        QTest::newRow("Ana na hora da visita de Bia") << 1 << Quarta << H(14) << H(15) << false << int(crNenhuma)
                                                      << "";
        QTest::newRow("o intervalo depois do serviço é de quem atendeu")
            << 1 << Quarta << H(11) << H(11, 30) << false << int(crConflito)
            << "O intervalo de 15 min depois do serviço Corte não cabe entre este atendimento e o de Rui (10:00 - "
               "11:00).";
        QTest::newRow("sem intervalo na coluna de outro") << 3 << Quarta << H(11) << H(11, 30) << false
                                                          << int(crNenhuma) << "";
        QTest::newRow("o deslocamento da visita é de quem viaja")
            << 2 << Quarta << H(15) << H(15, 30) << true << int(crConflito)
            << "O intervalo de 15 min depois do serviço Corte e o intervalo de deslocamento de 20 min entre visitas "
               "não cabem entre este atendimento e o de Lia (14:00 - 15:00).";
        QTest::newRow("visita de outro logo depois") << 1 << Quarta << H(15) << H(15, 30) << true
                                                     << int(crNenhuma) << "";
        QTest::newRow("fora do horário de Bia") << 2 << Quarta << H(9) << H(10) << false
                                                << int(crForaDoExpediente)
                                                << "O expediente deste dia vai de 13:00 a 19:00.";
        QTest::newRow("Bia antes de abrir, na pausa de Ana")
            << 2 << Quarta << H(12, 30) << H(13, 30) << false << int(crForaDoExpediente)
            << "O expediente deste dia vai de 13:00 a 19:00.";
        QTest::newRow("Bia depois do fechamento da empresa") << 2 << Quarta << H(17) << H(18) << false
                                                             << int(crNenhuma) << "";
        QTest::newRow("a folga de Bia") << 2 << Quinta << H(14) << H(15) << false << int(crForaDoExpediente)
                                        << "O profissional está de folga em 04/03/2027 (Curso).";
        QTest::newRow("Ana trabalha na folga de Bia") << 1 << Quinta << H(14) << H(15) << false
                                                      << int(crNenhuma) << "";
    }
    void conferir()
    {
        QFETCH(int, profissional);
        QFETCH(QDate, dia);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(bool, visita);
        QFETCH(int, causa);
        QFETCH(QString, motivo);

        TVisitas visitas{De(1, QStringLiteral("Rui"), Quarta, H(10), H(11)),
                         De(2, QStringLiteral("Lia"), Quarta, H(14), H(15))};
        visitas[1].TipoAtendimento = taVisitaExterna;
        TServicos servicos = Servicos();
        servicos[0].IntervaloDepois = 15;
        TDisponibilidade d = ExpedienteDeTeste();
        d.Deslocamento = 20;
        const TAgenda agenda = AgendaDe(visitas, MargensDe(servicos, d));

        TVisita proposta = agenda.Proposta(inicio, fim, profissional);
        proposta.Dia = dia;
        proposta.Fim = fim;
        proposta.Cliente = QStringLiteral("Nova");
        proposta.Servico = QStringLiteral("Barba");
        proposta.TipoAtendimento = visita ? taVisitaExterna : taEstabelecimento;
        QCOMPARE(proposta.IdProfissional, profissional);
        const TConferenciaHorario c = agenda.Conferir(proposta);
        QCOMPARE(int(c.Causa), causa);
        QCOMPARE(c.Motivo, motivo);
    }

    // The book stores two professionals at the same minute and refuses the
    // same professional twice with the sentence naming the appointment.
    void criarNaMesmaHora()
    {
        TAgenda agenda = AgendaDe({});
        agenda.MostrarDia(Quarta);
        agenda.Criar(De(1, QStringLiteral("Rui"), Quarta, H(14), H(15)));
        agenda.Criar(De(2, QStringLiteral("Lia"), Quarta, H(14), H(15)));
        try {
            agenda.Criar(De(1, QStringLiteral("Leo"), Quarta, H(14, 30), H(15, 30)));
            QFAIL("o mesmo profissional duas vezes");
        } catch (const ErroRegraAgenda &e) {
            QCOMPARE(e.Mensagem(), QStringLiteral("Conflito com Rui, das 14:00 às 15:00. Ajuste o horário."));
        }
        agenda.Criar(De(3, QStringLiteral("Leo"), Quarta, H(14, 30), H(15, 30)));
        QCOMPARE(agenda.Visitas().size(), 3);
    }

    // Who performs a service: everyone the one-off service; a registered
    // one by its key; a name no service has, only those who perform all.
    void realizaServico_data()
    {
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QStringList>("quem");

        QTest::newRow("Corte") << "Corte" << QStringList{"Ana", "Bia"};
        QTest::newRow("Barba") << "Barba" << QStringList{"Ana", "Bia", "Caio"};
        QTest::newRow("avulso") << ServicoAvulso << QStringList{"Ana", "Bia", "Caio"};
        QTest::newRow("serviço de nome antigo") << "Escova" << QStringList{"Ana", "Bia"};
    }
    void realizaServico()
    {
        QFETCH(QString, servico);
        QFETCH(QStringList, quem);
        TProfissionais equipe = Equipe();
        equipe.append(equipe[0]);
        equipe.last().ID = 4;
        equipe.last().Nome = QStringLiteral("Inativa");
        equipe.last().Ativo = false;
        QStringList nomes;
        for (const TProfissional &p : ProfissionaisDoServico(equipe, Servicos(), servico))
            nomes << p.Nome;
        QCOMPARE(nomes, quem);
    }

    // "Qualquer profissional": the union of the free starts of those who
    // perform the service, each with who is free, in register order.
    void qualquerProfissional_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QStringList>("horarios");

        QTest::newRow("Corte na quarta") << Quarta << "Corte"
                                         << QStringList{"08:00 1", "09:00 1", "11:00 1", "13:00 1,2", "14:00 1,2",
                                                        "15:00 1,2", "16:00 1,2", "17:00 2", "18:00 2"};
        QTest::newRow("Barba: Caio também")
            << Quarta << "Barba"
            << QStringList{"08:00 1,3", "09:00 1,3", "10:00 3", "11:00 1,3", "13:00 1,2,3", "14:00 1,2,3",
                           "15:00 1,2,3", "16:00 1,2,3", "17:00 2", "18:00 2"};
        QTest::newRow("Corte na folga de Bia") << Quinta << "Corte"
                                               << QStringList{"08:00 1", "09:00 1", "10:00 1", "11:00 1", "13:00 1",
                                                              "14:00 1", "15:00 1", "16:00 1"};
    }
    void qualquerProfissional()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, servico);
        QFETCH(QStringList, horarios);
        const TVisitas visitas{De(1, QStringLiteral("Rui"), Quarta, H(10), H(11))};
        TDisponibilidade d = ExpedienteDeTeste();
        d.HoraCheia = true;
        const TSugestoesQualquer s =
            ListarSugestoesQualquer(visitas, PosicoesDoDia(visitas, dia), d,
                                    ProfissionaisDoServico(Equipe(), Servicos(), servico), dia, QStringLiteral("60"),
                                    -1, {}, servico, taEstabelecimento);
        QCOMPARE(Textos(s), horarios);
        QVERIFY(s.Mensagem.isEmpty());
    }

    // The booking goes to the free professional with the fewest
    // appointments that day; a tie goes by register order.
    void escolherProfissional_data()
    {
        QTest::addColumn<QList<qint32>>("livres");
        QTest::addColumn<int>("escolhido");

        QTest::newRow("menos atendimentos") << QList<qint32>{1, 2, 3} << 3;
        QTest::newRow("empate: ordem do cadastro") << QList<qint32>{2, 1} << 2;
        QTest::newRow("só um livre") << QList<qint32>{1} << 1;
        QTest::newRow("ninguém livre") << QList<qint32>{} << 0;
    }
    void escolherProfissional()
    {
        QFETCH(QList<qint32>, livres);
        QFETCH(int, escolhido);
        // Ana and Bia have two each on Wednesday, Caio one; a cancelled one
        // and another day's do not count.
        TVisitas visitas{De(1, QStringLiteral("a"), Quarta, H(8), H(9)),  De(1, QStringLiteral("b"), Quarta, H(9), H(10)),
                         De(2, QStringLiteral("c"), Quarta, H(13), H(14)), De(2, QStringLiteral("d"), Quarta, H(14), H(15)),
                         De(3, QStringLiteral("e"), Quarta, H(8), H(9)),   De(3, QStringLiteral("f"), Quarta, H(9), H(10)),
                         De(3, QStringLiteral("g"), Quinta, H(8), H(9))};
        visitas[5].Estado = Cancelado;
        const QList<int> doDia = PosicoesDoDia(visitas, Quarta);
        QCOMPARE(EscolherProfissional(visitas, doDia, Quarta, livres), escolhido);
    }

    // Each occurrence of a series is checked in its professional's column,
    // with that professional's hours and days off.
    void seriePorProfissional()
    {
        const TVisitas visitas{De(1, QStringLiteral("Rui"), Quarta, H(14), H(15)),
                               De(1, QStringLiteral("Rui"), Quinta, H(14), H(15))};
        const TAgenda agenda = AgendaDe(visitas);
        const QList<QDate> dias{Quarta, Quinta};
        const auto doDia = [&agenda](const QDate &dia) { return agenda.Indice().Posicoes(dia); };
        const auto situacoes = [&](qint32 profissional) {
            TVisita modelo = De(profissional, QStringLiteral("Lia"), Quarta, H(14), H(15));
            QList<int> s;
            for (const TOcorrencia &o :
                 ConferirSerie(agenda.Visitas(), doDia, agenda.DisponibilidadeDe(profissional), modelo, dias))
                s << int(o.Situacao);
            return s;
        };
        QCOMPARE(situacoes(1), (QList<int>{soConflito, soConflito}));
        QCOMPARE(situacoes(2), (QList<int>{soLivre, soForaDoExpediente}));
        QCOMPARE(situacoes(3), (QList<int>{soLivre, soLivre}));
    }

    // The waiting list offers a professional's free time only to entries
    // that want that professional or any.
    void esperaPorProfissional()
    {
        const TVisitas visitas{De(1, QStringLiteral("Rui"), Quarta, H(8), H(17))};
        TEntradaEspera qualquer;
        qualquer.Cliente = QStringLiteral("Qualquer");
        qualquer.Servico = QStringLiteral("Corte");
        qualquer.Duracao = 60;
        TEntradaEspera daAna = qualquer;
        daAna.Cliente = QStringLiteral("DaAna");
        daAna.IdProfissional = 1;
        TEntradaEspera daBia = qualquer;
        daBia.Cliente = QStringLiteral("DaBia");
        daBia.IdProfissional = 2;
        const TListaEspera lista{qualquer, daAna, daBia};
        const TAgenda agenda = AgendaDe(visitas);
        const auto nomes = [&](qint32 profissional) {
            QStringList n;
            for (const TEncaixeEspera &e : EsperasNoDia(lista, agenda.Visitas(), agenda.Indice().Posicoes(Quarta),
                                                        agenda.DisponibilidadeDe(profissional), Quarta, profissional))
                n << lista[e.Entrada].Cliente + u' ' + FormatarHora(e.Horario.Inicio);
            return n;
        };
        QCOMPARE(nomes(1), QStringList());
        QCOMPARE(nomes(2), (QStringList{"Qualquer 13:00", "DaBia 13:00"}));
    }

    void recusa_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("folgaInvertida");
        QTest::addColumn<QString>("recusa");

        QTest::newRow("novo") << "Davi" << -1 << false << "";
        QTest::newRow("vazio") << "  " << -1 << false << "Informe o nome do profissional.";
        QTest::newRow("longo") << QString(61, u'a') << -1 << false
                               << "O nome do profissional pode ter no máximo 60 caracteres.";
        QTest::newRow("sessenta") << QString(60, u'a') << -1 << false << "";
        QTest::newRow("duplicado sem caixa") << "ana " << -1 << false << "Já existe um profissional chamado Ana.";
        QTest::newRow("acento distingue") << "Aná" << -1 << false << "";
        QTest::newRow("o próprio") << "ANA" << 0 << false << "";
        QTest::newRow("folga invertida")
            << "Davi" << -1 << true << "Cada folga precisa de uma data inicial e uma final, não anterior à inicial.";
    }
    void recusa()
    {
        QFETCH(QString, nome);
        QFETCH(int, indice);
        QFETCH(bool, folgaInvertida);
        QFETCH(QString, recusa);
        TProfissional p = Equipe()[0];
        p.Nome = nome;
        if (folgaInvertida)
            p.Folgas = {{Quinta, Quarta, QString()}};
        QCOMPARE(RecusaProfissional(Equipe(), indice, p), recusa);
    }

    void primeiroNome_data()
    {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<QString>("nome");
        QTest::newRow("com nome") << " Salão Aurora " << "Salão Aurora";
        QTest::newRow("sem nome") << "" << "Profissional";
        QTest::newRow("nome longo") << QString(70, u'x') << QString(60, u'x');
    }
    void primeiroNome()
    {
        QFETCH(QString, fantasia);
        QFETCH(QString, nome);
        QCOMPARE(NomeDoPrimeiroProfissional(fantasia), nome);
    }

    // The listing's parts of a day where Ana has two appointments, Bia none
    // and Davi, made inactive later, one; written "name: clients".
    void secoes_data()
    {
        QTest::addColumn<int>("ativos"); // how many of the team stay active
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QStringList>("secoes");
        QTest::newRow("um profissional: tudo sem título") << 1 << 0 << QStringList{": Eva,Ivo,Rui"};
        QTest::newRow("todos") << 3 << 0 << QStringList{"Ana: Eva,Rui", "Bia: ", "Caio: ", "Davi: Ivo"};
        QTest::newRow("só Ana") << 3 << 1 << QStringList{"Ana: Eva,Rui"};
        QTest::newRow("só Bia, sem atendimentos") << 3 << 2 << QStringList{"Bia: "};
    }
    void secoes()
    {
        QFETCH(int, ativos);
        QFETCH(int, filtro);
        QFETCH(QStringList, secoes);
        TProfissionais equipe = Equipe();
        TProfissional davi = equipe.first();
        davi.ID = 4;
        davi.Nome = QStringLiteral("Davi");
        davi.Ativo = false;
        equipe.append(davi);
        for (int i = ativos; i < 3; ++i)
            equipe[i].Ativo = false;
        const TVisitas visitas{De(1, "Eva", Quarta, H(9), H(10)), De(4, "Ivo", Quarta, H(10), H(11)),
                               De(1, "Rui", Quarta, H(11), H(12))};
        QStringList obtidas;
        for (const TSecaoProfissional &secao : SecoesPorProfissional(visitas, {0, 1, 2}, equipe, filtro)) {
            QStringList clientes;
            for (const int i : secao.Indices)
                clientes << visitas[i].Cliente;
            obtidas << secao.Titulo + QStringLiteral(": ") + clientes.join(u',');
        }
        QCOMPARE(obtidas, secoes);
    }

    // The month calendar counts the pending appointments of the filtered professional only.
    void diasPendentesPorProfissional()
    {
        const TAgenda agenda = AgendaDe({De(1, "Eva", Quarta, H(9), H(10)), De(2, "Ivo", Quarta, H(14), H(15)),
                                         De(2, "Rui", Quinta, H(14), H(15))});
        TIndiceDias indice;
        indice.Reconstruir(agenda.Visitas());
        QCOMPARE(DiasPendentes(agenda.Visitas(), indice, Quarta, 0), (QList<QDate>{Quarta, Quarta, Quinta}));
        QCOMPARE(DiasPendentes(agenda.Visitas(), indice, Quarta, 2), (QList<QDate>{Quarta, Quinta}));
        QCOMPARE(DiasPendentes(agenda.Visitas(), indice, Quarta, 1), QList<QDate>{Quarta});
        QCOMPARE(DiasPendentes(agenda.Visitas(), indice, Quarta, 3), QList<QDate>{});
    }
};

QTEST_GUILESS_MAIN(tst_Profissionais)
#include "tst_Profissionais.moc"
