#include "FiltroHistorico.h"
#include "Localidade.h"
#include "VisitasDeTeste.h"

#include <QTest>

namespace {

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

} // namespace

class tst_FiltroHistorico : public QObject {
    Q_OBJECT

private slots:
    void filtrar_data();
    void filtrar();
};

void tst_FiltroHistorico::filtrar_data()
{
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QStringList>("clientes");

    const QDate inicio(2026, 2, 13);
    const QDate fim(2026, 3, 15);
    QTest::newRow("30 dias, dia mais novo primeiro, por início no dia")
        << inicio << fim << 0 << QString()
        << QStringList{"Carla", "Bruno", "José Silva", "Ana Souza", "Fábio"};
    QTest::newRow("um dia") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << 0 << QString()
                            << QStringList{"Bruno", "José Silva", "Ana Souza"};
    QTest::newRow("cancelados") << inicio << fim << int(Cancelado) + 1 << QString() << QStringList{"José Silva"};
    QTest::newRow("concluídos") << inicio << fim << int(Concluido) + 1 << QString() << QStringList{"Bruno"};
    QTest::newRow("agendados") << inicio << fim << int(Agendado) + 1 << QString()
                               << QStringList{"Carla", "Ana Souza", "Fábio"};
    QTest::newRow("parte do nome em outra caixa") << inicio << fim << 0 << "souza" << QStringList{"Ana Souza"};
    QTest::newRow("acento maiúsculo acha o minúsculo") << inicio << fim << 0 << "FÁB" << QStringList{"Fábio"};
    QTest::newRow("acentos contam") << inicio << fim << 0 << "jose" << QStringList{};
    QTest::newRow("telefone não é buscado") << inicio << fim << 0 << "5555" << QStringList{};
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

    const QList<int> indices =
        FiltrarHistorico(Agenda, ClientesParaBusca(Agenda), {desde, ate, situacao, Maiusculas(busca)});
    QStringList listados;
    for (int indice : indices)
        listados << Agenda[indice].Cliente;
    QCOMPARE(listados, clientes);
}

QTEST_APPLESS_MAIN(tst_FiltroHistorico)
#include "tst_FiltroHistorico.moc"
