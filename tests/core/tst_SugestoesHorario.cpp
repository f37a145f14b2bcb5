#include "SugestoesHorario.h"
#include "VisitasDeTeste.h"

#include <QTest>
#include <limits>

namespace {

const QDate Segunda(2024, 6, 3);
const QDate Sabado = Segunda.addDays(5);
const QDate Domingo = Segunda.addDays(6);

const QString DuracaoInvalida = QStringLiteral("Informe a duração de 1 a 1439 minutos.");
const QString SemExpediente = QStringLiteral("Sem expediente neste dia.");
const QString NadaCabe = QStringLiteral("Nenhum horário livre para essa duração.");

// 08:00-12:00 without a break, starts following one another or on full hours.
TDisponibilidade Manha(bool horaCheia)
{
    return {.Fechamento = 720, .Pausa = false, .HoraCheia = horaCheia};
}

TVisita Atendimento(int inicio, int fim, TEstado estado)
{
    return VisitaDeTeste(QStringLiteral("Cliente"), Segunda, inicio, fim, estado);
}

// The one appointment of the morning, 09:00-09:45.
TVisitas Ocupado(TEstado estado)
{
    return {Atendimento(540, 585, estado)};
}

QStringList Textos(const QList<THorarioLivre> &horarios)
{
    QStringList textos;
    for (const THorarioLivre &h : horarios)
        textos << h.Texto();
    return textos;
}

} // namespace

class tst_SugestoesHorario : public QObject {
    Q_OBJECT

private slots:
    void listar_data();
    void listar();
    void legenda();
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
    QTest::newRow("estado desconhecido ocupa") << Manha(false) << TVisitas{Atendimento(480, 600, TEstado(32767))}
        << -1 << Segunda << "120" << QStringList{"10:00 - 12:00"} << QString();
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
    QTest::newRow("08:30 hora cheia") << abre0830Cheia << TVisitas() << -1 << Segunda << "60"
        << QStringList{"09:00 - 10:00", "10:00 - 11:00", "11:00 - 12:00"} << QString();

    const QStringList seguidosLivre{"08:00 - 08:30", "08:30 - 09:00", "09:00 - 09:30",
                                    "09:30 - 10:00", "10:00 - 10:30", "10:30 - 11:00",
                                    "11:00 - 11:30", "11:30 - 12:00"};
    const QStringList cheiaLivre{"08:00 - 08:30", "09:00 - 09:30", "10:00 - 10:30",
                                 "11:00 - 11:30"};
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
    QTest::newRow("09:00-18:00 hora cheia 90 min")
        << TDisponibilidade{.Abertura = 540, .Fechamento = 1080, .Pausa = false, .HoraCheia = true}
        << TVisitas() << -1 << Segunda << "90"
        << QStringList{"09:00 - 10:30", "11:00 - 12:30", "13:00 - 14:30", "15:00 - 16:30"}
        << QString();
    QTest::newRow("duracao 1 minuto")
        << TDisponibilidade{.Abertura = 480, .Fechamento = 482, .Pausa = false} << TVisitas()
        << -1 << Segunda << "1" << QStringList{"08:00 - 08:01", "08:01 - 08:02"} << QString();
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

QTEST_APPLESS_MAIN(tst_SugestoesHorario)
#include "tst_SugestoesHorario.moc"
