#include "core/ListaEspera.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTest>

// Lets QTest carry the margins in a data column; it has to stand outside any namespace.
Q_DECLARE_METATYPE(TMargens)

namespace {

const QDate Segunda(2024, 6, 3);
const QDate Sabado = Segunda.addDays(5);

// Monday: 08:00-09:00, 09:00-09:45 cancelled, 09:45-12:00, 13:45-17:00; the
// free time is the cancelled 45 minutes and 13:00-13:45.
TVisitas DiaCheio()
{
    return {VisitaDeTeste(QStringLiteral("A"), Segunda, H(8), H(9)),
            VisitaDeTeste(QStringLiteral("B"), Segunda, H(9), H(9, 45), Cancelado),
            VisitaDeTeste(QStringLiteral("C"), Segunda, H(9, 45), H(12)),
            VisitaDeTeste(QStringLiteral("D"), Segunda, H(13, 45), H(17))};
}

// `ordem` is when the entry was made, in minutes of one morning.
TEntradaEspera Entrada(const QString &cliente, int duracao, int ordem, TPeriodoEspera periodo = peQualquer,
                       TDiasSemana dias = TodosOsDias, const QDate &de = {}, const QDate &ate = {})
{
    TEntradaEspera e;
    e.Cliente = cliente;
    e.Duracao = duracao;
    e.Periodo = periodo;
    e.Dias = dias;
    e.De = de;
    e.Ate = ate;
    // An order of 3 means 08:03. Offers are expected by this time, not by position in the list.
    e.Criada = QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addSecs(ordem * 60);
    return e;
}

// An offer holds the position of its entry, so the list given here must be the very one that was
// searched.
QStringList Textos(const TListaEspera &lista, const QList<TEncaixeEspera> &encaixes)
{
    QStringList textos;
    for (const TEncaixeEspera &e : encaixes)
        textos << lista[e.Entrada].Cliente + QLatin1Char(' ') + e.Horario.Texto();
    return textos;
}

} // namespace

class tst_ListaEspera : public QObject {
    Q_OBJECT

private slots:
    void encaixar_data();
    void encaixar();
    void atendidas();
    void ofereceOInicioLiberado();
    void prazo_data();
    void prazo();
};

// `liberado` empty: the whole day (EsperasNoDia); otherwise the freed time.
void tst_ListaEspera::encaixar_data()
{
    QTest::addColumn<TDisponibilidade>("d");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QList<int>>("liberado");
    QTest::addColumn<TListaEspera>("lista");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<TMargens>("margens");

    const TDisponibilidade d = ExpedienteDeTeste();
    const QList<int> cancelado{H(9), H(9, 45)};
    // Ana's 60 minutes do not fit in 45. Caio comes before Bia because he was entered a minute
    // earlier, and both get 09:00, since an offer to one entry does not use up the time for the
    // next.
    QTest::newRow("45 minutos: cabem 30 e 45, por ordem de entrada")
        << d << Segunda << cancelado
        << TListaEspera{Entrada("Ana", 60, 1), Entrada("Bia", 45, 3), Entrada("Caio", 30, 2)}
        << QStringList{"Caio 09:00 - 09:30", "Bia 09:00 - 09:45"} << TMargens{};
    // The freed time is before the break, so Ana, who wants the afternoon, is left out although
    // she was entered first.
    QTest::newRow("manhã e tarde: a tarde começa na pausa")
        << d << Segunda << cancelado
        << TListaEspera{Entrada("Ana", 30, 1, peTarde), Entrada("Bia", 30, 2, peManha)}
        << QStringList{"Bia 09:00 - 09:30"} << TMargens{};
    // Days are numbered from Monday = 1: Ana accepts Tuesday alone, Bia Monday or Friday.
    QTest::newRow("dias da semana")
        << d << Segunda << cancelado
        << TListaEspera{Entrada("Ana", 30, 1, peQualquer, DiaNoConjunto(2)),
                        Entrada("Bia", 30, 2, peQualquer, DiaNoConjunto(1) | DiaNoConjunto(5))}
        << QStringList{"Bia 09:00 - 09:30"} << TMargens{};
    // Both limits are inclusive: Caio's range starts and ends on this Monday and still matches.
    // Ana's starts on Tuesday and Bia's ended on Sunday.
    QTest::newRow("de e até")
        << d << Segunda << cancelado
        << TListaEspera{Entrada("Ana", 30, 1, peQualquer, TodosOsDias, Segunda.addDays(1)),
                        Entrada("Bia", 30, 2, peQualquer, TodosOsDias, {}, Segunda.addDays(-1)),
                        Entrada("Caio", 30, 3, peQualquer, TodosOsDias, Segunda, Segunda)}
        << QStringList{"Caio 09:00 - 09:30"} << TMargens{};
    QTest::newRow("dia sem expediente") << d << Sabado << cancelado << TListaEspera{Entrada("Ana", 30, 1)}
                                        << QStringList() << TMargens{};
    // The day has two gaps of 45 minutes, so Ana's 60 fit nowhere. Each of the others gets the
    // first slot in the period asked for.
    QTest::newRow("o dia todo")
        << d << Segunda << QList<int>()
        << TListaEspera{Entrada("Ana", 60, 1), Entrada("Bia", 45, 3, peTarde), Entrada("Caio", 30, 2, peManha)}
        << QStringList{"Caio 09:00 - 09:30", "Bia 13:00 - 13:45"} << TMargens{};
    // 09:00-09:45 and 12:00-13:45 are free once the break is off.
    TDisponibilidade semPausa = d;
    // Without a break, noon divides the day. Ana's 60 minutes would fit at 12:00, but that is
    // afternoon and she wants the morning, where only 45 are free.
    semPausa.Pausa = false;
    QTest::newRow("sem pausa a tarde começa ao meio-dia")
        << semPausa << Segunda << QList<int>()
        << TListaEspera{Entrada("Ana", 60, 1, peManha), Entrada("Bia", 30, 2, peTarde)}
        << QStringList{"Bia 12:00 - 12:30"} << TMargens{};
    QTest::newRow("dia sem expediente, o dia todo") << d << Sabado << QList<int>()
                                                    << TListaEspera{Entrada("Ana", 30, 1)} << QStringList() << TMargens{};
    // The freed 45 minutes hold a 45-minute service only without its 15
    // minutes of preparation, which would reach into the appointment before.
    TEntradaEspera corte = Entrada("Bia", 45, 1);
    corte.Servico = QStringLiteral("Corte");
    TEntradaEspera escova = Entrada("Caio", 30, 2);
    // This service has no margins of its own, so its 30 minutes still fit and show that the
    // preparation counts only for the service it belongs to.
    escova.Servico = QStringLiteral("Escova");
    TMargens preparo;
    preparo.PorServico.insert(QStringLiteral("Corte"), {15, 0});
    QTest::newRow("a preparação do serviço conta") << d << Segunda << cancelado << TListaEspera{corte, escova}
                                                   << QStringList{"Caio 09:00 - 09:30"} << preparo;
}

void tst_ListaEspera::encaixar()
{
    QFETCH(TDisponibilidade, d);
    QFETCH(QDate, dia);
    QFETCH(QList<int>, liberado);
    QFETCH(TListaEspera, lista);
    QFETCH(QStringList, esperado);
    QFETCH(TMargens, margens);

    const TVisitas visitas = DiaCheio();
    const QList<TEncaixeEspera> encaixes =
        liberado.isEmpty() ? EsperasNoDia(lista, visitas, PosicoesDoDia(visitas, dia), d, dia, PrimeiroProfissional, margens)
                           : EsperasNoHorarioLiberado(lista, visitas, d, dia, liberado[0], liberado[1], PrimeiroProfissional, margens);
    QCOMPARE(Textos(lista, encaixes), esperado);
}

// A booking answers the entries of the same client and service, whatever
// the case; another telephone is another client.
void tst_ListaEspera::atendidas()
{
    TListaEspera lista{Entrada("Ana", 30, 1), Entrada("Ana", 30, 2), Entrada("Ana", 30, 3), Entrada("Bia", 30, 4)};
    // All entries start with the same telephone and service. The changes below then make the
    // second differ by service and the third by telephone, while the fourth already differs by
    // name.
    for (TEntradaEspera &e : lista) {
        e.Telefone = QStringLiteral("(11) 5555-0000");
        e.Servico = QStringLiteral("Corte");
    }
    lista[1].Servico = QStringLiteral("Barba");
    lista[2].Telefone = QStringLiteral("(11) 5555-0001");
    // The expected match relies on the telephone and service that the helper gives a visit, which
    // have to agree with those set above.
    const TVisita visita = VisitaDeTeste(QStringLiteral("ANA"), Segunda, H(9), H(9, 30));
    QCOMPARE(EsperasAtendidas(lista, visita), QList<qsizetype>{0});
}

// A free afternoon lists 45-minute slots from 13:00 on (13:00, 13:45, 14:30,
// 15:15, ...); a freed 15:00 is offered at 15:00 all the same, and where its
// own start no longer fits, at the first listed slot that overlaps it.
void tst_ListaEspera::ofereceOInicioLiberado()
{
    const TVisitas visitas{VisitaDeTeste(QStringLiteral("Rui"), Segunda, H(15), H(16), Cancelado)};
    const TListaEspera lista{Entrada("Ana", 45, 1), Entrada("Bia", 45, 2, peManha)};
    QCOMPARE(Textos(lista, EsperasNoHorarioLiberado(lista, visitas, ExpedienteDeTeste(), Segunda, H(15), H(16), PrimeiroProfissional)),
             QStringList{"Ana 15:00 - 15:45"});
    const TVisitas comVizinho = visitas + TVisitas{VisitaDeTeste(QStringLiteral("Leo"), Segunda, H(14, 45), H(15, 15))};
    QCOMPARE(Textos(lista, EsperasNoHorarioLiberado(lista, comVizinho, ExpedienteDeTeste(), Segunda, H(15), H(16), PrimeiroProfissional)),
             QStringList{"Ana 15:15 - 16:00"});
}

// An entry's dates: either may be open; both set, the start may not come after the end.
void tst_ListaEspera::prazo_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<bool>("valido");

    const QDate dia(2026, 12, 10);
    QTest::newRow("sem datas") << QDate() << QDate() << true;
    QTest::newRow("só de") << dia << QDate() << true;
    QTest::newRow("só até") << QDate() << dia << true;
    QTest::newRow("mesmo dia") << dia << dia << true;
    QTest::newRow("até depois de de") << dia << dia.addDays(1) << true;
    QTest::newRow("até antes de de") << dia << dia.addDays(-1) << false;
    QTest::newRow("até no ano anterior") << dia << QDate(2025, 12, 31) << false;
}

void tst_ListaEspera::prazo()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(bool, valido);
    TEntradaEspera entrada;
    entrada.De = de;
    entrada.Ate = ate;
    QCOMPARE(PrazoEsperaValido(entrada), valido);
}

// These tests need no application object, so none is created.
QTEST_APPLESS_MAIN(tst_ListaEspera)
#include "tst_ListaEspera.moc"
