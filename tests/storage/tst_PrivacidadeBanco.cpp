// A client's data read for an export, and a client anonymised: found by name
// and telephone as no-shows are, erased from every text column of the file in
// one transaction, the book's figures kept.
#include "core/ArquivoDuravel.h"
#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "core/IdentidadeCliente.h"
#include "storage/AgendaBanco.h"
#include "storage/AnonimizacaoBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/ExportacaoClienteBanco.h"
#include "storage/ListaEsperaBanco.h"
#include "storage/ReescritaBanco.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>

namespace {

// The telephone is what tells the client from its namesake, since Preparar stores two clients
// under one name. Ocorrencias also searches for it after the erasure.
const QString Telefone = QStringLiteral("(31) 97531-8642");
const QString Endereco = QStringLiteral("Travessa dos Ipês Roxos, 77");
// Words that only the client's free texts hold.
const QString PalavraRelato = QStringLiteral("ornitorrinco");
// The three words go into different columns (report, cancellation reason, waiting note), so one
// that survives points at the column that was not cleared.
const QString PalavraMotivo = QStringLiteral("quiabeiro");
const QString PalavraEspera = QStringLiteral("zabumba");

// The stored rows of one test: the client asked about, another client of the
// same name with another telephone, and their appointments and waiting entries.
struct TFixture {
    // Both clients are held as read back from the file, not as passed to the save, so a later
    // comparison starts from the stored version number.
    TCliente Cliente;
    TCliente Homonimo;
    // Counts only the asked-about client's rows, 4 or 0; the namesake's single appointment is left
    // out.
    qsizetype Atendimentos = 0;
};

// Times are minutes from midnight, so 540 to 600 is 09:00 to 10:00. Callers add the report,
// payment, address or cancellation reason their case needs.
TVisita Atendimento(const QString &cliente, const QString &telefone, const QDate &dia, TEstado estado)
{
    TVisita v;
    v.Cliente = cliente;
    v.Telefone = telefone;
    v.Servico = QStringLiteral("Limpeza de pele");
    v.Dia = dia;
    v.Inicio = 540;
    v.Fim = 600;
    v.Estado = estado;
    v.TipoAtendimento = taEstabelecimento;
    return v;
}

TFixture Preparar(const QString &nome, bool comAtendimentos)
{
    TClientes clientes{{0, nome, Telefone, Endereco, 3550308, true, false},
                       {0, nome, QStringLiteral("(21) 3333-4444"), QStringLiteral("Av. Atlântica, 1"), 0, true, false}};
    GravarClientes(clientes);

    TVisitas visitas;
    if (comAtendimentos) {
        TVisita concluido = Atendimento(nome, Telefone, QDate(2026, 11, 3), Concluido);
        concluido.Relato = QStringLiteral("Pele sensível; usado o creme de %1.").arg(PalavraRelato);
        concluido.TemHorarioReal = true;
        concluido.InicioReal = 545;
        concluido.FimReal = 605;
        concluido.Pagamento = {true, 1500000, fpPix};
        TVisita cancelado = Atendimento(nome, Telefone, QDate(2026, 11, 10), Cancelado);
        cancelado.MotivoCancelamento = QStringLiteral("Foi ao %1 com a família.").arg(PalavraMotivo);
        // The copies are compared without case, as no-shows are counted.
        TVisita visita = Atendimento(nome.toUpper(), Telefone, QDate(2026, 12, 1), Agendado);
        visita.TipoAtendimento = taVisitaExterna;
        visita.Endereco = Endereco;
        // Two booked from the register, two older rows nobody linked.
        concluido.IdCliente = clientes[0].ID;
        visita.IdCliente = clientes[0].ID;
        visitas << concluido << cancelado << visita << Atendimento(nome, Telefone, QDate(2026, 11, 20), NaoCompareceu);
    }
    TVisita doHomonimo = Atendimento(nome, clientes[1].Telefone, QDate(2026, 11, 3), Concluido);
    doHomonimo.Relato = QStringLiteral("Relato do outro cliente.");
    doHomonimo.Pagamento = {true, 800000, fpDinheiro};
    visitas << doHomonimo;
    GravarAtendimentos(visitas);

    for (const auto &[cliente, observacao] :
         {std::pair{clientes[0], QStringLiteral("Prefere a tarde; %1.").arg(PalavraEspera)},
          std::pair{clientes[1], QStringLiteral("Observação do outro cliente.")}}) {
        TEntradaEspera entrada;
        entrada.IDCliente = cliente.ID;
        entrada.IDServico = 1;
        entrada.Duracao = 60;
        entrada.Observacao = observacao;
        GravarEntradaEspera(entrada);
    }
    TClientes lidos;
    CarregarClientes(lidos);
    const auto achar = [&](qint32 id) { return *std::find_if(lidos.cbegin(), lidos.cend(), [id](const TCliente &c) { return c.ID == id; }); };
    return {achar(clientes[0].ID), achar(clientes[1].ID), comAtendimentos ? 4 : 0};
}

// Every text column of the file's own tables, as "TABELA.COLUNA".
QStringList ColunasDeTexto()
{
    auto conexao = NovaConexao();
    // Reading Firebird's catalogue means a text column added later is searched without touching
    // this test. Types 14 and 37 are CHAR and VARCHAR, and 261 with sub-type 1 is a text BLOB. The
    // system flag may be null, hence the COALESCE; a non-null RDB$VIEW_BLR marks a view, which
    // would only repeat its tables' data. TRIM removes the padding of the system names.
    TConsulta c = conexao->AbrirConsulta(QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
        "AND (F.RDB$FIELD_TYPE IN (14, 37) OR (F.RDB$FIELD_TYPE = 261 AND F.RDB$FIELD_SUB_TYPE = 1)) "
        "ORDER BY 1, 2"));
    QStringList colunas;
    while (c.Proxima())
        colunas << c.Texto(0) + u'.' + c.Texto(1);
    return colunas;
}

// The columns where `texto` occurs, ignoring case, with how many rows hold it.
QStringList Ocorrencias(const QString &texto)
{
    QStringList achadas;
    auto conexao = NovaConexao();
    for (const QString &coluna : ColunasDeTexto()) {
        const QStringList partes = coluna.split(u'.');
        // Table and column names cannot be bound as parameters, so they are put into the SQL text.
        // The CAST fixes the parameter's type; without it the type would follow the column, and a
        // text longer than a narrow column could be refused instead of simply not found.
        TComando comando(*conexao, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 CONTAINING CAST(? AS VARCHAR(400))")
                                       .arg(partes[0], partes[1]));
        comando.Texto(0, texto);
        TConsulta c = comando.Abrir();
        c.Proxima();
        // Columns without a hit are left out, so an empty list means the text is nowhere in the
        // columns searched.
        if (const qint64 linhas = c.Inteiro(0))
            achadas << QStringLiteral("%1: %2").arg(coluna).arg(linhas);
    }
    return achadas;
}

// Per month and state: how many appointments and the sum charged.
QStringList Totais()
{
    auto conexao = NovaConexao();
    // Year and month become one number: 2026 * 100 + 11 = 202611. SUM gives null for a group
    // without any charged value, which COALESCE turns into 0. No client data enters the grouping,
    // so an anonymisation must leave these lines identical.
    TConsulta c = conexao->AbrirConsulta(QStringLiteral(
        "SELECT EXTRACT(YEAR FROM DIA) * 100 + EXTRACT(MONTH FROM DIA), ESTADO, COUNT(*), "
        "COALESCE(SUM(VALOR_COBRADO), 0) FROM MOD_ATENDIMENTOS GROUP BY 1, 2 ORDER BY 1, 2"));
    QStringList totais;
    while (c.Proxima())
        totais << QStringLiteral("%1 %2: %3, %4").arg(c.Inteiro(0)).arg(c.Inteiro(1)).arg(c.Inteiro(2)).arg(c.Dinheiro(3));
    return totais;
}

// The stored appointments whose copies name `nome` with `telefone`, as identities compare them.
TVisitas AtendimentosDe(const QString &nome, const QString &telefone)
{
    TVisitas todas, suas;
    CarregarAtendimentos(todas, {}, {});
    for (const TVisita &v : std::as_const(todas))
        if (ChaveContato(v.Cliente, v.Telefone) == ChaveContato(nome, telefone))
            suas.append(v);
    return suas;
}

// What the owner ticks of the client's unlinked rows: those whose name and
// telephone are both the entry's.
QList<qint32> Incluidos(const TCliente &cliente)
{
    QList<qint32> ids;
    for (const TVisita &v : AtendimentosSoltosDoCliente(cliente.ID))
        if (ChaveContato(v.Cliente, v.Telefone) == ChaveContato(cliente.Nome, cliente.Telefone))
            ids.append(v.ID);
    return ids;
}

std::optional<TCliente> Cliente(qint32 id)
{
    auto conexao = NovaConexao();
    return CarregarCliente(*conexao, id);
}

} // namespace

class tst_PrivacidadeBanco : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void exportacaoLeOClienteEOsSeus();
    void exportacaoQueFalhaNaoRegistra();
    void anonimizacaoApagaOsDadosPessoais_data();
    void anonimizacaoApagaOsDadosPessoais();
    void anonimizacaoRecusadaNaoGravaNada();
    void clienteInexistente();
    void clienteRenomeado();
    void arquivoRegravadoSemOsTextos_data();
    void arquivoRegravadoSemOsTextos();
};

void tst_PrivacidadeBanco::exportacaoLeOClienteEOsSeus()
{
    BancoDeTeste banco;
    banco.Abrir();
    const TFixture f = Preparar(QStringLiteral("Maria Silva"), true);
    TDadosDoCliente lidos;
    QCOMPARE(Incluidos(f.Cliente).size(), 2);
    ExportarDadosDoCliente(f.Cliente.ID, Incluidos(f.Cliente), [&](TDadosDoCliente &dados) { lidos = dados; });

    QCOMPARE(lidos.Cliente, f.Cliente);
    // Its own appointments, the upper-case copy too, by day; never the other client's.
    QStringList dias;
    for (const TVisita &v : lidos.Atendimentos) {
        QCOMPARE(v.Telefone, Telefone);
        dias << v.Dia.toString(Qt::ISODate) + u' ' + TextoDoEstado(v.Estado);
    }
    QCOMPARE(dias, (QStringList{"2026-11-03 Concluído", "2026-11-10 Cancelado", "2026-11-20 Não compareceu",
                                "2026-12-01 Agendado"}));
    QCOMPARE(lidos.Atendimentos[0].Pagamento, (TPagamento{true, 1500000, fpPix}));
    QVERIFY(lidos.Atendimentos[0].Relato.contains(PalavraRelato));
    QVERIFY(lidos.Atendimentos[1].MotivoCancelamento.contains(PalavraMotivo));
    QCOMPARE(lidos.Esperas.size(), 1);
    QVERIFY(lidos.Esperas[0].Observacao.contains(PalavraEspera));
    // The register of professionals, which the files name who served from.
    QCOMPARE(lidos.Profissionais.size(), 1);
    QCOMPARE(NomeDoProfissional(lidos.Profissionais, lidos.Atendimentos[0].IdProfissional).isEmpty(), false);

    const TRegistroTratamento registro = CarregarRegistroTratamento();
    QCOMPARE(registro.size(), 1);
    QCOMPARE(registro[0].Operacao, otExportacao);
    QCOMPARE(registro[0].Descricao, QStringLiteral("Cliente %1: dados exportados.").arg(f.Cliente.ID));
}

// Files that could not be written are no export: the record keeps no line.
void tst_PrivacidadeBanco::exportacaoQueFalhaNaoRegistra()
{
    BancoDeTeste banco;
    banco.Abrir();
    const TFixture f = Preparar(QStringLiteral("Maria Silva"), true);
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, ExportarDadosDoCliente(f.Cliente.ID, {}, [](TDadosDoCliente &) {
                                 throw ErroAgenda(QStringLiteral("Disco cheio."));
                             }));
    QVERIFY(CarregarRegistroTratamento().isEmpty());
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, ExportarDadosDoCliente(987654, {}, [](TDadosDoCliente &) {}));
    QVERIFY(CarregarRegistroTratamento().isEmpty());
}

void tst_PrivacidadeBanco::anonimizacaoApagaOsDadosPessoais_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("comAtendimentos");

    QTest::newRow("nome simples") << QStringLiteral("Maria Silva") << true;
    // An apostrophe and double quotes would break SQL built by pasting the name in; the accents
    // exercise the case-insensitive match outside ASCII.
    QTest::newRow("acentos e aspas") << QStringLiteral("Joana d'Ávila \"Jô\" Conceição") << true;
    // 4 + 96 = 100 characters, but 4 + 192 = 196 bytes in UTF-8, since each Ç takes two.
    QTest::newRow("nome de 100 caracteres") << QStringLiteral("Ana ") + QString(96, QChar(u'Ç')) << true;
    QTest::newRow("sem atendimentos") << QStringLiteral("Maria Silva") << false;
}

void tst_PrivacidadeBanco::anonimizacaoApagaOsDadosPessoais()
{
    QFETCH(QString, nome);
    QFETCH(bool, comAtendimentos);
    BancoDeTeste banco;
    banco.Abrir();
    const TFixture f = Preparar(nome, comAtendimentos);
    const QStringList colunas = ColunasDeTexto();
    for (const char *coluna : {"CAD_CLIENTES.NOME", "MOD_ATENDIMENTOS.RELATO", "MOD_ATENDIMENTOS.MOTIVO_CANCELAMENTO",
                               "MOD_LISTA_ESPERA.OBSERVACAO", "SIST_REGISTRO_TRATAMENTO.DESCRICAO"})
        QVERIFY2(colunas.contains(QLatin1String(coluna)), coluna);
    const QStringList totais = Totais();
    const TVisitas antes = AtendimentosDe(nome, Telefone);
    QCOMPARE(antes.size(), f.Atendimentos);
    const TVisitas doHomonimo = AtendimentosDe(nome, f.Homonimo.Telefone);

    AnonimizarCliente(f.Cliente.ID, Incluidos(f.Cliente));

    // Nothing of the client is left in any text of the file...
    for (const QString &dado : {Telefone, Endereco, PalavraRelato, PalavraMotivo, PalavraEspera})
        QVERIFY2(Ocorrencias(dado).isEmpty(), qPrintable(dado + QStringLiteral(" em ") + Ocorrencias(dado).join(u',')));
    // ...but the other client of the same name keeps every row of its own.
    QCOMPARE(Ocorrencias(nome), (QStringList{"CAD_CLIENTES.NOME: 1", "MOD_ATENDIMENTOS.CLIENTE: 1"}));
    QCOMPARE(Cliente(f.Homonimo.ID), f.Homonimo);
    QCOMPARE(AtendimentosDe(nome, f.Homonimo.Telefone), doHomonimo);
    QCOMPARE(Totais(), totais);

    const QString anonimo = QStringLiteral("Cliente anonimizado %1").arg(f.Cliente.ID);
    const std::optional<TCliente> cliente = Cliente(f.Cliente.ID);
    QVERIFY(cliente);
    QCOMPARE(cliente->Nome, anonimo);
    QCOMPARE(cliente->Telefone, QString());
    QCOMPARE(cliente->Endereco, QString());
    QCOMPARE(cliente->CodigoMunicipio, 0);
    QVERIFY(!cliente->Ativo && !cliente->Excluido);
    QVERIFY(cliente->Versao > f.Cliente.Versao);

    // The same appointments, with what the figures need and a newer version.
    const TVisitas depois = AtendimentosDe(anonimo, QString());
    QCOMPARE(depois.size(), antes.size());
    for (qsizetype i = 0; i < depois.size(); ++i) {
        const TVisita &a = antes[i], &d = depois[i];
        QCOMPARE(d.ID, a.ID);
        QCOMPARE(d.Cliente, anonimo);
        QVERIFY(d.Telefone.isEmpty() && d.Endereco.isEmpty() && d.Relato.isEmpty() && d.MotivoCancelamento.isEmpty());
        QCOMPARE(std::tie(d.Dia, d.Inicio, d.Fim, d.Servico, d.Estado, d.TipoAtendimento, d.Pagamento, d.InicioReal),
                 std::tie(a.Dia, a.Inicio, a.Fim, a.Servico, a.Estado, a.TipoAtendimento, a.Pagamento, a.InicioReal));
        QVERIFY(d.Versao > a.Versao);
    }

    const TRegistroTratamento registro = CarregarRegistroTratamento();
    QCOMPARE(registro.size(), 1);
    QCOMPARE(registro[0].Operacao, otAnonimizacao);
    QVERIFY(registro[0].Descricao.startsWith(QStringLiteral("Cliente %1: ").arg(f.Cliente.ID)));
}

// A failure on the last appointment undoes the register, the earlier
// appointments and the waiting entries: all or nothing.
void tst_PrivacidadeBanco::anonimizacaoRecusadaNaoGravaNada()
{
    BancoDeTeste banco;
    banco.Abrir();
    const TFixture f = Preparar(QStringLiteral("Maria Silva"), true);
    banco.RecusarGravacao(QStringLiteral("MOD_ATENDIMENTOS"),
                          QStringLiteral("NEW.ESTADO = 3 AND NEW.CLIENTE STARTING WITH 'Cliente anonimizado'"));
    const QStringList antes = Ocorrencias(Telefone) + Ocorrencias(PalavraEspera) + Ocorrencias(PalavraRelato);
    const TVisitas atendimentos = AtendimentosDe(f.Cliente.Nome, Telefone);

    QVERIFY_THROWS_EXCEPTION(ErroAgenda, AnonimizarCliente(f.Cliente.ID, Incluidos(f.Cliente)));

    QCOMPARE(Ocorrencias(Telefone) + Ocorrencias(PalavraEspera) + Ocorrencias(PalavraRelato), antes);
    QCOMPARE(Cliente(f.Cliente.ID), f.Cliente);
    QCOMPARE(AtendimentosDe(f.Cliente.Nome, Telefone), atendimentos);
    QVERIFY(CarregarRegistroTratamento().isEmpty());
}

void tst_PrivacidadeBanco::clienteInexistente()
{
    BancoDeTeste banco;
    banco.Abrir();
    try {
        AnonimizarCliente(987654, {});
        QFAIL("um cliente que não existe foi anonimizado");
    } catch (const ErroAgenda &erro) {
        QCOMPARE(erro.Mensagem(), QStringLiteral("Cliente não encontrado na base."));
    }
    QVERIFY(CarregarRegistroTratamento().isEmpty());
}

// Renamed in the register, the client still has its appointments: those
// linked by key, and the unlinked ones, which now share only the telephone,
// listed for the owner; the other client of the former name is not listed.
void tst_PrivacidadeBanco::clienteRenomeado()
{
    BancoDeTeste banco;
    banco.Abrir();
    const TFixture f = Preparar(QStringLiteral("Maria Silva"), true);
    TClientes clientes{f.Cliente};
    TAlteracoes<TCliente> alteracoes;
    alteracoes.Marcar(clientes, 0);
    clientes[0].Nome = QStringLiteral("Maria Souza");
    GravarClientes(clientes, alteracoes);

    QList<qint32> soltos;
    QStringList telefones;
    for (const TVisita &v : AtendimentosSoltosDoCliente(f.Cliente.ID)) {
        soltos.append(v.ID);
        telefones.append(v.Telefone);
    }
    QCOMPARE(telefones, (QStringList{Telefone, Telefone}));
    TDadosDoCliente lidos;
    ExportarDadosDoCliente(f.Cliente.ID, {}, [&](TDadosDoCliente &dados) { lidos = dados; });
    QCOMPARE(lidos.Atendimentos.size(), 2); // by key alone
    ExportarDadosDoCliente(f.Cliente.ID, soltos, [&](TDadosDoCliente &dados) { lidos = dados; });
    QCOMPARE(lidos.Atendimentos.size(), 4);

    AnonimizarCliente(f.Cliente.ID, soltos);
    QVERIFY(Ocorrencias(Telefone).isEmpty());
    QVERIFY(Ocorrencias(PalavraRelato).isEmpty());
    QVERIFY(Ocorrencias(PalavraMotivo).isEmpty());
    QCOMPARE(CarregarRegistroTratamento().last().Descricao.section(u' ', 0, 1),
             QStringLiteral("Cliente %1:").arg(f.Cliente.ID));
}

// The rows no longer hold the erased texts, but the file's pages still do
// (the old record versions); the rewrite after the anonymisation leaves not a
// byte of them, and the book's figures as they were.
void tst_PrivacidadeBanco::arquivoRegravadoSemOsTextos_data()
{
    QTest::addColumn<bool>("mantido"); // the file held open for the run, as the program holds it
    QTest::newRow("uma ligação por operação") << false;
    QTest::newRow("banco mantido aberto") << true;
}

void tst_PrivacidadeBanco::arquivoRegravadoSemOsTextos()
{
    QFETCH(bool, mantido);
    BancoDeTeste banco;
    banco.Abrir();
    if (mantido)
        AbrirBancoDoPrograma(banco.Arquivo(), BancoDeTeste::Biblioteca());
    const auto soltar = qScopeGuard([] { DM_Base().Soltar(); });
    const TFixture f = Preparar(QStringLiteral("Maria Silva"), true);
    // Words only the client's own texts hold: its telephone, a service
    // record, a cancellation reason and a waiting entry's note.
    const QList<QByteArray> marcas{QByteArrayLiteral("97531-8642"), PalavraRelato.toUtf8(), PalavraMotivo.toUtf8(),
                                   PalavraEspera.toUtf8()};
    const auto noArquivo = [&banco, &marcas] {
        QFile arquivo(banco.Arquivo());
        if (!arquivo.open(QIODevice::ReadOnly))
            return QStringList{QStringLiteral("arquivo ilegível")};
        const QByteArray bytes = arquivo.readAll();
        QStringList achadas;
        for (const QByteArray &marca : marcas)
            if (bytes.contains(marca))
                achadas << QString::fromUtf8(marca);
        return achadas;
    };
    QCOMPARE(noArquivo().size(), marcas.size());
    const QStringList totais = Totais();

    AnonimizarCliente(f.Cliente.ID, Incluidos(f.Cliente));
    QVERIFY(Ocorrencias(PalavraRelato).isEmpty());
    QStringList etapas;
    QVERIFY(ReescreverBanco([&](const QString &etapa, int porCento) { etapas << QString::number(porCento) + u' ' + etapa; }));

    QCOMPARE(noArquivo(), QStringList());
    QCOMPARE(ArquivoAbertoNoProcesso(banco.Arquivo()), mantido);
    DM_Base().Soltar();
    QCOMPARE(etapas.first(), QStringLiteral("0 Copiando os dados do banco…"));
    QCOMPARE(etapas.last(), QStringLiteral("100 Banco regravado."));
    // The same book, in a file that opens as the program opens it.
    banco.Abrir();
    QCOMPARE(Totais(), totais);
    QCOMPARE(Cliente(f.Homonimo.ID), f.Homonimo);
    QCOMPARE(CarregarRegistroTratamento().size(), 1);
    QCOMPARE(QDir(QFileInfo(banco.Arquivo()).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(banco.Arquivo()).fileName()});
}

QTEST_GUILESS_MAIN(tst_PrivacidadeBanco)
#include "tst_PrivacidadeBanco.moc"
