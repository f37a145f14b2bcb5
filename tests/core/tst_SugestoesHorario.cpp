#include "core/Margens.h"
#include "core/SugestoesHorario.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QRandomGenerator>
#include <QTest>
#include <limits>

namespace {

// The tests list slots for Monday unless a row says otherwise; Sabado also serves as the other
// day, whose appointments must not take time from Monday.
const QDate Segunda(2024, 6, 3);
const QDate Sabado = Segunda.addDays(5);
const QDate Domingo = Segunda.addDays(6);

const QString DuracaoInvalida = QStringLiteral("Informe a duração de 1 a 1439 minutos.");
const QString SemExpediente = QStringLiteral("Sem expediente neste dia.");
const QString NadaCabe = QStringLiteral("Nenhum horário livre para essa duração.");

// 08:00-12:00 without a break, starts following one another or on full hours.
TDisponibilidade Manha(bool horaCheia)
{
    // Abertura stays at its default, which the expected lists need to be 480; changing that
    // default shifts the rows built on this.
    return {.Fechamento = 720, .Pausa = false, .HoraCheia = horaCheia};
}

TVisita Atendimento(int inicio, int fim, TEstado estado)
{
    return VisitaDeTeste(QStringLiteral("Cliente"), Segunda, inicio, fim, estado);
}

// The one appointment of the morning, 09:00-09:45.
TVisitas Ocupado(TEstado estado)
{
    // The appointment sits at position 0, the value rows pass as ignorar to leave it out.
    return {Atendimento(540, 585, estado)};
}

QStringList Textos(const THorariosLivres &horarios)
{
    QStringList textos;
    for (const THorarioLivre &h : horarios)
        textos << h.Texto();
    return textos;
}

// The free slots as the plain definition gives them: from the first aligned
// start on, each aligned start whose slot no appointment of the day overlaps,
// the next try after a free slot where it ends and otherwise at the next
// aligned minute.
THorariosLivres TentarCadaInicio(const TVisitas &visitas, const TDisponibilidade &d, int duracao, int ignorar)
{
    const auto alinhar = [&d](qint64 minutos) {
        const int noDia = int(std::clamp<qint64>(minutos, 0, 1440));
        return d.HoraCheia ? (noDia + 59) / 60 * 60 : noDia;
    };
    THorariosLivres horarios;
    const auto intervalo = [&](int de, int ate) {
        ate = std::clamp(ate, 0, 1440);
        for (int inicio = alinhar(de); inicio + duracao <= ate;) {
            const int fim = inicio + duracao;
            bool livre = true;
            for (int i = 0; i < visitas.size(); ++i)
                livre = livre && !(i != ignorar && OcupaODia(visitas[i], Segunda)
                                   && HorariosSobrepostos(inicio, fim, visitas[i].Inicio, visitas[i].Fim));
            if (livre)
                horarios.append({inicio, fim});
            inicio = alinhar(livre ? fim : inicio + 1);
        }
    };
    if (d.Pausa) {
        intervalo(d.Abertura, d.InicioPausa);
        intervalo(std::max(d.FimPausa, d.InicioPausa), d.Fechamento);
    } else {
        intervalo(d.Abertura, d.Fechamento);
    }
    return horarios;
}

} // namespace

class tst_SugestoesHorario : public QObject {
    Q_OBJECT

private slots:
    void listar_data();
    void listar();
    void legenda();
    void igualATentarCadaInicio();
    void listarComMargens_data();
    void listarComMargens();
    void concordaComConflito();
    void duracaoComoNumero();
};

void tst_SugestoesHorario::listar_data()
{
    QTest::addColumn<TDisponibilidade>("d");
    QTest::addColumn<TVisitas>("visitas");
    QTest::addColumn<int>("ignorar");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("duracao");
    QTest::addColumn<QStringList>("horarios");
    QTest::addColumn<QString>("mensagem");

    const TDisponibilidade abre0830{.Abertura = 510, .Fechamento = 720, .Pausa = false};
    TDisponibilidade abre0830Cheia = abre0830;
    abre0830Cheia.HoraCheia = true;
    // A damaged file may hold any integer: the list stays within the day.
    constexpr qint32 Menor = std::numeric_limits<qint32>::min(), Maior = std::numeric_limits<qint32>::max();
    const QStringList manhaToda{"08:00 - 10:00", "10:00 - 12:00"};
    QTest::newRow("fim no maior inteiro") << Manha(false) << TVisitas{Atendimento(600, Maior, Agendado)} << -1
        << Segunda << "120" << QStringList{"08:00 - 10:00"} << QString();
    QTest::newRow("fim no maior inteiro, hora cheia") << Manha(true) << TVisitas{Atendimento(600, Maior, Agendado)}
        << -1 << Segunda << "120" << QStringList{"08:00 - 10:00"} << QString();
    QTest::newRow("tudo nos extremos") << Manha(false) << TVisitas{Atendimento(Menor, Menor, Agendado),
                                                                   Atendimento(Maior, Maior, Agendado)}
        << -1 << Segunda << "120" << manhaToda << QString();
    // An unfamiliar state number must block time like a booked one: 08:00-10:00 disappears.
    QTest::newRow("estado desconhecido ocupa") << Manha(false) << TVisitas{Atendimento(480, 600, TEstado(32767))}
        << -1 << Segunda << "120" << QStringList{"10:00 - 12:00"} << QString();
    // Opening is cut to 00:00 and closing to 24:00; the appointment takes everything from 02:00
    // on, which leaves two hours.
    QTest::newRow("expediente do menor ao maior inteiro")
        << TDisponibilidade{.Abertura = Menor, .Fechamento = Maior, .Pausa = false}
        << TVisitas{Atendimento(120, Maior, Agendado)} << -1 << Segunda << "60"
        << QStringList{"00:00 - 01:00", "01:00 - 02:00"} << QString();
    // A break that ends before it starts: no slot is listed twice.
    QTest::newRow("pausa invertida") << TDisponibilidade{.Abertura = 480, .Fechamento = 720, .InicioPausa = 600,
                                                         .FimPausa = Menor, .Pausa = true}
        << TVisitas() << -1 << Segunda << "60" << QStringList{"08:00 - 09:00", "09:00 - 10:00", "10:00 - 11:00",
                                                              "11:00 - 12:00"}
        << QString();

    QTest::newRow("08:30 seguidos") << abre0830 << TVisitas() << -1 << Segunda << "60"
        << QStringList{"08:30 - 09:30", "09:30 - 10:30", "10:30 - 11:30"} << QString();
    // Opening at 510 rounds up to 540, so the half hour before 09:00 is lost.
    QTest::newRow("08:30 hora cheia") << abre0830Cheia << TVisitas() << -1 << Segunda << "60"
        << QStringList{"09:00 - 10:00", "10:00 - 11:00", "11:00 - 12:00"} << QString();

    // Shared by the cancelled rows and the rows that ignore the appointment, since both must give
    // the morning as if nothing were booked.
    const QStringList seguidosLivre{"08:00 - 08:30", "08:30 - 09:00", "09:00 - 09:30",
                                    "09:30 - 10:00", "10:00 - 10:30", "10:30 - 11:00",
                                    "11:00 - 11:30", "11:30 - 12:00"};
    const QStringList cheiaLivre{"08:00 - 08:30", "09:00 - 09:30", "10:00 - 10:30",
                                 "11:00 - 11:30"};
    // After the appointment the starts follow from its end, 09:45, not from a half-hour grid;
    // 11:45 would end at 12:15, past closing.
    QTest::newRow("conflito seguidos") << Manha(false) << Ocupado(Agendado) << -1 << Segunda
        << "30"
        << QStringList{"08:00 - 08:30", "08:30 - 09:00", "09:45 - 10:15", "10:15 - 10:45",
                       "10:45 - 11:15", "11:15 - 11:45"}
        << QString();
    QTest::newRow("conflito hora cheia") << Manha(true) << Ocupado(Agendado) << -1 << Segunda
        << "30" << QStringList{"08:00 - 08:30", "10:00 - 10:30", "11:00 - 11:30"} << QString();
    QTest::newRow("cancelado seguidos") << Manha(false) << Ocupado(Cancelado) << -1 << Segunda
        << "30" << seguidosLivre << QString();
    QTest::newRow("cancelado hora cheia") << Manha(true) << Ocupado(Cancelado) << -1 << Segunda
        << "30" << cheiaLivre << QString();
    QTest::newRow("em edicao seguidos") << Manha(false) << Ocupado(Agendado) << 0 << Segunda
        << "30" << seguidosLivre << QString();
    QTest::newRow("em edicao hora cheia") << Manha(true) << Ocupado(Agendado) << 0 << Segunda
        << "30" << cheiaLivre << QString();

    // Break 12:00-13:00, closing 17:00: 90 minutes never fit before the break.
    QTest::newRow("90 min em volta da pausa") << TDisponibilidade{.Abertura = 660} << TVisitas()
        << -1 << Segunda << "90" << QStringList{"13:00 - 14:30", "14:30 - 16:00"} << QString();
    // Each slot ends at half past, so the next start moves up to the full hour; after 16:30 comes
    // 17:00, which would end at 18:30, past 18:00.
    QTest::newRow("09:00-18:00 hora cheia 90 min")
        << TDisponibilidade{.Abertura = 540, .Fechamento = 1080, .Pausa = false, .HoraCheia = true}
        << TVisitas() << -1 << Segunda << "90"
        << QStringList{"09:00 - 10:30", "11:00 - 12:30", "13:00 - 14:30", "15:00 - 16:30"}
        << QString();
    QTest::newRow("duracao 1 minuto")
        << TDisponibilidade{.Abertura = 480, .Fechamento = 482, .Pausa = false} << TVisitas()
        << -1 << Segunda << "1" << QStringList{"08:00 - 08:01", "08:01 - 08:02"} << QString();
    // The longest accepted duration fits a day of just that length, as a slot may end at closing
    // time itself.
    QTest::newRow("duracao 1439 minutos")
        << TDisponibilidade{.Abertura = 0, .Fechamento = 1439, .Pausa = false} << TVisitas() << -1
        << Segunda << "1439" << QStringList{"00:00 - 23:59"} << QString();

    QTest::newRow("nada cabe") << Manha(false) << TVisitas() << -1 << Segunda << "241"
                               << QStringList() << NadaCabe;
    QTest::newRow("manha toda ocupada") << Manha(false)
        << TVisitas{Atendimento(480, 720, Agendado)} << -1 << Segunda << "30"
        << QStringList() << NadaCabe;
    QTest::newRow("domingo") << TDisponibilidade{} << TVisitas() << -1 << Domingo << "45"
                             << QStringList() << SemExpediente;
    // Rejected texts: empty, not a number, or outside 1 to 1439. The duration sentence is expected
    // on this day too, so the duration has to be judged before the day. addRow puts the text in
    // the row name to keep the names apart.
    for (const char *duracao : {"", "0", "1440", "9999", "-30", "abc"})
        QTest::addRow("duracao '%s' antes do dia sem expediente", duracao)
            << TDisponibilidade{} << TVisitas() << -1 << Sabado << duracao << QStringList()
            << DuracaoInvalida;
}

void tst_SugestoesHorario::listar()
{
    QFETCH(TDisponibilidade, d);
    QFETCH(TVisitas, visitas);
    QFETCH(int, ignorar);
    QFETCH(QDate, dia);
    QFETCH(QString, duracao);
    QFETCH(QStringList, horarios);
    QFETCH(QString, mensagem);

    const TSugestoesHorario s = ListarSugestoesHorario(visitas, d, dia, duracao, ignorar);
    QCOMPARE(Textos(s.Horarios), horarios);
    QCOMPARE(s.Mensagem, mensagem);
    // Rows with a message list no slots, so toInt is only applied here to durations that are
    // numbers.
    for (const THorarioLivre &h : s.Horarios)
        QCOMPARE(h.Fim - h.Inicio, duracao.toInt());
}

void tst_SugestoesHorario::legenda()
{
    QCOMPARE(ListarSugestoesHorario({}, Manha(false), Segunda, "30", -1).Legenda,
             QStringLiteral("Horários livres · horários seguidos"));
    QCOMPARE(ListarSugestoesHorario({}, Manha(true), Segunda, "30", -1).Legenda,
             QStringLiteral("Horários livres · inícios na hora cheia"));
}

// Random days, damaged ones included (times out of the day, reversed,
// overlapping, a break outside the hours): the listing equals trying every start.
void tst_SugestoesHorario::igualATentarCadaInicio()
{
    // A fixed seed repeats the same sequence in each run, so a failing round can be found again;
    // adding or removing a draw changes the days that follow.
    QRandomGenerator aleatorio(20241215);
    // bounded leaves out its upper limit: the usual range is -30 to 1469, a little over each end
    // of the day.
    const auto minuto = [&] {
        // Mostly within the day, sometimes far outside it.
        return aleatorio.bounded(10) == 0 ? int(aleatorio.bounded(-100000, 100000)) : int(aleatorio.bounded(-30, 1470));
    };
    for (int rodada = 0; rodada < 3000; ++rodada) {
        TDisponibilidade d;
        d.HoraCheia = aleatorio.bounded(2) == 1;
        d.Pausa = aleatorio.bounded(2) == 1;
        d.Abertura = minuto();
        d.Fechamento = minuto();
        d.InicioPausa = minuto();
        d.FimPausa = minuto();
        TVisitas visitas;
        const int total = int(aleatorio.bounded(0, 40));
        for (int i = 0; i < total; ++i) {
            const TEstado estado = TEstado(aleatorio.bounded(3));
            visitas.append(VisitaDeTeste(QStringLiteral("Cliente"), aleatorio.bounded(8) == 0 ? Sabado : Segunda,
                                         minuto(), minuto(), estado));
        }
        // 1 to 299 is within the accepted range, so an empty list is not due to a rejected
        // duration; the reference loop also needs at least 1.
        const int duracao = int(aleatorio.bounded(1, 300));
        // total is tested first because an index can only be drawn when there is an appointment;
        // -1 ignores none.
        const int ignorar = total > 0 && aleatorio.bounded(3) == 0 ? int(aleatorio.bounded(total)) : -1;
        const TSugestoesHorario s = ListarSugestoesHorario(visitas, d, Segunda, QString::number(duracao), ignorar);
        QCOMPARE(s.Horarios, TentarCadaInicio(visitas, d, duracao, ignorar));
    }
}

void tst_SugestoesHorario::listarComMargens_data()
{
    QTest::addColumn<TDisponibilidade>("d");
    QTest::addColumn<TServicos>("servicos");
    QTest::addColumn<TTipoAtendimento>("tipo");
    QTest::addColumn<QString>("duracao");
    QTest::addColumn<QStringList>("horarios");

    // The day holds one Escova at the premises, 09:00-09:45 (11:00-12:00 for
    // the rows about the break); the new appointment is a Corte.
    const auto servicos = [](int preparacaoCorte, int intervaloCorte, int preparacaoEscova, int intervaloEscova) {
        return TServicos{{.Nome = "Corte", .PreparacaoAntes = preparacaoCorte, .IntervaloDepois = intervaloCorte},
                         {.Nome = "Escova", .PreparacaoAntes = preparacaoEscova, .IntervaloDepois = intervaloEscova}};
    };
    TDisponibilidade manha = Manha(false);
    TDisponibilidade comDeslocamento = manha;
    comDeslocamento.Deslocamento = 30;
    // Both appointments are at the premises, so the 30 minutes of travel do not count and the list
    // equals the one without margins.
    QTest::newRow("a zero: a lista de hoje") << comDeslocamento << servicos(0, 0, 0, 0) << taEstabelecimento << "30"
        << QStringList{"08:00 - 08:30", "08:30 - 09:00", "09:45 - 10:15", "10:15 - 10:45", "10:45 - 11:15",
                       "11:15 - 11:45"};
    // The working hours bound the appointment's own time; its margins may reach past them.
    QTest::newRow("nas pontas do dia") << manha << servicos(15, 30, 0, 0) << taEstabelecimento << "30"
        << QStringList{"08:00 - 08:30", "10:00 - 10:30", "10:30 - 11:00", "11:00 - 11:30", "11:30 - 12:00"};
    // Preparation of 30 makes the Escova take time from 08:30 and the interval of 15 until 10:00,
    // so 08:30 and 09:45 are no longer offered.
    QTest::newRow("preparacao e intervalo do agendado") << manha << servicos(0, 0, 30, 15) << taEstabelecimento
        << "30" << QStringList{"08:00 - 08:30", "10:00 - 10:30", "10:30 - 11:00", "11:00 - 11:30", "11:30 - 12:00"};
    // An outside visit needs 30 minutes of travel around the appointment: it must end by 08:30 and
    // cannot start before 09:45 + 30 = 10:15.
    QTest::newRow("visita depois do estabelecimento") << comDeslocamento << servicos(0, 0, 0, 0) << taVisitaExterna
        << "30" << QStringList{"08:00 - 08:30", "10:15 - 10:45", "10:45 - 11:15", "11:15 - 11:45"};
    TDisponibilidade cheia = comDeslocamento;
    cheia.HoraCheia = true;
    // 10:00 falls inside the travel time that lasts until 10:15, so the next full hour is 11:00.
    QTest::newRow("visita, hora cheia") << cheia << servicos(0, 0, 0, 0) << taVisitaExterna << "30"
        << QStringList{"08:00 - 08:30", "11:00 - 11:30"};
    // 08:00-17:00 with the break 12:00-13:00: a margin runs across the break.
    QTest::newRow("intervalo atravessa a pausa") << TDisponibilidade() << servicos(0, 0, 0, 90) << taEstabelecimento
        << "60" << QStringList{"08:00 - 09:00", "09:00 - 10:00", "10:00 - 11:00", "13:30 - 14:30", "14:30 - 15:30",
                               "15:30 - 16:30"};
    // Here the new appointment brings the margin: 90 minutes of preparation after 12:00 also give
    // 13:30 as the first start after the break, the same list as with the interval of the booked
    // one.
    QTest::newRow("preparacao atravessa a pausa") << TDisponibilidade() << servicos(90, 0, 0, 0) << taEstabelecimento
        << "60" << QStringList{"08:00 - 09:00", "09:00 - 10:00", "10:00 - 11:00", "13:30 - 14:30", "14:30 - 15:30",
                               "15:30 - 16:30"};
}

void tst_SugestoesHorario::listarComMargens()
{
    QFETCH(TDisponibilidade, d);
    QFETCH(TServicos, servicos);
    QFETCH(TTipoAtendimento, tipo);
    QFETCH(QString, duracao);
    QFETCH(QStringList, horarios);

    const bool pausa = d.Pausa;
    TVisita escova = pausa ? Atendimento(H(11), H(12), Agendado) : Atendimento(H(9), H(9, 45), Agendado);
    escova.Servico = QStringLiteral("Escova");
    const TVisitas visitas{escova};
    const QList<int> doDia{0};
    const TSugestoesHorario s = ListarSugestoesHorario(visitas, doDia, d, Segunda, duracao, -1,
                                                       MargensDe(servicos, d), QStringLiteral("Corte"), tipo, PrimeiroProfissional);
    QCOMPARE(Textos(s.Horarios), horarios);
}

// Random days with random margins and two professionals: every start the
// list offers one of them passes the conflict rule, and every aligned start
// the rule lets through is offered, trying them as TentarCadaInicio does but
// asking BuscarConflito.
void tst_SugestoesHorario::concordaComConflito()
{
    QRandomGenerator aleatorio(20261216);
    const QStringList nomes{"Corte", "Escova", "Barba", ServicoAvulso};
    const auto margem = [&] { return aleatorio.bounded(3) == 0 ? 0 : int(aleatorio.bounded(0, 60)); };
    const auto tipo = [&] { return aleatorio.bounded(2) == 0 ? taEstabelecimento : taVisitaExterna; };
    for (int rodada = 0; rodada < 10000; ++rodada) {
        TDisponibilidade d;
        d.HoraCheia = aleatorio.bounded(2) == 1;
        d.Pausa = aleatorio.bounded(2) == 1;
        d.Abertura = int(aleatorio.bounded(0, 720));
        d.Fechamento = d.Abertura + int(aleatorio.bounded(60, 360));
        d.InicioPausa = d.Abertura + int(aleatorio.bounded(0, 240));
        d.FimPausa = d.InicioPausa + int(aleatorio.bounded(0, 90));
        d.Deslocamento = aleatorio.bounded(3) == 0 ? 0 : int(aleatorio.bounded(0, 60));
        TServicos servicos;
        for (qsizetype k = 0; k + 1 < nomes.size(); ++k)
            servicos.append({.Nome = nomes[k], .PreparacaoAntes = margem(), .IntervaloDepois = margem()});
        const TMargens m = MargensDe(servicos, d);

        TVisitas visitas;
        QList<int> doDia;
        const int total = int(aleatorio.bounded(0, 8));
        for (int i = 0; i < total; ++i) {
            const int inicio = d.Abertura + int(aleatorio.bounded(-60, 360));
            TVisita v = Atendimento(inicio, inicio + int(aleatorio.bounded(5, 120)), TEstado(aleatorio.bounded(3)));
            v.Servico = nomes[aleatorio.bounded(int(nomes.size()))];
            v.TipoAtendimento = tipo();
            v.IdProfissional = int(aleatorio.bounded(1, 3));
            visitas.append(v);
            doDia.append(i);
        }
        TVisita proposta = Atendimento(0, 0, Agendado);
        proposta.Servico = nomes[aleatorio.bounded(int(nomes.size()))];
        proposta.TipoAtendimento = tipo();
        proposta.IdProfissional = int(aleatorio.bounded(1, 3));
        const int duracao = int(aleatorio.bounded(5, 120));
        const int ignorar = total > 0 && aleatorio.bounded(3) == 0 ? int(aleatorio.bounded(total)) : -1;

        THorariosLivres esperados;
        const auto intervalo = [&](int de, int ate) {
            const auto alinhar = [&d](int minutos) { return d.HoraCheia ? (minutos + 59) / 60 * 60 : minutos; };
            for (int inicio = alinhar(de); inicio + duracao <= ate;) {
                proposta.Inicio = inicio;
                proposta.Fim = inicio + duracao;
                const bool livre = BuscarConflito(visitas, doDia, proposta, ignorar, m) < 0;
                if (livre)
                    esperados.append({proposta.Inicio, proposta.Fim});
                inicio = alinhar(livre ? proposta.Fim : inicio + 1);
            }
        };
        if (d.Pausa) {
            intervalo(d.Abertura, d.InicioPausa);
            intervalo(d.FimPausa, d.Fechamento);
        } else {
            intervalo(d.Abertura, d.Fechamento);
        }
        const TSugestoesHorario s = ListarSugestoesHorario(visitas, doDia, d, Segunda, QString::number(duracao),
                                                           ignorar, m, proposta.Servico, proposta.TipoAtendimento,
                                                           proposta.IdProfissional);
        QCOMPARE(s.Horarios, esperados);
    }
}

// The duration field is read as QString::toInt reads it.
void tst_SugestoesHorario::duracaoComoNumero()
{
    // Zeros in front, spaces, signs, an exponent, digits of another script, a decimal point and a
    // hexadecimal form: the expectation is taken from toInt itself, not written down per text.
    for (const QString texto : {"15", "015", "0015", "00015", " 15", "15 ", "+15", "-15", "1e2", "", "0", "1439",
                                "1440", "99999", "١٥", "15.0", "0x0F"}) {
        bool numero = false;
        const int minutos = texto.toInt(&numero);
        const bool valida = numero && minutos >= 1 && minutos <= 1439;
        // The whole day is open and empty, so even 1439 minutes fit, and first() has a slot
        // whenever the duration is valid.
        const TDisponibilidade diaInteiro{.Abertura = 0, .Fechamento = 1440, .Pausa = false};
        const TSugestoesHorario s = ListarSugestoesHorario({}, diaInteiro, Segunda, texto, -1);
        QCOMPARE(s.Mensagem == DuracaoInvalida, !valida);
        if (valida)
            QCOMPARE(s.Horarios.first().Fim - s.Horarios.first().Inicio, minutos);
    }
}

QTEST_APPLESS_MAIN(tst_SugestoesHorario)
#include "tst_SugestoesHorario.moc"
