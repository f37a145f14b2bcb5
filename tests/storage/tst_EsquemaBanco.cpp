#include "core/ArquivoDuravel.h"
#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QProcess>
#include <QtTest>

namespace {

// Gives each version as one string, number and description, such as "1 Esquema inicial", so that a
// single comparison covers numbers, texts and order.
QStringList Versoes()
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(QStringLiteral("SELECT VERSAO, DESCRICAO FROM SIST_VERSAO_BANCO ORDER BY VERSAO"));
    QStringList versoes;
    while (c.Proxima())
        versoes << QStringLiteral("%1 %2").arg(c.Inteiro("VERSAO")).arg(c.Texto("DESCRICAO"));
    return versoes;
}

// The first column of the first row of `sql`, as text.
QString Texto(const QString &sql)
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(sql);
    return c.Proxima() ? c.Texto(0) : QString();
}

// Firebird stores unquoted names in capitals, so `tabela` must be given in capitals to be found.
bool TabelaExiste(const QString &tabela)
{
    return BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(tabela)) > 0;
}

// Also false when the table itself does not exist. Both names must be in capitals, as in
// TabelaExiste.
bool ColunaExiste(const QString &tabela, const QString &coluna)
{
    return BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                                 "AND RDB$FIELD_NAME = '%2'").arg(tabela, coluna)) > 0;
}

// Looks at a file that the program refused to open, through the template only.
void Inspecionar(const BancoDeTeste &banco)
{
    // Only sets where new connections go. AbrirBanco would try to migrate the file and so change
    // what the test wants to look at.
    DM_Base().ConfigurarFirebird(banco.Arquivo(), BancoDeTeste::Biblioteca());
}

} // namespace

class TesteEsquemaBanco : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test, also a failed one, so a clock fixed by one test never reaches the
    // next.
    void cleanup() { Relogio::Liberar(); }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void migraDaVersao1() {
        BancoDeTeste banco;
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QVERIFY(BancoAberto());
        QCOMPARE(CaminhoBanco(), banco.Arquivo());
        QCOMPARE(Versoes(), QStringList({"1 Esquema inicial", "2 Dados da empresa", "3 Aparência do sistema", "4 Vários computadores", "5 Mudanças acompanhadas entre computadores", "6 Papéis de acesso no servidor", "7 Versões e autoria das linhas", "8 Séries de atendimentos", "9 Margens de preparação e deslocamento", "10 Lista de espera", "11 Confirmação e pagamento", "12 Privacidade dos clientes", "13 Identidade dos clientes", "14 Vários profissionais", "15 Agendamento pela internet"}));
        QVERIFY(TabelaExiste("CAD_EMPRESA"));
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_EMPRESA"), 0);
        QCOMPARE(BancoDeTeste::Contar("SELECT PARAM_APARENCIA FROM PARAM_OPER_SIST WHERE ID = 1"), 2);
    }

    // The database reached through a link, as when it lives on another disk
    // of the same machine: the file behind the link is migrated, in its own
    // folder, and the link keeps leading to it.
    void migraOArquivoPorTrasDoLink()
    {
        BancoDeTeste banco;
        QTemporaryDir programa;
        const QString link = programa.filePath(QStringLiteral("Agenda.fdb"));
        QVERIFY(QFile::link(banco.Arquivo(), link));

        AbrirBanco(link, BancoDeTeste::Biblioteca());

        QCOMPARE(CaminhoBanco(), link);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), banco.Arquivo());
        QCOMPARE(QDir(programa.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Agenda.fdb")});
        QVERIFY(!QFileInfo::exists(QFileInfo(banco.Arquivo()).dir().filePath(QStringLiteral(".Agenda.fdb.migracao"))));
        Inspecionar(banco);
        QCOMPARE(Versoes(), QStringList({"1 Esquema inicial", "2 Dados da empresa", "3 Aparência do sistema", "4 Vários computadores", "5 Mudanças acompanhadas entre computadores", "6 Papéis de acesso no servidor", "7 Versões e autoria das linhas", "8 Séries de atendimentos", "9 Margens de preparação e deslocamento", "10 Lista de espera", "11 Confirmação e pagamento", "12 Privacidade dos clientes", "13 Identidade dos clientes", "14 Vários profissionais", "15 Agendamento pela internet"}));
    }

    void migraDaVersao2SoAAparencia() {
        BancoDeTeste banco;
        banco.ExecutarIsql("CREATE TABLE CAD_EMPRESA (ID SMALLINT NOT NULL PRIMARY KEY, NOME_FANTASIA VARCHAR(120), "
                           "ENDERECO VARCHAR(180), CONTATO VARCHAR(80)); COMMIT;"
                           "INSERT INTO CAD_EMPRESA (ID, NOME_FANTASIA) VALUES (1, 'Já existia');"
                           "INSERT INTO SIST_VERSAO_BANCO VALUES (2, 'Dados da empresa');");
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QCOMPARE(Versoes(), QStringList({"1 Esquema inicial", "2 Dados da empresa", "3 Aparência do sistema", "4 Vários computadores", "5 Mudanças acompanhadas entre computadores", "6 Papéis de acesso no servidor", "7 Versões e autoria das linhas", "8 Séries de atendimentos", "9 Margens de preparação e deslocamento", "10 Lista de espera", "11 Confirmação e pagamento", "12 Privacidade dos clientes", "13 Identidade dos clientes", "14 Vários profissionais", "15 Agendamento pela internet"}));
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_EMPRESA"), 1);
        QCOMPARE(BancoDeTeste::Contar("SELECT PARAM_APARENCIA FROM PARAM_OPER_SIST WHERE ID = 1"), 2);
    }

    // The program's run holds the file from the attachment that read the
    // version on, until it lets go.
    void programaMantemOBancoAberto()
    {
        BancoDeTeste banco;
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QVERIFY(!ArquivoAbertoNoProcesso(banco.Arquivo()));
        AbrirBancoDoPrograma(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QVERIFY(ArquivoAbertoNoProcesso(banco.Arquivo()));
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"), 2);
        DM_Base().Soltar();
        QVERIFY(!ArquivoAbertoNoProcesso(banco.Arquivo()));
    }

    // A book file the engine can open only for reading.
    void arquivoSomenteLeitura()
    {
        BancoDeTeste banco;
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        // Immutable, which even the administrator cannot write.
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), banco.Arquivo()}) != 0)
            QSKIP("chattr +i não é possível neste sistema de arquivos");
        const auto liberar = qScopeGuard(
            [&] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), banco.Arquivo()}); });
        try {
            AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
            QFAIL("o banco deveria ser recusado");
        } catch (const ErroAgenda &erro) {
            QCOMPARE(erro.Mensagem(),
                     QStringLiteral("O arquivo %1 não pode ser gravado: operação não permitida.").arg(banco.Arquivo()));
        }
    }

    void abreVersaoAtualSemMudar() {
        BancoDeTeste banco;
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        banco.ExecutarIsql("UPDATE PARAM_OPER_SIST SET PARAM_APARENCIA = 7;");
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QCOMPARE(Versoes().size(), VersaoDoEsquema);
        QCOMPARE(BancoDeTeste::Contar("SELECT PARAM_APARENCIA FROM PARAM_OPER_SIST WHERE ID = 1"), 7);
    }

    void recusaVersaoDesconhecida_data() {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("versão seguinte") << QStringLiteral("INSERT INTO SIST_VERSAO_BANCO VALUES (%1, 'Futuro');").arg(VersaoDoEsquema + 1)
                                  << "Esta versão da Agenda requer um esquema de banco compatível.";
        QTest::newRow("versão 0") << "DELETE FROM SIST_VERSAO_BANCO; INSERT INTO SIST_VERSAO_BANCO VALUES (0, 'Zero');"
                                  << "Esta versão da Agenda requer um esquema de banco compatível.";
        QTest::newRow("tabela vazia") << "DELETE FROM SIST_VERSAO_BANCO;"
                                      << "A tabela de versões do banco está vazia: não há versão do esquema para ler.";
    }
    void recusaVersaoDesconhecida() {
        QFETCH(QString, preparo);
        QFETCH(QString, mensagem);
        BancoDeTeste banco;
        banco.ExecutarIsql(preparo);
        try {
            AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
            QFAIL("o banco deveria ser recusado");
        } catch (const ErroAgenda &erro) {
            QCOMPARE(erro.Mensagem(), mensagem);
        }
        QVERIFY(!BancoAberto());
        QCOMPARE(CaminhoBanco(), QString());
        Inspecionar(banco);
        QVERIFY(!TabelaExiste("CAD_EMPRESA"));
        QVERIFY(!ColunaExiste("PARAM_OPER_SIST", "PARAM_APARENCIA"));
    }

    // The migration links each appointment of the past to the one register
    // entry its copied name and telephone match as identities compare them;
    // with no entry, or two alike, the row stays unlinked and keeps its copies.
    void migracaoLigaClientes_data() {
        QTest::addColumn<QString>("cadastro");   // the register's entry
        QTest::addColumn<QString>("atendimento"); // the appointment's copies
        QTest::addColumn<bool>("duplicado");     // the register holds the entry twice
        QTest::addColumn<bool>("ligado");
        QTest::newRow("igual") << "Marina Exemplo|(11) 98765-4321" << "Marina Exemplo|(11) 98765-4321" << false << true;
        QTest::newRow("espaço no fim, maiúsculas")
            << "Marina Exemplo|(11) 98765-4321" << "  MARINA exemplo |(11) 98765-4321" << false << true;
        QTest::newRow("acentos") << "José Antônio|(21) 3333-4444" << "Jose Antonio|(21) 3333-4444" << false << true;
        QTest::newRow("telefone sem parênteses")
            << "Marina Exemplo|(11) 98765-4321" << "Marina Exemplo|11 98765-4321" << false << true;
        QTest::newRow("outro telefone") << "Marina Exemplo|(11) 98765-4321" << "Marina Exemplo|(11) 98765-4322" << false
                                        << false;
        QTest::newRow("outro nome") << "Marina Exemplo|(11) 98765-4321" << "Marina Exemplar|(11) 98765-4321" << false
                                    << false;
        QTest::newRow("duas entradas iguais")
            << "Marina Exemplo|(11) 98765-4321" << "Marina Exemplo|(11) 98765-4321" << true << false;
    }
    void migracaoLigaClientes() {
        QFETCH(QString, cadastro);
        QFETCH(QString, atendimento);
        QFETCH(bool, duplicado);
        QFETCH(bool, ligado);
        BancoDeTeste banco;
        const QString inserirCliente = QStringLiteral(
            "INSERT INTO CAD_CLIENTES (NOME, TELEFONE, ID_SITUACAO_CAD) VALUES ('%1', '%2', 1);\n")
                                           .arg(cadastro.section(u'|', 0, 0), cadastro.section(u'|', 1, 1));
        banco.ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;\nDELETE FROM CAD_CLIENTES;\n") + inserirCliente
                           + (duplicado ? inserirCliente : QString())
                           + QStringLiteral("INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM) "
                                            "VALUES ('%1', '%2', DATE '2026-12-01', 540, 600);")
                                 .arg(atendimento.section(u'|', 0, 0), atendimento.section(u'|', 1, 1)));
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE = "
                                      "(SELECT MIN(ID) FROM CAD_CLIENTES)"),
                 ligado ? 1 : 0);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE IS NULL"), ligado ? 0 : 1);
        // The copies stay as they were.
        TVisitas visitas;
        CarregarAtendimentos(visitas, {}, {});
        QCOMPARE(visitas.size(), 1);
        QCOMPARE(visitas[0].Cliente + u'|' + visitas[0].Telefone, atendimento);
    }

    // Stopped after the column and the professionals' tables were committed
    // and before the links and the first professional were, the file is at
    // version 12 with them; the next open links it and adds the professional.
    void ligacaoInterrompidaTerminaNaProximaAbertura() {
        BancoDeTeste banco;
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        const qint64 ligados = BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE IS NOT NULL");
        QVERIFY(ligados > 0);
        banco.ExecutarIsql("UPDATE MOD_ATENDIMENTOS SET ID_CLIENTE = NULL;\nDELETE FROM SIST_VERSAO_BANCO WHERE VERSAO >= 13;\n"
                           "DELETE FROM CAD_PROFISSIONAL;");
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QCOMPARE(Versoes().size(), VersaoDoEsquema);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_PROFISSIONAL WHERE ID = 1"), 1);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE IS NOT NULL"), ligados);
    }

    // A book of version 13 gets one professional, named after the company's
    // trade name, with the company's hours and every service, and every row
    // is that professional's, with no row rewritten: the row versions and
    // the change log stay as they were.
    void migraParaUmProfissional_data() {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<QString>("nome");
        QTest::newRow("com nome fantasia") << "Salão Aurora" << "Salão Aurora";
        QTest::newRow("sem nome fantasia") << "" << "Profissional";
    }
    void migraParaUmProfissional() {
        QFETCH(QString, fantasia);
        QFETCH(QString, nome);
        BancoDeTeste banco;
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        // Back to version 13, as an older program left it, with a series,
        // a waiting entry and row versions of its own.
        banco.VoltarAVersao13();
        banco.ExecutarIsql(QStringLiteral(
            "UPDATE OR INSERT INTO CAD_EMPRESA (ID, NOME_FANTASIA) VALUES (1, '%1') MATCHING (ID); "
            "UPDATE PARAM_OPER_AGENDA SET DIA_6 = TRUE, ABERTURA = 540, PAUSA = FALSE; "
            "UPDATE MOD_ATENDIMENTOS SET RELATO = RELATO; "
            "INSERT INTO CAD_SERIE (FREQUENCIA, INTERVALO, DIAS_SEMANA, OCORRENCIAS, INICIO, HORA_INICIO, HORA_FIM, "
            "TOTAL) VALUES (0, 1, 4, 2, DATE '2027-03-01', 540, 600, 2); "
            "INSERT INTO MOD_LISTA_ESPERA (ID_CLIENTE, ID_SERVICO, DURACAO, DIAS_SEMANA) VALUES (1, 1, 30, 254); COMMIT;")
                               .arg(fantasia));
        const QString versoes = QStringLiteral("SELECT CAST(LIST(TABELA || ID || ':' || VERSAO || ALTERADO_EM) AS "
                                               "VARCHAR(8000)) FROM (SELECT * FROM SIST_VERSAO_LINHA ORDER BY TABELA, ID)");
        const QString mudancas = QStringLiteral("SELECT CAST(LIST(DIA || ':' || SEQUENCIA) AS VARCHAR(8000)) FROM "
                                                "(SELECT * FROM SIST_MUDANCA WHERE TABELA = 'A' ORDER BY DIA)");
        const QString antesVersoes = Texto(versoes), antesMudancas = Texto(mudancas);
        QVERIFY(antesVersoes.contains(QStringLiteral("A1:2")));

        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
        QCOMPARE(Versoes().size(), VersaoDoEsquema);
        QCOMPARE(Texto(QStringLiteral("SELECT ID || ' ' || NOME || ' ' || DIAS_SEMANA || ' ' || ABERTURA || ' ' "
                                            "|| PAUSA || ' ' || TODOS_SERVICOS || ' ' || ATIVO FROM CAD_PROFISSIONAL")),
                 QStringLiteral("1 %1 126 540 FALSE TRUE TRUE").arg(nome));
        for (const char *tabela : {"MOD_ATENDIMENTOS", "CAD_SERIE", "MOD_LISTA_ESPERA"}) {
            QVERIFY(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))) > 0);
            QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_PROFISSIONAL <> 1")
                                              .arg(QLatin1String(tabela))),
                     0);
        }
        QCOMPARE(Texto(versoes), antesVersoes);
        QCOMPARE(Texto(mudancas), antesMudancas);
        // The next professional draws the key after the first.
        banco.ExecutarIsql("INSERT INTO CAD_PROFISSIONAL (NOME, DIAS_SEMANA, ABERTURA, FECHAMENTO, PAUSA, INICIO_PAUSA, "
                           "FIM_PAUSA) VALUES ('Outra', 2, 480, 600, FALSE, 0, 0);");
        QCOMPARE(BancoDeTeste::Contar("SELECT MAX(ID) FROM CAD_PROFISSIONAL"), 2);
    }

    void migracaoQueFalhaNaoDeixaNada() {
        BancoDeTeste banco;
        // The column already being there makes the second step fail after the first one ran.
        banco.ExecutarIsql("ALTER TABLE PARAM_OPER_SIST ADD PARAM_APARENCIA SMALLINT;");
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca()));
        QVERIFY(!BancoAberto());
        Inspecionar(banco);
        // The step that creates this table had already run when the next one failed, so its
        // absence shows that the steps reach the file all together or not at all.
        QVERIFY(!TabelaExiste("CAD_EMPRESA"));
        QCOMPARE(Versoes(), QStringList({"1 Esquema inicial"}));
    }

    void ligaAGravacaoForcada() {
        BancoDeTeste banco;
        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        // Turns forced writes off, so the 1 read at the end can only come from the open having
        // turned them on again.
        gfix.start("gfix", {"-write", "async", "-user", "SYSDBA", banco.Arquivo()});
        QVERIFY(gfix.waitForFinished(60000) && gfix.exitCode() == 0);
        banco.Abrir();
        QCOMPARE(BancoDeTeste::Contar("SELECT MON$FORCED_WRITES FROM MON$DATABASE"), 1);
    }

    void arquivosAusentes_data() {
        QTest::addColumn<bool>("semBanco");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("banco") << true << "Base Firebird da Agenda não encontrada.";
        QTest::newRow("biblioteca") << false << "Biblioteca Firebird Win32 não encontrada.";
    }
    void arquivosAusentes() {
        QFETCH(bool, semBanco);
        QFETCH(QString, mensagem);
        BancoDeTeste banco;
        // Just one of the two paths gets the suffix and the other stays real, so each row meets a
        // single missing file and must get its own sentence.
        const QString arquivo = semBanco ? banco.Arquivo() + ".nao-existe" : banco.Arquivo();
        const QString biblioteca = semBanco ? BancoDeTeste::Biblioteca() : BancoDeTeste::Biblioteca() + ".nao-existe";
        try {
            AbrirBanco(arquivo, biblioteca);
            QFAIL("a abertura deveria falhar");
        } catch (const ErroAgenda &erro) {
            QCOMPARE(erro.Mensagem(), mensagem);
        }
        QVERIFY(!BancoAberto());
    }

    void cargaInicialTrazOsExemplosParaHoje() {
        const QDate hoje(2026, 12, 15);
        // Fixed before the open, because right after it the examples are expected on this date.
        Relogio::Fixar(QDateTime(hoje, QTime(9, 0)));
        BancoDeTeste banco;
        // The model day ten days back, and a look-alike row that must stay where it is.
        banco.ExecutarIsql(QStringLiteral(
            "UPDATE MOD_ATENDIMENTOS SET DIA = DIA + (DATE '%1' - DATE '2025-03-10');"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, SERVICO, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) "
            "VALUES ('Rafael Exemplo', 'Visita técnica (exemplo)', DATE '%1', 600, 660, 0, 1);")
                               .arg(hoje.addDays(-10).toString(Qt::ISODate)));
        banco.Abrir();

        auto dias = [] {
            auto conexao = NovaConexao();
            // In ID order the row inserted by the test comes last, which the expected list counts
            // on.
            TConsulta c = conexao->AbrirConsulta("SELECT DIA, RELATO FROM MOD_ATENDIMENTOS ORDER BY ID");
            QList<QPair<QDate, QString>> linhas;
            while (c.Proxima())
                linhas.append({c.Data("DIA"), c.Texto("RELATO")});
            return linhas;
        };
        const auto depois = dias();
        // The examples move by ten days as a group: one that stood on 2026-12-06 goes to
        // 2026-12-16, still a day after the marker.
        const QList<QPair<QDate, QString>> esperado = {
            {hoje, "Atendimento concluído na demonstração."}, // marker
            {hoje, ""},                                       // example 1
            {hoje.addDays(1), ""},                            // example 2
            {hoje, ""},                                       // example 3
            {hoje.addDays(2), ""},                            // example 4
            {hoje.addDays(-10), ""},                          // look-alike, not moved
        };
        QCOMPARE(depois, esperado);

        // Three days later the load is applied again and must move nothing; the expected dates
        // still count from the first day, so the examples do not follow the clock.
        Relogio::Fixar(QDateTime(hoje.addDays(3), QTime(9, 0)));
        AplicarCargaInicial();
        QCOMPARE(dias(), esperado);
    }

    void arquivoQueNaoEBanco() {
        BancoDeTeste banco;
        QFile arquivo(banco.Arquivo());
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Left uninitialized because the loop below fills every byte with a random value.
        QByteArray lixo(64 * 1024, Qt::Uninitialized);
        for (char &c : lixo)
            c = char(QRandomGenerator::global()->bounded(256));
        arquivo.write(lixo);
        arquivo.close();
        try {
            AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
            QFAIL("a abertura deveria falhar");
        } catch (const ErroAgenda &erro) {
            // The wording is left open, since it depends on what the engine makes of the random
            // bytes; it just may not be empty.
            QVERIFY2(!erro.Mensagem().isEmpty(), "a mensagem do motor deve chegar ao usuário");
        }
        QVERIFY(!BancoAberto());
        // The refused open must not have cut the file short, extended it or put a new database in
        // its place; only the size is compared.
        QCOMPARE(QFileInfo(banco.Arquivo()).size(), lixo.size());
    }
};

QTEST_GUILESS_MAIN(TesteEsquemaBanco)
#include "tst_EsquemaBanco.moc"
