#include "core/ErroAgenda.h"
#include "storage/UsoConexao.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ErroDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

// ID stays 0, which makes `GravarClientes` insert the record.
TCliente Cliente(const QString &nome)
{
    TCliente c;
    c.Nome = nome;
    c.Telefone = "(11) 5555-0000";
    c.Ativo = true;
    return c;
}

TVisita Visita(const QString &cliente)
{
    return VisitaDeTeste(cliente, QDate(2026, 12, 15), H(9), H(10));
}

} // namespace

class TesteAgendaBanco : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

private slots:
    // Runs before each data row too, so the tests may delete or damage rows without restoring
    // them.
    void init() {
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->Abrir();
    }
    void cleanupTestCase() {
        FBanco.reset();
        FbBiblioteca::EncerrarTodas();
    }

    void gravaExistentesENovosNumaTransacao() {
        TClientes clientes;
        // The assignment yields `clientes` itself, so the keys given by the save arrive in the
        // variable and not in a temporary list.
        GravarClientes(clientes = {Cliente("A"), Cliente("B"), Cliente("C")});
        const QList<qint32> antigas = {clientes[0].ID, clientes[1].ID, clientes[2].ID};
        clientes[1].Nome = "B alterado";
        clientes.append(Cliente("D"));
        clientes.append(Cliente("E"));
        // One call mixes both cases: A, B and C have keys and are updated, D and E have ID 0 and
        // are inserted.
        GravarClientes(clientes);

        QCOMPARE(QList<qint32>({clientes[0].ID, clientes[1].ID, clientes[2].ID}), antigas);
        // New keys grow in list order, D before E and both above the old ones.
        QVERIFY(clientes[3].ID > antigas[2]);
        QVERIFY(clientes[4].ID > clientes[3].ID);
        TClientes lidos;
        CarregarClientes(lidos);
        // The database may come with clients of its own, so the last five are compared. Equality
        // covers the changed name of B as well as the keys.
        QCOMPARE(lidos.mid(lidos.size() - 5), clientes);
    }

    void falhaNoSegundoInsertNaoDaChaveANinguem() {
        TClientes antes;
        CarregarClientes(antes);
        TClientes clientes = antes;
        // Three writes in order: an update that works, an insert that works and an insert that
        // fails. The first two show whether the rollback reaches back to the start.
        clientes[0].Nome = "Alterado antes da falha";
        clientes.append(Cliente("Novo que seria gravado"));
        clientes.append(Cliente(QString(101, QChar(u'é')))); // one character over the column
        QVERIFY(!Falha([&] { GravarClientes(clientes); }).isEmpty());

        // This insert had succeeded when the next one failed. A key left here would make a later
        // save update a row that was rolled back.
        QCOMPARE(clientes[clientes.size() - 2].ID, 0);
        QCOMPARE(clientes.last().ID, 0);
        TClientes depois;
        CarregarClientes(depois);
        QCOMPARE(depois, antes);
    }

    void atualizacaoSemLinhaFalhaEDesfazTudo_data() {
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("clientes") << 0 << "Cliente não encontrado na base.";
        QTest::newRow("serviços") << 1 << "Serviço não encontrado na base.";
        QTest::newRow("atendimentos") << 2 << "Atendimento não encontrado na base.";
    }
    void atualizacaoSemLinhaFalhaEDesfazTudo() {
        QFETCH(int, tabela);
        QFETCH(QString, mensagem);
        constexpr qint32 Removido = 999999; // a key the database does not hold
        QString falha;
        if (tabela == 0) {
            // The first save really stores "Primeiro", so the second one has a valid update to
            // undo before it meets the missing key.
            TClientes c = {Cliente("Primeiro")};
            GravarClientes(c);
            c[0].Nome = "Não pode ficar";
            c.append(Cliente("Fantasma"));
            c.last().ID = Removido;
            falha = Falha([&] { GravarClientes(c); });
            QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Não pode ficar'"), 0);
        } else if (tabela == 1) {
            TServicos s = {TServico{Removido, "Fantasma", 0, true, false}};
            falha = Falha([&] { GravarServicos(s); });
        } else {
            // Here an insert comes before the failing update: "Novo" must neither stay in the
            // table nor keep a key.
            TVisitas v = {Visita("Novo"), Visita("Fantasma")};
            v[1].ID = Removido;
            falha = Falha([&] { GravarAtendimentos(v); });
            QCOMPARE(v[0].ID, 0);
            QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Novo'"), 0);
        }
        // An UPDATE that matches no row is not an error for the database, so the message has to
        // come from the save function, with its own text for each table.
        QCOMPARE(falha, mensagem);
    }

    // A value left unbound is an error before anything reaches the engine:
    // never NULL, never the previous execution's value.
    void parametroSemValorFalhaAntesDeExecutar() {
        auto conexao = NovaConexao();
        TTransacaoEscopo transacao(*conexao);
        TComando comando = conexao->Preparar(QStringLiteral("INSERT INTO CAD_CLIENTES (NOME, TELEFONE) VALUES (?,?)"));
        comando.Texto(0, QStringLiteral("Primeira"));
        comando.Texto(1, QStringLiteral("(11) 5555-0001"));
        QCOMPARE(comando.Executar(), 1u);
        // Parameter 1 is left out on purpose. The first execution used up its value, so the phone
        // of "Primeira" must not be reused. Positions count from 0 in the code and from 1 in the
        // message, hence "Parâmetro 2".
        comando.Texto(0, QStringLiteral("Segunda"));
        QCOMPARE(Falha([&] { comando.Executar(); }),
                 QStringLiteral("Parâmetro 2 do comando sem valor: cada execução precisa de todos os valores."));
        // The failed execution leaves the transaction usable: it still confirms, with "Primeira"
        // as its one row.
        transacao.Confirmar();
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Segunda'"), 0);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Primeira'"), 1);
    }

    void mapeamentoDeColunas() {
        TClientes clientes = {Cliente("Sem município"), Cliente("Ativo e excluído")};
        clientes[1].CodigoMunicipio = 3550308;
        // Both flags are set, since `Cliente` makes the record active. One column stores the two,
        // and excluded wins: the code is 102 and the record comes back inactive.
        clientes[1].Excluido = true;
        GravarClientes(clientes);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM CAD_CLIENTES WHERE ID = %1 AND CODIGO_MUNICIPIO IS NULL")
                            .arg(clientes[0].ID)),
                 1);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT ID_SITUACAO_CAD FROM CAD_CLIENTES WHERE ID = %1").arg(clientes[1].ID)),
                 102);
        // A code that stands for neither active nor excluded, planted by SQL, must load with both
        // flags off.
        FBanco->ExecutarIsql(QStringLiteral("UPDATE CAD_CLIENTES SET ID_SITUACAO_CAD = 5 WHERE ID = %1;")
                                 .arg(clientes[0].ID));
        TClientes lidos;
        CarregarClientes(lidos);
        const TCliente &semMunicipio = lidos[lidos.size() - 2];
        const TCliente &excluido = lidos.last();
        // City code 0 and NULL are the same state: 0 is stored as NULL and NULL is read as 0.
        QCOMPARE(semMunicipio.CodigoMunicipio, 0);
        QVERIFY(!semMunicipio.Ativo && !semMunicipio.Excluido); // code 5
        QCOMPARE(excluido.CodigoMunicipio, 3550308);
        QVERIFY(!excluido.Ativo && excluido.Excluido);

        TVisitas visitas = {Visita("Sem horário real"), Visita("Com horário real")};
        // Times are set but `TemHorarioReal` is not: the flag decides, so 545 and 590 are dropped,
        // stored as NULL and read back as 0.
        visitas[0].InicioReal = 545;
        visitas[0].FimReal = 590;
        visitas[1].TemHorarioReal = true;
        visitas[1].InicioReal = 0; // midnight is a real time, not "none"
        visitas[1].FimReal = 30;
        visitas[1].Estado = Concluido;
        GravarAtendimentos(visitas);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID = %1 AND INICIO_REAL IS NULL "
                                       "AND FIM_REAL IS NULL").arg(visitas[0].ID)),
                 1);
        TVisitas lidas;
        CarregarAtendimentos(lidas);
        const TVisita &sem = lidas[lidas.size() - 2];
        QVERIFY(!sem.TemHorarioReal);
        QCOMPARE(sem.InicioReal, 0);
        QCOMPARE(sem.FimReal, 0);
        QCOMPARE(lidas.last(), visitas[1]);
    }

    void precoExato_data() {
        QTest::addColumn<qint64>("decimilesimos");
        // Prices are whole ten-thousandths: 0,01 is 100 and 1.234,50 is 12345000.
        QTest::newRow("0,01") << qint64(100);
        QTest::newRow("1.234,50") << qint64(12345000);
        QTest::newRow("0,0001") << qint64(1);
        // The largest qint64, 9223372036854775807, with four decimal places. A passage through
        // double, which has 53 bits of precision, would not keep its last digits.
        QTest::newRow("922.337.203.685.477,5807") << std::numeric_limits<qint64>::max();
        QTest::newRow("negativo") << qint64(-25000);
    }
    void precoExato() {
        QFETCH(qint64, decimilesimos);
        TServicos servicos = {TServico{0, "Serviço", decimilesimos, true, false}};
        GravarServicos(servicos);
        TServicos lidos;
        CarregarServicos(lidos);
        QCOMPARE(lidos.last().Preco, decimilesimos);
    }

    void textoUnicodeIntacto() {
        // Accents, a dash and an emoji, which takes two UTF-16 units in a QString, so a conversion
        // that handles single units would break it.
        const QString texto = QStringLiteral("Conceição — São João 😀 ação");
        TVisitas visitas = {Visita(texto)};
        visitas[0].Relato = texto;
        // A null QString must be stored as an empty text. In SQL `ENDERECO = ''` is not true for
        // NULL, so the count below would then be 0.
        visitas[0].Endereco = QString();
        GravarAtendimentos(visitas);
        TVisitas lidas;
        CarregarAtendimentos(lidas);
        QCOMPARE(lidas.last().Cliente, texto);
        QCOMPARE(lidas.last().Relato, texto);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID = %1 AND ENDERECO = ''")
                            .arg(lidas.last().ID)),
                 1);
    }

    void parametros() {
        TDisponibilidade d;
        // A value that is not the expected one, so the check proves that loading overwrites it.
        QString pasta = "não lido";
        CarregarParametros(d, pasta);
        QCOMPARE(d, TDisponibilidade()); // the delivered rows hold the initial values
        QCOMPARE(pasta, QString());

        // Days 1, 3 and 7 of the set must turn on exactly the columns DIA_1, DIA_3 and DIA_7; the
        // query also requires the other four to be off.
        d.Dias = DiaNoConjunto(1) | DiaNoConjunto(3) | DiaNoConjunto(7);
        d.Abertura = 420;
        d.HoraCheia = true;
        d.ModoAtendimento = maSoVisita;
        d.AtendimentoPreferido = taVisitaExterna;
        d.DiasConcluidos = -3; // stored as given; the dialogs validate
        GravarParametros(d, "/srv/cópias");
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM PARAM_OPER_AGENDA WHERE DIA_1 AND NOT DIA_2 AND DIA_3 AND NOT DIA_4 "
                        "AND NOT DIA_5 AND NOT DIA_6 AND DIA_7"),
                 1);
        TDisponibilidade lida;
        CarregarParametros(lida, pasta);
        QCOMPARE(lida, d);
        QCOMPARE(pasta, QString("/srv/cópias"));
    }

    // A service's margins and the travel time go and come back; a damaged
    // stored value is read bounded, as the rules take it.
    void margens_data() {
        QTest::addColumn<int>("guardado");
        QTest::addColumn<int>("lido");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("maximo") << 240 << 240;
        QTest::newRow("negativa estragada") << -5 << 0;
        QTest::newRow("enorme estragada") << 32767 << 240;
    }
    void margens() {
        QFETCH(int, guardado);
        QFETCH(int, lido);
        TServicos servicos = {TServico{.Nome = "Escova", .Ativo = true, .PreparacaoAntes = 15, .IntervaloDepois = 45}};
        GravarServicos(servicos);
        TDisponibilidade d;
        d.Deslocamento = 30;
        GravarParametros(d, QString());
        TServicos lidos;
        CarregarServicos(lidos);
        QCOMPARE(lidos.last(), servicos.last());
        TDisponibilidade lida;
        QString pasta;
        CarregarParametros(lida, pasta);
        QCOMPARE(lida, d);

        // Written by SQL so that the raw number reaches the columns. There is no WHERE, so the
        // service just saved is among those changed.
        FBanco->ExecutarIsql(QStringLiteral("UPDATE CAD_SERVICOS SET PREPARACAO_ANTES = %1, INTERVALO_DEPOIS = %1; "
                                            "UPDATE PARAM_OPER_AGENDA SET DESLOCAMENTO_VISITAS = %1;")
                                 .arg(guardado));
        CarregarServicos(lidos);
        // Reading clamps to 0..240: -5 gives 0, 32767 gives 240, and the limits themselves pass
        // unchanged.
        QCOMPARE(lidos.last().PreparacaoAntes, lido);
        QCOMPARE(lidos.last().IntervaloDepois, lido);
        CarregarParametros(lida, pasta);
        QCOMPARE(lida.Deslocamento, lido);
    }

    void parametrosAusentes_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("agenda") << "PARAM_OPER_AGENDA" << "Parâmetros da agenda ausentes.";
        QTest::newRow("sistema") << "PARAM_OPER_SIST" << "Parâmetros de sistema ausentes.";
    }
    void parametrosAusentes() {
        QFETCH(QString, tabela);
        QFETCH(QString, mensagem);
        // Loading and saving need both tables, so removing the row of either one stops both
        // functions with the same message.
        FBanco->ExecutarIsql(QStringLiteral("DELETE FROM %1;").arg(tabela));
        TDisponibilidade d;
        QString pasta;
        QCOMPARE(Falha([&] { CarregarParametros(d, pasta); }), mensagem);
        // Saving does not create the missing row; it reports it as loading does.
        QCOMPARE(Falha([&] { GravarParametros(d, pasta); }), mensagem);
    }

    void empresa() {
        // Filled with other values to show that loading replaces each field, also when the stored
        // data is empty.
        TDadosEmpresaAgenda lida{"x", "y", "z", "w", "v"};
        CarregarEmpresa(lida);
        QCOMPARE(lida, TDadosEmpresaAgenda());
        GravarEmpresa({.NomeFantasia = "Studio Ávila", .Endereco = "Rua A, 1", .Contato = "(11) 1111-1111"});
        // The address is left out on purpose: the second save must clear "Rua A, 1" instead of
        // keeping it, and replace the record instead of adding a second one.
        const TDadosEmpresaAgenda segunda{.NomeFantasia = "Studio Ávila ME", .Contato = "contato@example.com"};
        GravarEmpresa(segunda);
        CarregarEmpresa(lida);
        QCOMPARE(lida, segunda);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_EMPRESA"), 1);
    }

    // The days read: from `desde` on and before `ate`, both ends of the
    // date type included.
    void atendimentosDoPeriodo_data() {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QStringList>("clientes");
        const QDate dia(2025, 3, 10);
        // A null date leaves that end of the period open.
        QTest::newRow("todos") << QDate() << QDate() << QStringList{"primeiro", "véspera", "dia", "seguinte", "último"};
        QTest::newRow("do dia em diante") << dia << QDate() << QStringList{"dia", "seguinte", "último"};
        QTest::newRow("antes do dia") << QDate() << dia << QStringList{"primeiro", "véspera"};
        // The end is exclusive, so one day needs the next day as its limit: from 10/03 up to but
        // not including 11/03.
        QTest::newRow("só o dia") << dia << dia.addDays(1) << QStringList{"dia"};
        QTest::newRow("período vazio") << dia.addDays(2) << dia.addDays(40) << QStringList{};
        // No later date exists in the date type to serve as an exclusive end, so the last day is
        // reached through the open one.
        QTest::newRow("o último dia") << QDate(9999, 12, 31) << QDate() << QStringList{"último"};
    }
    void atendimentosDoPeriodo() {
        QFETCH(QDate, desde);
        QFETCH(QDate, ate);
        QFETCH(QStringList, clientes);
        // Inserted out of date order, with equal times, after emptying the table, so the dates
        // alone decide which of the five are read.
        FBanco->ExecutarIsql(QStringLiteral(
            "DELETE FROM MOD_ATENDIMENTOS;"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('último', DATE '9999-12-31', 540, 600);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('primeiro', DATE '0001-01-01', 540, 600);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('véspera', DATE '2025-03-09', 540, 600);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('dia', DATE '2025-03-10', 540, 600);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('seguinte', DATE '2025-03-11', 540, 600);"));
        TVisitas visitas;
        CarregarAtendimentos(visitas, desde, ate);
        QStringList lidos;
        for (const TVisita &v : visitas)
            lidos << v.Cliente;
        // The order of loading is not under test: the names are arranged by their place in the
        // full list before comparing.
        std::sort(lidos.begin(), lidos.end(), [&](const QString &a, const QString &b) {
            const QStringList ordem{"primeiro", "véspera", "dia", "seguinte", "último"};
            return ordem.indexOf(a) < ordem.indexOf(b);
        });
        QCOMPARE(lidos, clientes);
    }

    void aparencia() {
        // The value the delivered database holds before anything is saved.
        QCOMPARE(CarregarAparencia(), 2);
        GravarAparencia(10);
        QCOMPARE(CarregarAparencia(), 10);
        // 10 is accepted while 11 and 0 are refused with an error, and a refused value leaves the
        // stored 10 in place.
        QVERIFY(!Falha([] { GravarAparencia(11); }).isEmpty());
        QVERIFY(!Falha([] { GravarAparencia(0); }).isEmpty());
        QCOMPARE(CarregarAparencia(), 10);
    }
};

QTEST_GUILESS_MAIN(TesteAgendaBanco)
#include "tst_AgendaBanco.moc"
