#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QtTest>
#include <functional>

using TAjuste = std::function<void(TAlvoConexao &)>;
// Makes the function type known to Qt's meta-type system, through which the test data columns
// store and fetch their values.
Q_DECLARE_METATYPE(TAjuste)

namespace {

// An empty result means that the server accepted the target, which is what the rows with an empty
// message expect. Only ErroAgenda is turned into text; another exception would leave the function
// and fail the test.
QString Recusa(const TAlvoConexao &alvo)
{
    try {
        TestarServidor(alvo, BancoDeTeste::Biblioteca());
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}

// The names are compared with Firebird's system tables, which hold unquoted identifiers in upper
// case, so both arguments must be given in upper case.
bool ColunaExiste(const QString &tabela, const QString &coluna)
{
    return BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                               "'%1' AND RDB$FIELD_NAME = '%2'")
                                    .arg(tabela, coluna)) > 0;
}

} // namespace

// The program's own client library (the one laid out in its Firebird folder,
// set up for the embedded engine) against the run's private server.
class TesteConexaoServidor : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void recusas_data()
    {
        QTest::addColumn<TAjuste>("ajuste");
        QTest::addColumn<QString>("mensagem");
        // The port is asked for once and used in both the target and the message, so the two
        // agree. The lambda captures it by value because it runs in recusas, after this function
        // has returned.
        const int desligado = ServidorDeTeste::PortaSemServidor();
        QTest::newRow("servidor desligado")
            << TAjuste([desligado](TAlvoConexao &a) { a.Endereco.Porta = desligado; })
            << QStringLiteral("O servidor 127.0.0.1/%1 não atendeu: ele pode estar desligado, o Firebird pode estar "
                              "parado nele ou a porta pode estar errada.")
                   .arg(desligado);
        // Names ending in .invalid are reserved and never resolve, so this row doesn't depend on
        // the network where the test runs.
        QTest::newRow("host desconhecido")
            << TAjuste([](TAlvoConexao &a) { a.Endereco.Host = QStringLiteral("servidor-inexistente.invalid"); })
            << QStringLiteral("O servidor servidor-inexistente.invalid não foi encontrado na rede; confira o "
                              "endereço.");
        // Three rows share this text: a wrong password, an empty one and an unknown user look the
        // same, so the message doesn't reveal which users exist.
        const QString senhaRecusada =
            QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo.");
        QTest::newRow("senha errada") << TAjuste([](TAlvoConexao &a) { a.Senha += u'x'; }) << senhaRecusada;
        QTest::newRow("sem senha") << TAjuste([](TAlvoConexao &a) { a.Senha.clear(); }) << senhaRecusada;
        QTest::newRow("usuário desconhecido")
            << TAjuste([](TAlvoConexao &a) { a.Usuario = QStringLiteral("RECEPCAO"); }) << senhaRecusada;
        // The login is left valid here, so what the server refuses is the database name.
        QTest::newRow("apelido desconhecido")
            << TAjuste([](TAlvoConexao &a) { a.Banco = QStringLiteral("agenda_inexistente"); })
            << QStringLiteral("O servidor não encontrou o banco agenda_inexistente; confira o nome ou o caminho do "
                              "banco.");
        QTest::newRow("servidor exige criptografia, este computador a desativou")
            << TAjuste([](TAlvoConexao &a) { a.Criptografia = TCriptografiaCanal::Desativada; })
            << QStringLiteral("O servidor exige criptografia na conexão, e ela está desativada neste computador.");
        // The database is changed along with the setting because the refusal needs one for which
        // the server turns encryption down; agenda_aberto is used for that here and in the last
        // row.
        QTest::newRow("este computador exige criptografia, o servidor a recusa")
            << TAjuste([](TAlvoConexao &a) {
                   a.Banco = QStringLiteral("agenda_aberto");
                   a.Criptografia = TCriptografiaCanal::Exigida;
               })
            << QStringLiteral("Este computador exige criptografia na conexão, e o servidor não a aceita.");
        // The unchanged target must be accepted. This shows that the refusals above come from each
        // row's change and not from a target that never worked.
        QTest::newRow("apelido do servidor, criptografia como ele oferece")
            << TAjuste([](TAlvoConexao &) {}) << QString();
        QTest::newRow("sem criptografia onde o servidor a recusa")
            << TAjuste([](TAlvoConexao &a) {
                   a.Banco = QStringLiteral("agenda_aberto");
                   a.Criptografia = TCriptografiaCanal::Desativada;
               })
            << QString();
    }

    void recusas()
    {
        QFETCH(TAjuste, ajuste);
        QFETCH(QString, mensagem);
        // Each row starts from a new target, so one row's change can't reach the next.
        TAlvoConexao alvo = ServidorDeTeste::Alvo();
        ajuste(alvo);
        const QString recusa = Recusa(alvo);
        QCOMPARE(recusa, mensagem);
        // Whatever the server said, the password never comes back in the message.
        if (!alvo.Senha.isEmpty())
            QVERIFY(!recusa.contains(alvo.Senha));
    }

    // A version-1 file, handed to the server by its path: opened through the
    // server, migrated in place, and then the program's storage works on it.
    void abreEMigraNoServidor()
    {
        BancoDeTeste banco;
        TAlvoConexao alvo = ServidorDeTeste::Alvo(banco.Arquivo());
        AbrirBancoServidor(alvo, BancoDeTeste::Biblioteca());
        QVERIFY(BancoAberto());
        QVERIFY(BancoNoServidor());
        // For a database on a server the program's path is the connection string, not a file name.
        QCOMPARE(CaminhoBanco(), alvo.CadeiaConexao());
        // The connection looks itself up in Firebird's monitoring table. A count of 1 proves that
        // it came over TCP; an embedded connection would give 0.
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = "
                                                     "CURRENT_CONNECTION AND MON$REMOTE_PROTOCOL = 'TCPv4'")),
                 1);
        // These two columns serve as evidence that the migration ran on the server's database.
        QVERIFY(ColunaExiste(QStringLiteral("PARAM_OPER_SIST"), QStringLiteral("PARAM_APARENCIA")));
        QVERIFY(ColunaExiste(QStringLiteral("CAD_EMPRESA"), QStringLiteral("NOME_FANTASIA")));
        // Migrated in place: nothing was copied beside the file.
        QCOMPARE(QDir(QFileInfo(banco.Arquivo()).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Agenda.fdb")});

        // The settings are loaded before one of them is changed, because saving writes the whole
        // set; the others go back as they were read.
        TDisponibilidade disponibilidade;
        QString pastaBackup;
        CarregarParametros(disponibilidade, pastaBackup);
        disponibilidade.Fechamento = 1080;
        GravarParametros(disponibilidade, pastaBackup);

        // A second desk opens the same, already migrated, database; an
        // embedded open afterwards leaves the server behind.
        AbrirBancoServidor(alvo, BancoDeTeste::Biblioteca());
        // A new object receives the values, so 1080 can only have come from the database and not
        // from the variable saved above.
        TDisponibilidade lida;
        CarregarParametros(lida, pastaBackup);
        QCOMPARE(lida.Fechamento, 1080);

        // Opening a local file must clear both signs of the server: the general flag and the
        // target kept by DM_Base.
        BancoDeTeste local;
        AbrirBanco(local.Arquivo(), BancoDeTeste::Biblioteca());
        QVERIFY(!BancoNoServidor());
        QVERIFY(!DM_Base().Servidor());
    }

    void recusaNaAberturaDeixaOBancoFechado()
    {
        TAlvoConexao alvo = ServidorDeTeste::Alvo();
        // Only the password is wrong, so the open fails at the login. The checks after it make
        // sure that the failed attempt isn't left marked as an open database.
        alvo.Senha = QStringLiteral("errada");
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, AbrirBancoServidor(alvo, BancoDeTeste::Biblioteca()));
        QVERIFY(!BancoAberto());
        QVERIFY(!BancoNoServidor());
    }
};

QTEST_GUILESS_MAIN(TesteConexaoServidor)
#include "tst_ConexaoServidor.moc"
