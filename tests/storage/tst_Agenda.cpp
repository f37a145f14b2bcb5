#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/OperacoesDeAgenda.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Sexta(2026, 12, 4);
const QDate Segunda(2026, 12, 7);
const QString Marca = QStringLiteral("RECUSAR"); // the value the refusing trigger looks for

// Reads the table again on each call, so a comparison with it tests what was really stored and not
// what the book remembers.
TVisitas Guardadas()
{
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    return visitas;
}

// The book over the store, as the program builds it.
TAgenda AgendaGravando()
{
    // The book knows storage just through this function; what it throws is what makes an operation
    // fail and be undone.
    return TAgenda([](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); });
}

} // namespace

class tst_Agenda : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

    // Ana 09:00 and Bia 14:00, pending on Friday, stored; Friday shown and today.
    TAgenda Abrir()
    {
        // With the clock at Friday 10:00 the book opens on Friday, the day that the expected
        // values of the tests rely on.
        Relogio::Fixar(QDateTime(Sexta, QTime(10, 0)));
        FBanco = std::make_unique<BancoDeTeste>();
        // Removes the appointments the new database comes with, so that Ana is at index 0 and Bia
        // at index 1.
        FBanco->ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;"));
        FBanco->Abrir();
        TVisitas visitas = {VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)),
                            VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(14), H(15))};
        GravarAtendimentos(visitas);
        TAgenda agenda = AgendaGravando();
        agenda.DefinirDisponibilidade(ExpedienteDeTeste());
        // Loaded from the database instead of taken from `visitas`, so the book starts with the
        // keys and the order of the stored rows.
        agenda.Carregar(Guardadas());
        agenda.Atualizar();
        return agenda;
    }

private slots:
    // Runs after each data row, also a failed one, so a fixed clock does not leak into the next
    // test.
    void cleanup() { Relogio::Liberar(); }
    void cleanupTestCase()
    {
        // The database object goes first, while the library it depends on is still loaded.
        FBanco.reset();
        FbBiblioteca::EncerrarTodas();
    }

    void operacoes_data();
    void operacoes();
    void falhaDesfaz_data();
    void falhaDesfaz();
    void gravaSoOQueMudou();
    void viradaDoAnoMantemODiaMostrado();
};

void tst_Agenda::operacoes_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QDate>("dia");          // the day shown afterwards
    QTest::addColumn<QStringList>("clientes"); // the day's rows afterwards, by start
    QTest::addColumn<int>("cancelados");

    QTest::newRow("criar") << "criar" << Sexta << QStringList{"Ana", "Anotado", "Bia"} << 0;
    QTest::newRow("editar") << "editar" << Sexta << QStringList{"Ana", "Bia"} << 0;
    // Rescheduling takes the shown day along: Friday becomes Monday, where Ana is the one row.
    QTest::newRow("remarcar") << "remarcar" << Segunda << QStringList{"Ana"} << 0;
    QTest::newRow("concluir") << "concluir" << Sexta << QStringList{"Ana", "Bia"} << 0;
    // A cancelled visit stays among the day's rows and is counted apart; it loses just its block
    // on the grid, as `operacoes` checks below.
    QTest::newRow("cancelar") << "cancelar" << Sexta << QStringList{"Ana", "Bia"} << 1;
    QTest::newRow("faltou") << "faltou" << Sexta << QStringList{"Ana", "Bia"} << 0;
}

void tst_Agenda::operacoes()
{
    QFETCH(QString, operacao);
    QFETCH(QDate, dia);
    QFETCH(QStringList, clientes);
    TAgenda agenda = Abrir();

    const int indice = OperarEmAna(agenda, operacao, QStringLiteral("Anotado"));

    // Looked up by the returned index, since a created visit has no fixed position that the test
    // could assume.
    const TVisita &visita = agenda.Visitas()[indice];
    QVERIFY(visita.ID > 0);
    QCOMPARE(Guardadas(), agenda.Visitas()); // stored exactly as held, keys included
    QCOMPARE(agenda.Dia(), dia);
    QStringList doDia;
    for (const int i : agenda.DoDia().Indices)
        doDia << agenda.Visitas()[i].Cliente;
    QCOMPARE(doDia, clientes);
    QTEST(agenda.DoDia().Cancelados, "cancelados");
    if (operacao == u"editar") {
        QCOMPARE(visita.Servico, QStringLiteral("Anotado"));
        QCOMPARE(visita.Fim, H(10, 30));
    } else if (operacao == u"concluir") {
        QCOMPARE(visita.Estado, Concluido);
        QCOMPARE(visita.Relato, QStringLiteral("Anotado"));
        QCOMPARE(visita.InicioReal, H(9, 5));
    } else if (operacao == u"cancelar") {
        QCOMPARE(visita.Estado, Cancelado);
        QCOMPARE(visita.MotivoCancelamento, QStringLiteral("Anotado"));
        QVERIFY(!agenda.DoDia().Blocos.contains(indice));
    } else if (operacao == u"faltou") {
        QCOMPARE(visita.Estado, NaoCompareceu);
        // Unlike a cancelled visit, a missed one keeps its block.
        QVERIFY(agenda.DoDia().Blocos.contains(indice));
    }
}

void tst_Agenda::falhaDesfaz_data()
{
    QTest::addColumn<QString>("operacao");

    for (const char *operacao : {"criar", "editar", "remarcar", "concluir", "cancelar"})
        QTest::newRow(operacao) << operacao;
}

void tst_Agenda::falhaDesfaz()
{
    QFETCH(QString, operacao);
    TAgenda agenda = Abrir();
    // Installed after `Abrir`, which creates the database and stores the two visits. The four
    // columns are needed because the operations put their text in different places: the client for
    // "criar", the service for "editar", the report for "concluir", the reason for "cancelar".
    // `arg` replaces the four `%1` at once.
    FBanco->RecusarGravacao(QStringLiteral("MOD_ATENDIMENTOS"),
                            QStringLiteral("NEW.CLIENTE = '%1' OR NEW.SERVICO = '%1' OR NEW.RELATO = '%1' OR "
                                           "NEW.MOTIVO_CANCELAMENTO = '%1'")
                                .arg(Marca));
    // Copies, not references: they must keep the state from before the refused change.
    const TVisitas antes = agenda.Visitas();
    const QList<int> indices = agenda.DoDia().Indices;
    const QList<int> blocos = agenda.DoDia().Blocos;

    QString falha;
    try {
        OperarEmAna(agenda, operacao, Marca);
    } catch (const ErroAgenda &erro) {
        falha = erro.Mensagem();
    }

    QVERIFY2(falha.contains(BancoDeTeste::Recusa), qPrintable(falha));
    QCOMPARE(agenda.Visitas(), antes);
    // Matters for "remarcar", which would otherwise have moved the shown day to Monday.
    QCOMPARE(agenda.Dia(), Sexta);
    QCOMPARE(agenda.DoDia().Indices, indices);
    QCOMPARE(agenda.DoDia().Blocos, blocos);
    QCOMPARE(agenda.DoDia().Cancelados, 0);
    QCOMPARE(Guardadas(), antes);

    // The refused change leaves nothing pending: the next change stores alone.
    TVisita bia = agenda.Visitas()[1];
    // The trigger is still active but "Escova" is not the refused value, so this save passes
    // unless something of the refused change is sent with it.
    bia.Servico = QStringLiteral("Escova");
    agenda.Editar(1, bia);
    QCOMPARE(Guardadas(), agenda.Visitas());
}

void tst_Agenda::gravaSoOQueMudou()
{
    TAgenda agenda = Abrir();
    // Behind the program's back Bia's row changes and Ana's goes away: a save
    // that does not touch them sends neither.
    FBanco->ExecutarIsql(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET SERVICO = 'De fora' WHERE CLIENTE = 'Bia';"
                                        "DELETE FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Ana';"));
    // With no change in the book nothing may be sent: writing Ana would fail for want of a row,
    // and writing Bia would put "Corte" back over "De fora".
    agenda.Gravar();
    const int indice = agenda.Criar(agenda.Proposta(H(10), H(17)));

    const TVisitas guardadas = Guardadas();
    // The book holds three visits, the table two: Bia and the new one. Ana was not inserted again.
    QCOMPARE(guardadas.size(), 2);
    QCOMPARE(guardadas[0].Servico, QStringLiteral("De fora"));
    QCOMPARE(guardadas[1], agenda.Visitas()[indice]);
    // Changing the missing row itself still fails, and is undone.
    TVisita ana = agenda.Visitas()[0];
    ana.Servico = QStringLiteral("Escova");
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, agenda.Editar(0, ana));
    QCOMPARE(agenda.Visitas()[0].Servico, QStringLiteral("Corte"));
}

// Midnight on 31/12 with the book open: the shown day stays until the user
// picks another, and a new appointment still goes to it.
void tst_Agenda::viradaDoAnoMantemODiaMostrado()
{
    const QDate reveillon(2026, 12, 31), anoNovo(2027, 1, 1);
    Relogio::Fixar(QDateTime(reveillon, QTime(23, 59, 50)));
    // Saving is a no-op here, so the test opens no database and depends on the clock alone.
    TAgenda agenda([](TVisitas &, TAlteracoes<TVisita> &) {});
    agenda.DefinirDisponibilidade(ExpedienteDeTeste());
    agenda.Carregar({VisitaDeTeste(QStringLiteral("Ana"), reveillon, H(9), H(10)),
                     VisitaDeTeste(QStringLiteral("Bia"), anoNovo, H(9), H(10))});
    agenda.Atualizar();

    // Fifteen seconds later it is another day and another year, and `Atualizar` must not take the
    // view along.
    Relogio::Fixar(QDateTime(anoNovo, QTime(0, 0, 5)));
    agenda.Atualizar();
    QCOMPARE(agenda.Dia(), reveillon);
    QVERIFY(agenda.VisivelNoDia(agenda.Visitas()[0]));
    QVERIFY(!agenda.VisivelNoDia(agenda.Visitas()[1]));
    // The proposal takes the shown day, not today, which is already 01/01.
    QCOMPARE(agenda.Proposta().Dia, reveillon);
}

QTEST_MAIN(tst_Agenda)
#include "tst_Agenda.moc"
