#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/AgendaBackup.h"
#include "storage/AgendaBanco.h"
#include "storage/BackupFirebird.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ErroDeTeste.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#include <functional>

namespace {

// With the clock held here, backups go to the folder 2026/12 and their names carry the stamp
// 20261215-103005.
const QDateTime Momento(QDate(2026, 12, 15), QTime(10, 30, 5));

QString Gbak()
{
    return BancoDeTeste::PastaFirebird() + QStringLiteral("/gbak");
}

// Every file below `pasta` whose name ends in `final`.
QStringList Arquivos(const QString &pasta, const QString &final)
{
    // Folders are listed along with files because one failure case leaves a folder whose name ends
    // in .fbk, and hidden entries so that no leftover escapes. The order is the iterator's, so
    // callers compare whole lists only when at most one entry is expected. A missing `pasta` gives
    // an empty list.
    QStringList achados;
    QDirIterator it(pasta, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        if (caminho.endsWith(final))
            achados << caminho;
    }
    return achados;
}

QByteArray Conteudo(const QString &arquivo)
{
    // A file that can't be opened gives the same empty array as an empty file, so a missing backup
    // shows up as differing content.
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Rodar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {})
{
    // A program that doesn't start, runs over two minutes or exits with a code other than 0 ends
    // the whole test run through qFatal, so callers can use the output without checking for
    // failure.
    QProcess processo;
    processo.start(programa, argumentos);
    processo.write(entrada);
    // Closing the input tells isql that no more statements will come; without it the tool would
    // keep waiting until the time limit.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(120000) || processo.exitCode() != 0)
        qFatal("%s falhou: %s", qPrintable(programa), processo.readAllStandardError().constData());
    return processo.readAllStandardOutput();
}

// Row counts and the listed columns of clients, services and appointments.
QByteArray Conferencia(const QString &banco)
{
    // The counts come first so that they can be picked out of the output. The listings are ordered
    // by ID, so that equal data gives equal text in the original and in the restored database.
    const QByteArray consulta =
        "SELECT (SELECT COUNT(*) FROM MOD_ATENDIMENTOS), (SELECT COUNT(*) FROM CAD_CLIENTES), "
        "(SELECT COUNT(*) FROM CAD_SERVICOS) FROM RDB$DATABASE;\n"
        "SELECT ID, CLIENTE, SERVICO, DIA, INICIO, FIM, ESTADO, RELATO FROM MOD_ATENDIMENTOS ORDER BY ID;\n"
        "SELECT ID, NOME, TELEFONE, ID_SITUACAO_CAD FROM CAD_CLIENTES ORDER BY ID;\n"
        "SELECT ID, NOME, PRECO FROM CAD_SERVICOS ORDER BY ID;\n";
    const QByteArray saida = Rodar(QStringLiteral("isql-fb"), {"-q", "-ch", "UTF8", banco}, consulta);
    const QByteArray contagens = saida.trimmed().split('\n').mid(2, 1).value(0).simplified();
    // The hash covers the whole output, so one changed letter in a listed column makes the two
    // databases differ; the counts in front keep a failure readable.
    return contagens + ' ' + QCryptographicHash::hash(saida, QCryptographicHash::Sha256).toHex();
}

// A stand-in for the utility: a script that acts as `corpo` says; the
// destination is its fifth argument.
QString Substituto(const QTemporaryDir &pasta, const QByteArray &corpo)
{
    const QString caminho = pasta.filePath(QStringLiteral("gbak"));
    QFile script(caminho);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + corpo + '\n') < 0)
        qFatal("não foi possível escrever o substituto");
    // Without the execute permission the script could not be started as a program. It is closed
    // when `script` goes out of scope, before the caller runs it.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return caminho;
}

} // namespace

class TesteBackupFirebird : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

    // The root is worked out from the database's path, so it changes with each test's new database
    // and needs FBanco to be set.
    QString Raiz() const { return PastaBackupAgenda(FBanco->Arquivo()); }

private slots:
    void init()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        Relogio::Fixar(Momento);
    }
    void cleanup() { Relogio::Liberar(); }
    void cleanupTestCase()
    {
        FBanco.reset();
        FbBiblioteca::EncerrarTodas();
    }

    void backupRestauravel()
    {
        FBanco->Abrir();
        // The accented names and the fractional price are there to show that text encoding and
        // decimals survive the backup and the restore.
        FBanco->ExecutarIsql(QStringLiteral(
            "INSERT INTO CAD_CLIENTES (NOME, TELEFONE) VALUES ('Conceição Araújo', '(11) 98888-7777');"
            "INSERT INTO CAD_SERVICOS (NOME, PRECO) VALUES ('Escova progressiva', 180.5);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, SERVICO, DIA, INICIO, FIM, ESTADO, RELATO) "
            "VALUES ('Conceição Araújo', 'Escova progressiva', '2026-12-15', 540, 600, 1, 'Cabelo fino; ação leve');"));
        // The root must not exist yet, so its later presence proves that the backup itself creates
        // the folders.
        QVERIFY(!QFileInfo::exists(Raiz()));

        const TResultadoBackup primeiro = FazerBackupAgenda(FBanco->Arquivo(), Gbak(), QString());
        QVERIFY(primeiro.Aviso.isEmpty());
        const QString pastaMes = Raiz() + QStringLiteral("/2026/12");
        QCOMPARE(QFileInfo(primeiro.Arquivo).absolutePath(), pastaMes);
        // After the date and time come eight upper-case hexadecimal digits, which keep two backups
        // of the same second apart.
        QVERIFY2(QRegularExpression(QStringLiteral("^Agenda-20261215-103005-[0-9A-F]{8}\\.fbk$"))
                     .match(QFileInfo(primeiro.Arquivo).fileName())
                     .hasMatch(),
                 qPrintable(primeiro.Arquivo));
        QCOMPARE(Arquivos(Raiz(), QStringLiteral(".fbk")), QStringList{primeiro.Arquivo});
        QCOMPARE(Arquivos(Raiz(), QStringLiteral(".tmp")), QStringList());

        // The same second again: another name, nothing replaced.
        const TResultadoBackup segundo = FazerBackupAgenda(FBanco->Arquivo(), Gbak(), QString());
        // The clock is still fixed, so both names share the stamp 20261215-103005 and can differ
        // only in the last eight digits.
        QVERIFY(segundo.Arquivo != primeiro.Arquivo);
        QCOMPARE(Arquivos(Raiz(), QStringLiteral(".fbk")).size(), 2);

        QTemporaryDir restauro;
        const QString restaurado = restauro.filePath(QStringLiteral("Restaurado.fdb"));
        // The -c option creates a new database from the backup. If gbak can't do it, Rodar stops
        // the run here.
        Rodar(Gbak(), {"-c", "-user", "SYSDBA", primeiro.Arquivo, restaurado});
        const QByteArray original = Conferencia(FBanco->Arquivo());
        // The first count is that of appointments. Were it 0, the comparison below could pass on
        // two empty databases and prove nothing.
        QVERIFY2(!original.startsWith("0 "), original.constData());
        QCOMPARE(Conferencia(restaurado), original);
    }

    // The program holds its database open: no other process can open the
    // file, and its own engine writes the backup.
    void backupDoBancoMantidoAberto()
    {
        AbrirBancoDoPrograma(FBanco->Arquivo(), BancoDeTeste::Biblioteca());
        const auto soltar = qScopeGuard([] { DM_Base().Soltar(); });
        GravarEmpresa({.NomeFantasia = QStringLiteral("Salão Conceição")});
        const TResultadoBackup backup = FazerBackupAgenda(FBanco->Arquivo(), Gbak(), QString());
        QVERIFY(backup.Aviso.isEmpty());
        QCOMPARE(Arquivos(Raiz(), QStringLiteral(".tmp")), QStringList());
        QTemporaryDir restauro;
        const QString restaurado = restauro.filePath(QStringLiteral("Restaurado.fdb"));
        Rodar(Gbak(), {"-c", "-user", "SYSDBA", backup.Arquivo, restaurado});
        DM_Base().Soltar();
        QCOMPARE(Conferencia(restaurado), Conferencia(FBanco->Arquivo()));
    }

    void falhas_data()
    {
        // A lone "-" means a path where no utility exists; other non-empty text becomes the body
        // of a script.
        QTest::addColumn<QByteArray>("substituto"); // empty: the real utility
        QTest::addColumn<bool>("bancoIlegivel");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("utilitário ausente") << QByteArray("-") << false
                                            << "O utilitário de backup do Firebird não foi encontrado.";
        // The script leaves a partial file before it exits with 3, so the case also checks that
        // the partial file is removed.
        QTest::newRow("código de saída") << QByteArray("echo parcial > \"$5\"; exit 3") << false
                                         << "O Firebird não concluiu o backup (código 3).";
        // The script kills itself with a signal, so it ends without an exit code of its own and
        // needs a different message.
        QTest::newRow("interrompido") << QByteArray("echo parcial > \"$5\"; kill -KILL $$") << false
                                      << "O utilitário de backup do Firebird terminou de forma inesperada.";
        // The script succeeds with exit code 0 but leaves zero bytes, so the exit code alone can't
        // be taken as proof of a backup.
        QTest::newRow("arquivo vazio") << QByteArray(": > \"$5\"") << false
                                       << "O Firebird gerou um arquivo de backup vazio.";
        // The final name is taken by a folder, so the rename cannot happen.
        QTest::newRow("renomear") << QByteArray("mkdir \"${5%.tmp}\"; echo backup > \"$5\"") << false
                                  << "Não foi possível dar o nome final ao backup %1: o arquivo já existe.";
        QTest::newRow("banco ilegível") << QByteArray() << true << "O Firebird não concluiu o backup (código 1).";
    }

    void falhas()
    {
        QFETCH(QByteArray, substituto);
        QFETCH(bool, bancoIlegivel);
        QFETCH(QString, mensagem);

        QTemporaryDir pasta;
        QString utilitario = Gbak();
        if (substituto == "-")
            utilitario = pasta.filePath(QStringLiteral("gbak"));
        else if (!substituto.isEmpty())
            utilitario = Substituto(pasta, substituto);
        // The file is overwritten with 32768 letters x, which is no Firebird database, so the real
        // gbak gives up with code 1.
        if (bancoIlegivel) {
            QFile banco(FBanco->Arquivo());
            QVERIFY(banco.open(QIODevice::WriteOnly | QIODevice::Truncate));
            banco.write(QByteArray(32768, 'x'));
        }

        const QString falha = Falha([&] { FazerBackupAgenda(FBanco->Arquivo(), utilitario, QString()); });
        const QStringList ocupados = Arquivos(Raiz(), QStringLiteral(".fbk"));
        // The data row can't know the final name, as part of it is chosen during the backup. The
        // path is taken from the folder found on disk and put into the expected text.
        if (mensagem.contains(u"%1")) {
            QCOMPARE(ocupados.size(), 1); // the stand-in's folder
            mensagem = mensagem.arg(ocupados.first());
        } else {
            QCOMPARE(ocupados, QStringList());
        }
        QCOMPARE(falha, mensagem);
        // Whatever the failure, no temporary file may stay behind, even when it was written in
        // full and only the rename failed.
        QCOMPARE(Arquivos(Raiz(), QStringLiteral(".tmp")), QStringList());
        // A missing utility must be noticed before any folder is created, so the root is still
        // absent.
        if (substituto == "-")
            QVERIFY(!QFileInfo::exists(Raiz()));
    }

    void segundaCopia_data()
    {
        // `adicional` is relative to the test's folder; %R stands for the backup root.
        QTest::addColumn<QString>("adicional");
        QTest::addColumn<bool>("temporarioOcupado");
        QTest::addColumn<QString>("aviso"); // empty: no warning
        QTest::addColumn<bool>("copiado");

        // A folder made only of spaces counts as no second copy at all: nothing is copied and no
        // warning is given.
        QTest::newRow("só espaços") << "   " << false << QString() << false;
        QTest::newRow("pasta boa") << "Pendrive" << false << QString() << true;
        QTest::newRow("inexistente, criada") << "Pendrive/Agenda/Cópias" << false << QString() << true;
        QTest::newRow("raiz com barra final") << "%R/" << false
                                              << "A segunda cópia falhou. A pasta adicional coincide com a cópia principal."
                                              << false;
        // The root ends in BD/Backup, so going up one level and into Backup again leads back to
        // it. Comparing the two paths as plain text would miss this, as it would the trailing
        // slash above.
        QTest::newRow("raiz por ..") << "%R/../Backup" << false
                                     << "A segunda cópia falhou. A pasta adicional coincide com a cópia principal."
                                     << false;
        // In the expected warnings %T stands for the temporary file of the second copy and %P for
        // its month folder; both are filled in once the paths are known.
        QTest::newRow("temporário ocupado") << "Pendrive" << true
                                            << "A segunda cópia falhou. Já existe um arquivo chamado %T." << false;
        QTest::newRow("inalcançável") << "arquivo/Backup" << false
                                      << "A segunda cópia falhou. Não foi possível criar a pasta %P." << false;
    }

    void segundaCopia()
    {
        QFETCH(QString, adicional);
        QFETCH(bool, temporarioOcupado);
        QFETCH(QString, aviso);
        QFETCH(bool, copiado);

        QTemporaryDir pasta;
        const QString raiz = pasta.filePath(QStringLiteral("BD/Backup"));
        // A plain file named arquivo makes "arquivo/Backup" impossible to create, since a file
        // can't contain a folder.
        QFile(pasta.filePath(QStringLiteral("arquivo"))).open(QIODevice::WriteOnly);
        if (adicional.startsWith(u"%R"))
            adicional.replace(u"%R"_qs, raiz);
        else if (!adicional.trimmed().isEmpty())
            adicional = pasta.filePath(adicional);
        const QString pastaCopia = QDir(adicional).filePath(QStringLiteral("2026/12"));

        QString temporario;
        // The explicit length of 17 keeps the zero byte from ending the data early (6 + 1 + 3 + 2
        // + 5). The zero and the line ending would reveal a copy made as text.
        const QByteArray bytes("backup\0com\r\nbytes", 17);
        const TResultadoBackup resultado = GerarBackup(raiz, adicional, QStringLiteral("Agenda"), [&](const QString &destino) {
            QFile arquivo(destino);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(bytes);
            // The second copy uses the same temporary file name as the main one, and that name is
            // known only inside this call.
            temporario = QDir(pastaCopia).filePath(QFileInfo(destino).fileName());
            // The obstacle is put in place while the main backup is being written, before the
            // second copy starts, so the copy finds its temporary name taken.
            if (temporarioOcupado) {
                QDir().mkpath(pastaCopia);
                QFile ocupado(temporario);
                QVERIFY(ocupado.open(QIODevice::WriteOnly));
                ocupado.write("de outra pessoa");
            }
        });

        // The main backup must be complete in every row, since trouble with the second copy is
        // reported only as a warning.
        QCOMPARE(Conteudo(resultado.Arquivo), bytes);
        QCOMPARE(resultado.Aviso, QString(aviso)
                                      .replace(u"%T"_qs, QDir::toNativeSeparators(temporario))
                                      .replace(u"%P"_qs, QDir::toNativeSeparators(pastaCopia)));
        const QString copia = QDir(pastaCopia).filePath(QFileInfo(resultado.Arquivo).fileName());
        QCOMPARE(copiado ? Conteudo(copia) : QByteArray(), copiado ? bytes : QByteArray());
        // The check is skipped when there is a warning because, in the rows where the folders
        // coincide, `copia` is the path of the main backup, which does exist.
        if (!copiado && resultado.Aviso.isEmpty())
            QVERIFY(!QFileInfo::exists(copia));
        // Our own temporary files are gone; somebody else's file is kept.
        QCOMPARE(Arquivos(pasta.path(), QStringLiteral(".tmp")),
                 temporarioOcupado ? QStringList{temporario} : QStringList());
        QCOMPARE(Arquivos(raiz, QStringLiteral(".fbk")), QStringList{resultado.Arquivo});
    }
};

QTEST_GUILESS_MAIN(TesteBackupFirebird)
#include "tst_BackupFirebird.moc"
