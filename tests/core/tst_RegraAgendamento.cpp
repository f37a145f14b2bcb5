// The booking rule, and the book that refuses what it refuses whichever
// window proposes the appointment.
#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "core/RegraAgendamento.h"
#include "core/Relogio.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Quarta(2027, 3, 3);
const QDate Sabado(2027, 3, 6);

// Bia 10:00-11:00 "Escova" (30 minutes kept after it) at the premises; Caio
// 14:00-15:00 on a visit; Davi's 11:00-12:00 was cancelled.
TVisitas Dia()
{
    TVisitas visitas{VisitaDeTeste(QStringLiteral("Bia"), Quarta, H(10), H(11)),
                     VisitaDeTeste(QStringLiteral("Caio"), Quarta, H(14), H(15)),
                     VisitaDeTeste(QStringLiteral("Davi"), Quarta, H(11), H(12), Cancelado)};
    visitas[0].Servico = QStringLiteral("Escova");
    visitas[1].TipoAtendimento = taVisitaExterna;
    visitas[1].Endereco = QStringLiteral("Rua A, 1");
    for (int i = 0; i < visitas.size(); ++i)
        visitas[i].ID = i + 1;
    return visitas;
}

TMargens Margens()
{
    TMargens m;
    m.PorServico.insert(QStringLiteral("Escova"), {0, 30});
    m.Deslocamento = 20;
    return m;
}

} // namespace

class tst_RegraAgendamento : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Relogio::Liberar(); }

    void conferir_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<int>("causa");
        QTest::addColumn<bool>("comExcecao"); // accepted once the exception is approved
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("feriado");

        QTest::newRow("livre") << Quarta << H(8) << H(9) << true << int(crNenhuma) << true << "" << "";
        QTest::newRow("no horário de um cancelado")
            << Quarta << H(11, 50) << H(12) << true << int(crNenhuma) << true << "" << "";
        QTest::newRow("fim antes do início")
            << Quarta << H(9) << H(9) << true << int(crHorarioInvalido) << false
            << "O horário de fim precisa ser posterior ao início no mesmo dia." << "";
        QTest::newRow("depois da meia-noite")
            << Quarta << H(23, 30) << H(24, 15) << true << int(crHorarioInvalido) << false
            << "O horário precisa ficar dentro do dia: o atendimento passaria da meia-noite." << "";
        QTest::newRow("sobre a Bia")
            << Quarta << H(10, 30) << H(11) << true << int(crConflito) << false
            << "Conflito com Bia, das 10:00 às 11:00. Ajuste o horário." << "";
        QTest::newRow("no intervalo depois da Bia")
            << Quarta << H(11) << H(11, 45) << true << int(crConflito) << false
            << "O intervalo de 30 min depois do serviço Escova e o intervalo de deslocamento de 20 min entre visitas "
               "não cabem entre este atendimento e o de Bia (10:00 - 11:00)."
            << "";
        QTest::newRow("no deslocamento até o Caio")
            << Quarta << H(13) << H(13, 50) << true << int(crConflito) << false
            << "O intervalo de deslocamento de 20 min entre visitas não cabe entre este atendimento e o de Caio (14:00 "
               "- 15:00)."
            << "";
        QTest::newRow("no intervalo, exceções permitidas")
            << Quarta << H(12) << H(12, 30) << true << int(crForaDoExpediente) << true
            << "O horário escolhido coincide com o intervalo de 12:00 a 13:00.\nSó pode ser salvo como exceção. "
               "Escolha um horário livre antes ou depois do intervalo."
            << "";
        QTest::newRow("sábado, exceções proibidas")
            << Sabado << H(9) << H(10) << false << int(crForaDoExpediente) << false
            << "Não há expediente configurado para sábado (06/03/2027).\nOs parâmetros operacionais não permitem "
               "exceções. Consulte os horários de 08/03/2027."
            << "";
        QTest::newRow("conflito antes do expediente")
            << Quarta << H(10) << H(18) << true << int(crConflito) << false
            << "Conflito com Bia, das 10:00 às 11:00. Ajuste o horário." << "";
        QTest::newRow("feriado: só o aviso")
            << QDate(2027, 4, 21) << H(9) << H(10) << true << int(crNenhuma) << true << ""
            << "Feriado nacional: Tiradentes";
    }

    void conferir()
    {
        QFETCH(QDate, dia);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(bool, permitir);
        QFETCH(int, causa);
        QFETCH(bool, comExcecao);
        QFETCH(QString, recusa);
        QFETCH(QString, feriado);
        TDisponibilidade d = ExpedienteDeTeste();
        d.PermitirForaExpediente = permitir;
        const TVisitas visitas = Dia();
        TVisita proposta = VisitaDeTeste(QStringLiteral("Eva"), dia, inicio, fim);
        proposta.TipoAtendimento = taVisitaExterna;
        proposta.Endereco = QStringLiteral("Rua B, 2");
        const QList<int> doDia = PosicoesDoDia(visitas, dia);
        const TConferenciaHorario c = ConferirHorario(visitas, doDia, proposta, {}, d, Margens());
        QCOMPARE(int(c.Causa), causa);
        QCOMPARE(c.Aceita(false), causa == crNenhuma);
        QCOMPARE(c.Aceita(true), comExcecao);
        QCOMPARE(c.PedeExcecao(), causa == crForaDoExpediente && permitir);
        QCOMPARE(c.Livre() ? QString() : c.Recusa(), recusa);
        QCOMPARE(c.Feriado, feriado);

        // The book refuses what the rule refuses, with its sentence, and
        // stores nothing; what it takes it takes with the exception approved.
        Relogio::Fixar(QDateTime(Quarta, QTime(7, 0)));
        int gravacoes = 0;
        for (const bool excecao : {false, true}) {
            TAgenda agenda([&](TVisitas &, TAlteracoes<TVisita> &alteracoes) {
                ++gravacoes;
                alteracoes.Gravada();
            });
            agenda.DefinirDisponibilidade(d);
            agenda.DefinirMargens(Margens());
            agenda.Carregar(visitas);
            QString mensagem;
            try {
                agenda.Criar(proposta, excecao);
            } catch (const ErroAgenda &erro) {
                mensagem = erro.Mensagem();
            }
            QCOMPARE(mensagem, c.Aceita(excecao) ? QString() : recusa);
        }
        QCOMPARE(gravacoes, int(c.Aceita(false)) + int(c.Aceita(true)));
    }

    // A change that keeps its day and time is not checked again: an
    // appointment standing against margins or hours changed since it was
    // booked stays editable as it is. Moved, it is checked where it lands,
    // its own old time free.
    void mudancaDoProprio_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<int>("estadoGuardado");
        QTest::addColumn<bool>("livre");
        QTest::newRow("mesmo horário, dentro da margem da Bia") << H(11) << H(11, 45) << int(Agendado) << true;
        QTest::newRow("adiantado para a margem") << H(11, 5) << H(11, 45) << int(Agendado) << false;
        QTest::newRow("sobre o próprio horário") << H(11, 10) << H(12) << int(Agendado) << false;
        QTest::newRow("de volta de um cancelamento") << H(11) << H(11, 45) << int(Cancelado) << false;
        QTest::newRow("movido para depois da margem") << H(11, 30) << H(12) << int(Agendado) << true;
    }

    void mudancaDoProprio()
    {
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(int, estadoGuardado);
        QFETCH(bool, livre);
        TVisitas visitas = Dia();
        TVisita guardada = VisitaDeTeste(QStringLiteral("Eva"), Quarta, H(11), H(11, 45), TEstado(estadoGuardado));
        guardada.ID = 9;
        visitas.append(guardada);
        TVisita proposta = guardada;
        proposta.Estado = Agendado;
        proposta.Inicio = inicio;
        proposta.Fim = fim;
        const int propria = int(visitas.size()) - 1;
        const QList<int> doDia = PosicoesDoDia(visitas, Quarta);
        const TConferenciaHorario c = ConferirHorario(visitas, doDia, proposta, std::span<const int>(&propria, 1),
                                                      ExpedienteDeTeste(), Margens(), &guardada);
        QCOMPARE(c.Livre(), livre);
    }
};

QTEST_GUILESS_MAIN(tst_RegraAgendamento)
#include "tst_RegraAgendamento.moc"
