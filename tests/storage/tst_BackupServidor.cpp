// Backups of a book on the run's private server: made by the server into the
// database's folder, with the second copy streamed to this computer.
#include "core/ErroAgenda.h"
#include "storage/UsoConexao.h"
#include "storage/AgendaBanco.h"
#include "storage/BackupServidor.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/FilhosVistos.h"
#include "tests/apoio/ServidorDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Whether `backup` restores into a database holding `atendimentos` appointments.
bool Restaura(const QString &backup, qint64 atendimentos)
{
    // Locals are destroyed in reverse order, so the query and the connection are closed before
    // this folder and the restored database in it are deleted.
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("Restaurado.fdb"));
    QProcess gbak;
    // The function answers only true or false, so gbak's own messages are passed on to the test's
    // output to explain a failed restore.
    gbak.setProcessChannelMode(QProcess::ForwardedChannels);
    gbak.start(CaminhoGbak(), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, banco});
    if (!gbak.waitForFinished(60000) || gbak.exitCode() != 0)
        return false;
    auto conexao = DM_Base().AbrirConexao(banco);
    TConsulta c = conexao->AbrirConsulta(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"));
    // A query without a row counts as a failure, just like a different number of appointments.
    return c.Proxima() && c.Inteiro(0) == atendimentos;
}

} // namespace

class tst_BackupServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;
    TAlvoConexao FAlvo;

private slots:
    void initTestCase()
    {
        // The order matters: the target is built from the database's path, and the server database
        // must be open before the appointment is stored and NovaConexao is used.
        FBanco = std::make_unique<BancoDeTeste>();
        FAlvo = ServidorDeTeste::Alvo(FBanco->Arquivo());
        AbrirBancoServidor(FAlvo, BancoDeTeste::Biblioteca());
        TVisitas visitas{VisitaDeTeste(QStringLiteral("No servidor"), QDate(2031, 6, 2), H(9), H(10))};
        GravarAtendimentos(visitas);
        auto conexao = NovaConexao();
        // OR ALTER lets the statement succeed when the server already knows this user, and sets
        // the password again.
        conexao->Executar(QStringLiteral("CREATE OR ALTER USER RECEPCAO_B PASSWORD 'recepcao-b'"));
        // With the role granted, the receptionist is an ordinary user of the book, so the refusal
        // tested later is about the right to back up and not about missing access.
        conexao->Executar(QStringLiteral("GRANT QUADRIVO_RECEPCAO TO RECEPCAO_B"));
    }
    void cleanupTestCase()
    {
        FbBiblioteca::EncerrarTodas();
        FBanco.reset();
    }

    // The utility the server's backup runs never holds the password where
    // other programs of the machine read it: its command line and environment.
    void senhaNaoChegaAoUtilitario()
    {
        // The run's own environment carries the password too; the children
        // are looked at without it.
        const QByteArray senha = FAlvo.Senha.toUtf8();
        const QByteArray doAmbiente = qgetenv("QUADRIVO_SERVIDOR_SENHA");
        qunsetenv("QUADRIVO_SERVIDOR_SENHA");
        const auto restaurar = qScopeGuard([&] { qputenv("QUADRIVO_SERVIDOR_SENHA", doAmbiente); });
        QTemporaryDir adicional;
        TFilhosVistos vistos;
        const TResultadoBackup backup = FazerBackupNoServidor(FAlvo, CaminhoGbak(), adicional.path());
        const QList<TFilhosVistos::TFilho> filhos = vistos.Parar("gbak");
        QVERIFY(backup.Aviso.isEmpty());
        // The backup on the server and the second copy streamed here.
        QVERIFY(filhos.size() >= 2);
        for (const TFilhosVistos::TFilho &filho : filhos) {
            QVERIFY2(!filho.Comando.contains(senha), filho.Comando.constData());
            QVERIFY(!filho.Ambiente.contains(senha));
            QVERIFY(!filho.Ambiente.contains("ISC_PASSWORD"));
        }
    }

    void servidorGuardaESegundaCopiaVem()
    {
        // Counted in the source database before the backup; both restored copies are measured
        // against this number.
        const qint64 atendimentos = BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"));
        QTemporaryDir adicional;
        const TResultadoBackup backup = FazerBackupNoServidor(FAlvo, CaminhoGbak(), adicional.path());
        QVERIFY(backup.Aviso.isEmpty());
        // The run's server shares this machine's disk: its file can be looked at.
        QCOMPARE(QFileInfo(backup.Arquivo).absolutePath(), QFileInfo(FBanco->Arquivo()).absolutePath());
        QVERIFY(QFileInfo(backup.Arquivo).fileName().startsWith(u"Agenda-"));
        QVERIFY(Restaura(backup.Arquivo, atendimentos));

        // The search goes through subfolders because the copy may lie below the chosen folder.
        // Asking hasNext before and after the single next call proves that there is exactly one
        // copy.
        QDirIterator copias(adicional.path(), {QStringLiteral("Agenda-*.fbk")}, QDir::Files,
                            QDirIterator::Subdirectories);
        QVERIFY(copias.hasNext());
        QVERIFY(Restaura(copias.next(), atendimentos));
        QVERIFY(!copias.hasNext());
    }

    void segundaCopiaQueFalhaSoAvisa()
    {
        // The extra folder would have to be created below a plain file, which can't work. Only the
        // second copy is affected: the call must return normally, with the server's backup in
        // place and the reason in Aviso.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("arquivo"));
        QFile(arquivo).open(QIODevice::WriteOnly);
        const TResultadoBackup backup = FazerBackupNoServidor(FAlvo, CaminhoGbak(), arquivo + QStringLiteral("/sub"));
        QVERIFY(QFileInfo::exists(backup.Arquivo));
        QVERIFY(backup.Aviso.startsWith(u"A segunda cópia falhou."));
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        // The password is right, so the login succeeds and the refusal comes from the user's
        // rights. The next row fails earlier, at the login itself.
        QTest::newRow("recepção") << QStringLiteral("RECEPCAO_B") << QStringLiteral("recepcao-b")
                                  << QStringLiteral("O usuário RECEPCAO_B não pode fazer backup deste banco no "
                                                    "servidor: só o dono do banco e o administrador do servidor "
                                                    "podem.");
        QTest::newRow("senha errada") << QStringLiteral("SYSDBA") << QStringLiteral("errada")
                                      << QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e "
                                                        "tente de novo.");
    }
    void recusas()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        // The login is changed in a copy, so FAlvo keeps working for the other rows and tests.
        TAlvoConexao alvo = FAlvo;
        alvo.Usuario = usuario;
        alvo.Senha = senha;
        try {
            FazerBackupNoServidor(alvo, CaminhoGbak(), QString());
            // Without this line a backup that was wrongly accepted would let the test pass, as no
            // exception would reach the comparison below.
            QFAIL("o backup deveria ser recusado");
        } catch (const ErroAgenda &erro) {
            QCOMPARE(erro.Mensagem(), mensagem);
        }
    }
};

QTEST_GUILESS_MAIN(tst_BackupServidor)
#include "tst_BackupServidor.moc"
