#include "core/FiltroHistorico.h"
#include "core/Localidade.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// Visits last 45 minutes, so a case sets just the start. Filter and order look at the day and the
// start, not at the end.
TVisita Visita(const QString &cliente, const QDate &dia, int inicio, TEstado estado = Agendado)
{
    return VisitaDeTeste(cliente, dia, inicio, inicio + 45, estado);
}

// Out of day order on purpose: the listing sorts.
const TVisitas Agenda = {
    Visita(QStringLiteral("Ana Souza"), QDate(2026, 3, 10), 14 * 60),
    Visita(QStringLiteral("Bruno"), QDate(2026, 3, 10), 9 * 60, Concluido),
    Visita(QStringLiteral("Carla"), QDate(2026, 3, 12), 8 * 60),
    Visita(QStringLiteral("José Silva"), QDate(2026, 3, 10), 11 * 60, Cancelado),
    Visita(QStringLiteral("Eva"), QDate(2026, 3, 16), 9 * 60),
    Visita(QStringLiteral("Fábio"), QDate(2026, 2, 13), 9 * 60),
    Visita(QStringLiteral("Gil"), QDate(2026, 2, 12), 9 * 60),
    Visita(QStringLiteral("Sem dia"), QDate(), 9 * 60),
};

// The listing made the plain way: every appointment looked at, the
// matches stable-sorted by day (newest first) and start.
QList<int> Referencia(const TVisitas &visitas, const TFiltroHistorico &filtro)
{
    QList<int> indices;
    for (int i = 0; i < int(visitas.size()); ++i) {
        const TVisita &v = visitas[i];
        // A state filter of 0 lets all states through, and otherwise it is the state's number plus
        // 1. The day is tested for validity because a null date compares below real dates, so one
        // would pass a period whose two ends are null as well. The search text must already be
        // upper case, since only the client's name is converted here.
        if ((filtro.Situacao == 0 || int(v.Estado) + 1 == filtro.Situacao) && v.Dia.isValid() &&
            v.Dia >= filtro.Desde && v.Dia <= filtro.Ate &&
            (filtro.Busca.isEmpty() || Maiusculas(v.Cliente).contains(filtro.Busca)))
            indices.append(i);
    }
    // Later days come first, but earlier starts come first within a day. Stability keeps visits
    // with equal day and start in list order, which gives a single right answer to compare with.
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        if (visitas[a].Dia != visitas[b].Dia)
            return visitas[a].Dia > visitas[b].Dia;
        return visitas[a].Inicio < visitas[b].Inicio;
    });
    return indices;
}

// Random books drawn from small pools, so that days, starts, names and
// states repeat and ties are common; damaged values included.
class TSorteio {
public:
    // The same seed gives the same draws again, so a failure can be repeated from the seed in its
    // message.
    explicit TSorteio(quint32 semente) : FGerador(semente) {}

    // The limit is exclusive: Ate(12) gives 0 to 11. It has to be above zero.
    int Ate(int limite) { return int(FGerador.bounded(limite)); }

    QDate Data()
    {
        // Now and then a null day or one that a damaged row would give.
        switch (Ate(12)) {
        case 0:
            return QDate();
        case 1:
            // There is no 30 February, so this date is invalid, just like the null one above.
            return QDate(2026, 2, 30);
        default:
            // Just twenty days, 1 to 20 March, for up to 59 visits, so several often share a day.
            return QDate(2026, 3, 1).addDays(Ate(20));
        }
    }

    TVisita Visita()
    {
        static const QStringList nomes = {QStringLiteral("Ana Souza"), QStringLiteral("ANA"), QStringLiteral("José"),
                                          QStringLiteral("jose"), QStringLiteral("Fábio"), QString(),
                                          QStringLiteral("Ção Ãna")};
        // Four possible starts, 0:00 to 3:00, make ties frequent. The state runs from -1 to 4,
        // around the three real ones.
        TVisita v = VisitaDeTeste(nomes[Ate(int(nomes.size()))], Data(), Ate(4) * 60, 0,
                                  TEstado(Ate(6) - 1)); // -1 and 3, 4 come from damaged rows
        v.Fim = Ate(24 * 60); // reversed times too
        return v;
    }

    TFiltroHistorico Filtro()
    {
        // Written in upper case, as the filter expects. JOSÉ and JOSE have to find different
        // names, and X is in none of them, which gives empty results.
        static const QStringList buscas = {QString(), QStringLiteral("A"), QStringLiteral("ANA"),
                                           QStringLiteral("JOSÉ"), QStringLiteral("JOSE"), QStringLiteral("ÇÃO"),
                                           QStringLiteral("X")};
        // The two dates are drawn separately, so reversed periods and null limits occur. The state
        // filter runs from 0 to 5, where 4 and 5 match the damaged states 3 and 4.
        return {Data(), Data(), Ate(6), buscas[Ate(int(buscas.size()))]};
    }

private:
    QRandomGenerator FGerador;
};

} // namespace

class tst_FiltroHistorico : public QObject {
    Q_OBJECT

private slots:
    void filtrar_data();
    void filtrar();
    void igualAoFiltroSimples();
};

void tst_FiltroHistorico::filtrar_data()
{
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QStringList>("clientes");

    // The agenda has visits on both sides of these limits: Fábio on 13 February is in and Gil on
    // the 12th is out, while Eva on 16 March falls one day past the end.
    const QDate inicio(2026, 2, 13);
    const QDate fim(2026, 3, 15);
    // Carla on 12 March leads. The three visits of 10 March follow by start, 9:00, 11:00 and
    // 14:00, and Fábio in February closes the list.
    QTest::newRow("30 dias, dia mais novo primeiro, por início no dia")
        << inicio << fim << 0 << QString()
        << QStringList{"Carla", "Bruno", "José Silva", "Ana Souza", "Fábio"};
    QTest::newRow("um dia") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << 0 << QString()
                            << QStringList{"Bruno", "José Silva", "Ana Souza"};
    // The 1 is added because 0 already means all states.
    QTest::newRow("cancelados") << inicio << fim << int(Cancelado) + 1 << QString() << QStringList{"José Silva"};
    QTest::newRow("concluídos") << inicio << fim << int(Concluido) + 1 << QString() << QStringList{"Bruno"};
    QTest::newRow("agendados") << inicio << fim << int(Agendado) + 1 << QString()
                               << QStringList{"Carla", "Ana Souza", "Fábio"};
    QTest::newRow("parte do nome em outra caixa") << inicio << fim << 0 << "souza" << QStringList{"Ana Souza"};
    QTest::newRow("acento maiúsculo acha o minúsculo") << inicio << fim << 0 << "FÁB" << QStringList{"Fábio"};
    // Case is ignored but accents are not, so "jose" does not find José Silva.
    QTest::newRow("acentos contam") << inicio << fim << 0 << "jose" << QStringList{};
    QTest::newRow("telefone não é buscado") << inicio << fim << 0 << "5555" << QStringList{};
    // Even the widest period leaves out the visit without a date, although its name matches the
    // search.
    QTest::newRow("dia sem data nunca aparece") << QDate(100, 1, 1) << QDate(9999, 12, 31) << 0 << "sem"
                                                << QStringList{};
}

void tst_FiltroHistorico::filtrar()
{
    QFETCH(QDate, desde);
    QFETCH(QDate, ate);
    QFETCH(int, situacao);
    QFETCH(QString, busca);
    QFETCH(QStringList, clientes);

    // The text is put in upper case here, before the call, so the rows can be written in any case.
    const QList<int> indices = TOrdemHistorico(Agenda).Filtrar({desde, ate, situacao, Maiusculas(busca)});
    QStringList listados;
    for (int indice : indices)
        listados << Agenda[indice].Cliente;
    QCOMPARE(listados, clientes);
}

void tst_FiltroHistorico::igualAoFiltroSimples()
{
    // 300 books with 20 filters each make 6000 comparisons.
    for (quint32 semente = 1; semente <= 300; ++semente) {
        TSorteio sorteio(semente);
        TVisitas visitas;
        // The size is drawn once, when the loop starts, and is 0 to 59, so an empty book can come
        // up too.
        for (int n = sorteio.Ate(60); n > 0; --n)
            visitas.append(sorteio.Visita());
        // Built once for each book and used for all its filters, so one call of Filtrar must not
        // affect the next. The book is complete by then and does not change afterwards.
        const TOrdemHistorico ordem(visitas);
        for (int f = 0; f < 20; ++f) {
            const TFiltroHistorico filtro = sorteio.Filtro();
            const QList<int> esperado = Referencia(visitas, filtro);
            // std::ranges::equal rather than QList's ==, which hands memcmp a null
            // pointer when one side is an empty list that never allocated
            if (!std::ranges::equal(ordem.Filtrar(filtro), esperado))
                QFAIL(qPrintable(QStringLiteral("semente %1, filtro %2: %3 a %4, situação %5, busca \"%6\"")
                                     .arg(semente)
                                     .arg(f)
                                     .arg(filtro.Desde.toString(Qt::ISODate), filtro.Ate.toString(Qt::ISODate))
                                     .arg(filtro.Situacao)
                                     .arg(filtro.Busca)));
        }
    }
}

QTEST_APPLESS_MAIN(tst_FiltroHistorico)
#include "tst_FiltroHistorico.moc"
