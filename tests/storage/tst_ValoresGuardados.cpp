// Codes and times at the ends of their columns' ranges, as only a damaged or
// hand-edited file holds them: they load, and saving writes them back as they
// were. Days and times do not move with the machine's time zone.
#include "storage/AgendaBanco.h"
#include "storage/UsoConexao.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>
#include <ctime>

namespace {

// Reads through a connection of its own and returns one string per row. The loop takes five
// fields, so each query must select exactly that many; some fill up with ID or 0. A null is
// written as NULL, which keeps it apart from zero and from an empty text.
QStringList Linhas(const QString &sql)
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(sql);
    QStringList linhas;
    while (c.Proxima()) {
        QStringList campos;
        for (int i = 0; i < 5; ++i)
            campos << (c.Nulo(i) ? QStringLiteral("NULL") : c.Texto(i));
        linhas << campos.join(u' ');
    }
    return linhas;
}

} // namespace

class TesteValoresGuardados : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void extremosVoltamComoEram();
    void mesmosDiasEHorasEmQualquerFuso();
};

void TesteValoresGuardados::extremosVoltamComoEram()
{
    BancoDeTeste banco;
    banco.Abrir();
    // The rows go in by SQL, past the program's own saving. 32767 and -32768 are the ends of 16
    // bits, 2147483647 and -2147483648 those of 32 bits, and 922337203685477.5807 is the largest
    // 64-bit integer with four decimals. In 'Logo além' the times lie one minute outside a day of
    // 0 to 1440.
    banco.ExecutarIsql(QStringLiteral(
        "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, CONFIRMACAO, "
        "VALOR_COBRADO, FORMA_PAGAMENTO) VALUES ('Máximos', DATE '2025-03-10', 2147483647, 2147483647, 32767, "
        "32767, 32767, 922337203685477.5807, 32767);"
        "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, CONFIRMACAO, "
        "VALOR_COBRADO, FORMA_PAGAMENTO) VALUES ('Mínimos', DATE '2025-03-10', -2147483648, -2147483648, -32768, "
        "-32768, -32768, -922337203685477.5808, -32768);"
        "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, CONFIRMACAO, "
        "VALOR_COBRADO, FORMA_PAGAMENTO) VALUES ('Logo além', DATE '2025-03-10', -1, 1441, 4, 2, 4, 0.0001, 6);"
        "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, VALOR_COBRADO) "
        "VALUES ('Zero cobrado', DATE '2025-03-10', 600, 660, 1, 1, 0);"
        "INSERT INTO CAD_CLIENTES (NOME, ID_SITUACAO_CAD, CONSENTIMENTO_LEMBRETE) VALUES ('Consentimentos', 1, "
        "32767);"
        "INSERT INTO CAD_CLIENTES (NOME, ID_SITUACAO_CAD, CONSENTIMENTO_LEMBRETE) VALUES ('Consentimentos', 1, "
        "-32768);"
        "UPDATE PARAM_OPER_AGENDA SET MODO_ATENDIMENTO = -32768, TIPO_PREFERIDO = 32767, "
        "ABERTURA = -2147483648, FECHAMENTO = 2147483647;"));
    const QString atendimentos = QStringLiteral(
        "SELECT INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, CLIENTE FROM MOD_ATENDIMENTOS ORDER BY ID");
    const QString cobrancas = QStringLiteral(
        "SELECT CONFIRMACAO, VALOR_COBRADO, FORMA_PAGAMENTO, ID, CLIENTE FROM MOD_ATENDIMENTOS ORDER BY ID");
    const QString consentimentos = QStringLiteral(
        "SELECT CONSENTIMENTO_LEMBRETE, ID, NOME, 0, 0 FROM CAD_CLIENTES WHERE NOME = 'Consentimentos' ORDER BY ID");
    // These snapshots must come before the first load and save, since they are what the final
    // comparisons rest on.
    const QStringList cobrancasAntes = Linhas(cobrancas), consentimentosAntes = Linhas(consentimentos);
    const QString parametros =
        QStringLiteral("SELECT MODO_ATENDIMENTO, TIPO_PREFERIDO, ABERTURA, FECHAMENTO, ID FROM PARAM_OPER_AGENDA");
    const QStringList antes = Linhas(atendimentos), parametrosAntes = Linhas(parametros);

    TVisitas visitas;
    CarregarAtendimentos(visitas);
    // Counting from the end, the four inserted appointments are 'Máximos' (size - 4), 'Mínimos',
    // 'Logo além' (size - 2) and 'Zero cobrado' (last). The code 4 therefore comes from 'Logo
    // além' and 32767 from 'Máximos'.
    QCOMPARE(visitas[visitas.size() - 2].Estado, TEstado(4));
    QCOMPARE(visitas[visitas.size() - 4].TipoAtendimento, TTipoAtendimento(32767));
    QCOMPARE(TextoDoEstado(visitas[visitas.size() - 2].Estado), QStringLiteral("Desconhecido"));
    QCOMPARE(LocalAtendimento(visitas[visitas.size() - 2]), QStringLiteral("Desconhecido"));
    // An amount of zero is one registered, unlike none.
    QVERIFY(visitas.last().Pagamento.Registrado);
    QCOMPARE(visitas.last().Pagamento.Valor, 0);
    QCOMPARE(TextoDaConfirmacao(visitas[visitas.size() - 2].Confirmacao), QStringLiteral("Desconhecido"));
    QCOMPARE(TextoDaForma(visitas[visitas.size() - 2].Pagamento.Forma), QStringLiteral("Desconhecido"));
    // The list is saved just as it was loaded, so a code clamped or replaced while loading would
    // show up as a changed row below.
    GravarAtendimentos(visitas);
    TClientes clientes;
    CarregarClientes(clientes);
    // Neither 32767 nor -32768 may count as consent to receive messages.
    for (const TCliente &c : std::as_const(clientes))
        if (c.Nome == u"Consentimentos")
            QVERIFY(!PodeReceberMensagens(c.Consentimento));
    GravarClientes(clientes);
    QCOMPARE(Linhas(cobrancas), cobrancasAntes);
    QCOMPARE(Linhas(consentimentos), consentimentosAntes);

    TDisponibilidade d;
    QString pasta;
    CarregarParametros(d, pasta);
    // With unknown codes stored, the suggestion falls back to a known type, yet the save below
    // must still write the original codes.
    QCOMPARE(TipoSugerido(d), taEstabelecimento);
    GravarParametros(d, pasta);

    QCOMPARE(Linhas(atendimentos), antes);
    QCOMPARE(Linhas(parametros), parametrosAntes);
}

// Saved on a machine in São Paulo and read on one in UTC or Tokyo, the days
// and times of the edges of the calendar are the ones saved.
void TesteValoresGuardados::mesmosDiasEHorasEmQualquerFuso()
{
    const QByteArray antes = qgetenv("TZ");
    // Runs on each way out, including the early return of a failed QCOMPARE, so the zones set here
    // do not stay for later code.
    auto restaurar = qScopeGuard([&] {
        qputenv("TZ", antes);
        tzset();
    });
    qputenv("TZ", "America/Sao_Paulo");
    // The C library keeps the zone it has already worked out; tzset() makes it read TZ again after
    // each change.
    tzset();
    BancoDeTeste banco;
    // Leaves the table empty, so the rows loaded later are just the three saved here and can be
    // matched by position.
    banco.ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;"));
    banco.Abrir();
    // Réveillon ends at 24:00, which a date and time would turn into 00:00 of January 1. The last
    // visit starts in the minute when signed 32-bit seconds run out, 03:14:07 UTC on that day.
    TVisitas gravadas{VisitaDeTeste(QStringLiteral("Réveillon"), QDate(2026, 12, 31), H(23), H(24)),
                      VisitaDeTeste(QStringLiteral("Bissexto"), QDate(2028, 2, 29), H(0), H(0, 45)),
                      VisitaDeTeste(QStringLiteral("Fim de 32 bits"), QDate(2038, 1, 19), H(3, 14), H(4))};
    GravarAtendimentos(gravadas);

    // Tokyo is twelve hours ahead of São Paulo: a 23:00 start converted between zones would read
    // as 11:00 of the next day, and as 02:00 in UTC.
    for (const char *fuso : {"UTC", "Asia/Tokyo"}) {
        qputenv("TZ", fuso);
        tzset();
        TVisitas lidas;
        CarregarAtendimentos(lidas);
        // A failed comparison returns here, so the loop cannot index past the end of `gravadas`.
        QCOMPARE(lidas.size(), gravadas.size());
        for (qsizetype i = 0; i < lidas.size(); ++i) {
            QCOMPARE(lidas[i].Dia, gravadas[i].Dia);
            QCOMPARE(lidas[i].Inicio, gravadas[i].Inicio);
            QCOMPARE(lidas[i].Fim, gravadas[i].Fim);
        }
    }
}

// Runs the tests under QCoreApplication, with no display needed. The .moc include that follows is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TesteValoresGuardados)
#include "tst_ValoresGuardados.moc"
