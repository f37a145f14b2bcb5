// The disk fails in the middle of a write: a child doing real storage work
// runs under libfiu's POSIX preload (fiu-run) with one failure point armed
// from some call on. The child must end normally with one Portuguese sentence
// naming the cause, and a normal open afterwards must find every change
// committed before the failure, a database that validates, the failed change
// wholly there or wholly absent, and no half file under a final name.
#include "core/ModeloLembrete.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/RelatoDoFilho.h"

#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QtTest>
#include <cerrno>
#include <optional>

namespace {

struct TResultado {
    bool normal = false; // ended on its own, with exit code 0
    qint64 chamadas = 0; // calls of the armed point during the job
    QString erro;        // the sentence reported; empty when the job succeeded
    QString saida;
};

TResultado RodarFilho(const QString &tarefa, const QString &banco, const QString &ponto, int erro, qint64 chamada,
                      int vezes, int percentual = 100, int semente = 0)
{
    QProcess filho;
    filho.setProcessChannelMode(QProcess::MergedChannels);
    // -f "": no control pipe; the child arms its point itself.
    filho.start(QStringLiteral("fiu-run"),
                {QStringLiteral("-x"), QStringLiteral("-f"), QString(), QStringLiteral(QUADRIVO_FILHO_FALHAS), tarefa,
                 banco, BancoDeTeste::Biblioteca(), ponto, QString::number(erro), QString::number(chamada),
                 QString::number(vezes), QString::number(percentual), QString::number(semente)});
    TResultado r;
    if (!filho.waitForFinished(120000)) {
        filho.kill();
        filho.waitForFinished();
    }
    r.saida = QString::fromUtf8(filho.readAll());
    const TRelatoDoFilho relato = LerRelatoDoFilho(r.saida);
    r.chamadas = relato.Chamadas;
    r.erro = relato.Erro;
    r.normal = filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0 && relato.Concluido;
    return r;
}

// The files below `pasta` whose names a write in progress gives: a migration
// copy, an atomic write's temporary, a backup not yet renamed.
QStringList Temporarios(const QString &pasta)
{
    QStringList achados;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString nome = it.next();
        if (nome.endsWith(u".migracao") || nome.endsWith(u".gravando") || nome.endsWith(u".tmp"))
            achados << nome;
    }
    return achados;
}

QStringList Backups(const QString &pasta)
{
    QStringList achados;
    QDirIterator it(pasta, {QStringLiteral("*.fbk")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        achados << it.next();
    return achados;
}

// Runs one of the engine's utilities on this test's engine; its output.
QString Utilitario(const QString &programa, const QStringList &argumentos, bool *sucesso)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    *sucesso =
        processo.waitForFinished(120000) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    return QString::fromLocal8Bit(processo.readAll());
}

// For a register save, a count that is 1 when the stored state is `estado`
// ("antes" or "depois") and nothing else.
const QHash<QString, QString> EstadoGuardado = {
    {QStringLiteral("cliente"),
     QStringLiteral("SELECT IIF(SUM(IIF(NOME = 'Antes', 1, 0)) = 1 AND SUM(IIF(NOME = 'Depois', 1, 0)) = "
                    "IIF('%1' = 'depois', 1, 0), 1, 0) FROM CAD_CLIENTES")},
    {QStringLiteral("atendimento"), QStringLiteral("SELECT MIN(IIF(RELATO = '%1', 1, 0)) FROM MOD_ATENDIMENTOS")},
    // Before: the client and every appointment naming it as they were, and no
    // line in the record of data processing; after: all of it erased, and one line.
    {QStringLiteral("anonimizacao"),
     QStringLiteral("SELECT IIF('%1' = 'depois', "
                    "IIF((SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Antes') = 0 "
                    "AND (SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Antes' OR RELATO <> '') = 0 "
                    "AND (SELECT COUNT(*) FROM SIST_REGISTRO_TRATAMENTO WHERE OPERACAO = 2) = 1, 1, 0), "
                    "IIF((SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Antes') = 1 "
                    "AND (SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE <> 'Antes' OR RELATO <> 'antes') = 0 "
                    "AND (SELECT COUNT(*) FROM SIST_REGISTRO_TRATAMENTO WHERE OPERACAO = 2) = 0, 1, 0)) "
                    "FROM RDB$DATABASE")},
    {QStringLiteral("parametros"),
     QStringLiteral("SELECT COUNT(*) FROM PARAM_OPER_SIST WHERE BKP_PASTA_ADICIONAL = '%1'")},
    {QStringLiteral("empresa"), QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE NOME_FANTASIA = '%1'")},
    {QStringLiteral("aparencia"),
     QStringLiteral("SELECT COUNT(*) FROM PARAM_OPER_SIST WHERE PARAM_APARENCIA = IIF('%1' = 'depois', 4, 3)")},
};

// What a restart must find of the failed change.
enum class Guardado {
    Antes,   // the old state
    Depois,  // the change
    Qualquer // one of them, whole: where the engine decides by what its cache held
};

} // namespace

Q_DECLARE_METATYPE(Guardado)

class TesteFalhasDeDisco : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FMigrado.Abrir();
        // The engine opens a database with forced writes for synchronous
        // writes: a page write is on disk when it returns, and the engine
        // never calls a sync whose failure it could miss.
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")), 1);
        FMigrado.GuardarModelo();
    }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void falhas_data();
    void falhas();

private:
    // One run of the child and the restart after it.
    void Falhar(const QString &tarefa, const QString &ponto, int erro, int momento, int vezes, const QString &causa,
                Guardado guardado, int percentual, int semente);

    BancoDeTeste FMigrado;
    QHash<QString, qint64> FChamadas; // calls of a point in an undisturbed job, by task and point
};

void TesteFalhasDeDisco::falhas_data()
{
    QTest::addColumn<QString>("tarefa");
    QTest::addColumn<QString>("ponto");
    QTest::addColumn<int>("erro");
    QTest::addColumn<int>("momento");    // where in the job's calls of the point the failures begin, in percent
    QTest::addColumn<int>("vezes");      // calls that fail; 0: every one from there on
    QTest::addColumn<QString>("causa");  // named in the sentence; empty: the job must succeed
    QTest::addColumn<Guardado>("guardado"); // what a restart finds
    QTest::addColumn<int>("percentual"); // the chance of each call to fail; below 100, one run per seed 1..Sementes

    const QString pwrite = QStringLiteral("posix/io/rw/pwrite"), write = QStringLiteral("posix/io/rw/write"),
                  open = QStringLiteral("posix/io/oc/open"), fsync = QStringLiteral("posix/io/sync/fsync"),
                  fdatasync = QStringLiteral("posix/io/sync/fdatasync"), rename = QStringLiteral("posix/io/dir/rename");
    const QString cheio = QStringLiteral("disco cheio"), es = QStringLiteral("erro de entrada e saída no disco"),
                  leitura = QStringLiteral("disco somente para leitura");
    // A failed job leaves the old state unless said otherwise.
    const auto linha = [](const char *nome, const QString &tarefa, const QString &ponto, int erro, int momento,
                          int vezes, const QString &causa, std::optional<Guardado> guardado = {}, int percentual = 100) {
        QTest::newRow(nome) << tarefa << ponto << erro << momento << vezes << causa
                            << guardado.value_or(causa.isEmpty() ? Guardado::Depois : Guardado::Antes)
                            << percentual;
    };
    // A disk or controller that fails some calls and not others: each call
    // of the point fails with this chance.
    const auto instavel = [&linha](const char *nome, const QString &tarefa, const QString &ponto, int erro,
                                   const QString &causa) { linha(nome, tarefa, ponto, erro, 0, 0, causa, {}, 30); };

    // Saving registers. The engine writes its pages with pwrite on a file it
    // opened for synchronous writes, so it never calls a sync; a page it
    // fails to write after the commit is logged by it and written again.
    const QString cliente = QStringLiteral("cliente");
    linha("cliente: disco cheio na primeira página", cliente, pwrite, ENOSPC, 0, 0, cheio);
    linha("cliente: somente leitura no meio", cliente, pwrite, EROFS, 50, 0, leitura);
    // The last pages are the commit's: the engine reports the full disk and
    // keeps the committed state in its cache, and whether it reached the file
    // before the process ended depends on what the cache held back. A
    // restart finds one whole state, never a part of the change.
    linha("cliente: disco cheio na última página", cliente, pwrite, ENOSPC, 100, 0, cheio, Guardado::Qualquer);
    linha("cliente: uma página com E/S", cliente, pwrite, EIO, 0, 1, es);
    // The program holds the database open for its run: a save opens and
    // closes no file, where an attachment of its own for each operation
    // opened and closed the database, its lock and its monitoring files, and
    // a close failing inside the engine ended the process.
    linha("cliente: E/S em todo open", cliente, open, EIO, 0, 0, QString());
    instavel("cliente: E/S em 30% dos open", cliente, open, EIO, QString());
    instavel("atendimento: E/S em 30% dos open", QStringLiteral("atendimento"), open, EIO, QString());
    instavel("anonimização: E/S em 30% dos open", QStringLiteral("anonimizacao"), open, EIO, QString());
    // The start opens those files once, and says which one failed.
    const QString abertura = QStringLiteral("abertura");
    linha("abertura: E/S ao abrir o banco", abertura, open, EIO, 0, 0, es);
    linha("abertura: arquivos abertos demais no meio", abertura, open, EMFILE, 50, 0,
          QStringLiteral("arquivos abertos demais"));
    linha("abertura: E/S no último open", abertura, open, EIO, 100, 0, es);
    // Memory the system refuses to map: said as such, whatever the engine was doing.
    const QString mmap = QStringLiteral("posix/mm/mmap"), memoria = QStringLiteral("memória insuficiente");
    linha("cliente: memória insuficiente", cliente, mmap, ENOMEM, 0, 1, memoria);
    linha("anonimização: memória insuficiente", QStringLiteral("anonimizacao"), mmap, ENOMEM, 0, 1, memoria);
    linha("cliente: fsync falha", cliente, fsync, EIO, 0, 0, QString());
    linha("cliente: fdatasync falha", cliente, fdatasync, EIO, 0, 0, QString());
    const QString atendimento = QStringLiteral("atendimento");
    linha("atendimento: disco cheio na primeira página", atendimento, pwrite, ENOSPC, 0, 0, cheio);
    linha("atendimento: somente leitura no meio", atendimento, pwrite, EROFS, 50, 0, leitura);
    // Erasing a client: its register entry, its appointments and the line
    // of the record of data processing go in one transaction.
    const QString anonimizacao = QStringLiteral("anonimizacao");
    linha("anonimização: disco cheio na primeira página", anonimizacao, pwrite, ENOSPC, 0, 0, cheio);
    linha("anonimização: E/S no meio", anonimizacao, pwrite, EIO, 50, 0, es);
    // The attachment is the same for every save: the rest fail their writes.
    for (const char *tarefa : {"parametros", "empresa", "aparencia"}) {
        const QString t = QString::fromLatin1(tarefa);
        linha(qPrintable(t + QStringLiteral(": disco cheio")), t, pwrite, ENOSPC, 0, 0, cheio);
    }

    // The first open's migration: copy, migrate the copy, rename it over.
    // The restart migrates again whatever the failure left.
    const QString migracao = QStringLiteral("migracao");
    linha("migração: cópia, disco cheio no início", migracao, write, ENOSPC, 0, 0, cheio);
    linha("migração: cópia, disco cheio no fim", migracao, write, ENOSPC, 100, 0, cheio);
    linha("migração: cópia, E/S ao sincronizar", migracao, fsync, EIO, 0, 0, es);
    linha("migração: esquema, disco cheio", migracao, pwrite, ENOSPC, 50, 0, cheio);
    linha("migração: esquema, somente leitura", migracao, pwrite, EROFS, 90, 0, leitura);
    linha("migração: renomear", migracao, rename, EROFS, 0, 0, leitura);
    linha("migração: pasta, E/S ao sincronizar", migracao, fsync, EIO, 100, 0, es);

    // The reminder template, written by the program itself: the old text
    // stays until the new one is whole and synced; only the folder's sync
    // comes after the rename.
    const QString lembrete = QStringLiteral("lembrete");
    linha("lembrete: criar", lembrete, open, EROFS, 0, 0, leitura);
    linha("lembrete: disco cheio", lembrete, write, ENOSPC, 0, 0, cheio);
    linha("lembrete: E/S ao sincronizar o arquivo", lembrete, fsync, EIO, 0, 0, es);
    linha("lembrete: renomear", lembrete, rename, EROFS, 0, 0, leitura);
    linha("lembrete: E/S ao sincronizar a pasta", lembrete, fsync, EIO, 100, 0, es, Guardado::Depois);

    // The backup: the engine of the program, which holds the database, into
    // the .tmp, the rename, the second copy. The engine reads a write failing
    // for a full disk or an I/O error as the end of a volume, and names no
    // cause for the others.
    const QString backup = QStringLiteral("backup");
    linha("backup: disco cheio", backup, write, ENOSPC, 0, 0, QStringLiteral("disco cheio ou com erro de gravação"));
    linha("backup: somente leitura", backup, write, EROFS, 0, 0, QStringLiteral("erro de gravação no disco"));
    linha("backup: E/S ao sincronizar o backup", backup, fsync, EIO, 0, 0, es);
    linha("backup: nome final", backup, rename, EIO, 0, 0, es);
    instavel("backup: E/S em 30% dos open", backup, open, EIO, QStringLiteral("*"));
    linha("backup: segunda cópia, disco cheio", backup, write, ENOSPC, 100, 0, cheio);
    linha("backup: segunda cópia, E/S ao sincronizar", backup, fsync, EIO, 50, 0, es);
    linha("backup: segunda cópia, nome final", backup, rename, EROFS, 100, 0, leitura);
}

void TesteFalhasDeDisco::falhas()
{
    QFETCH(QString, tarefa);
    QFETCH(QString, ponto);
    QFETCH(int, erro);
    QFETCH(int, momento);
    QFETCH(int, vezes);
    QFETCH(QString, causa);
    QFETCH(Guardado, guardado);
    QFETCH(int, percentual);

    // Seeds for a flaky disk: as many runs as make a fault that strikes one
    // run in ten show up all but surely.
    constexpr int Sementes = 40;
    for (int semente = percentual < 100 ? 1 : 0; semente <= (percentual < 100 ? Sementes : 0); ++semente) {
        Falhar(tarefa, ponto, erro, momento, vezes, causa, guardado, percentual, semente);
        if (QTest::currentTestFailed())
            return;
    }
}

void TesteFalhasDeDisco::Falhar(const QString &tarefa, const QString &ponto, int erro, int momento, int vezes,
                                const QString &causa, Guardado guardado, int percentual, int semente)
{
    // Each job on its own copy: a version-1 file for the migration, the
    // migrated one for the rest.
    BancoDeTeste novo;
    const BancoDeTeste &banco = tarefa == u"migracao" ? novo : FMigrado;
    const QString pasta = QFileInfo(banco.Arquivo()).absolutePath();
    const QString lembretes = QDir(pasta).filePath(QStringLiteral("Lembretes.ini"));
    const auto preparar = [&] {
        if (&banco == &FMigrado)
            FMigrado.RestaurarModelo();
        QFile::remove(lembretes);
        QDir(QDir(pasta).filePath(QStringLiteral("Backup"))).removeRecursively();
        QDir(QDir(pasta).filePath(QStringLiteral("Segunda"))).removeRecursively();
        if (tarefa == u"lembrete")
            GravarModeloLembrete(lembretes, QStringLiteral("antes"));
    };

    // Where the failures begin: a share of the calls an undisturbed job
    // makes, counted once on a file like the job's (a start's count covers
    // a migration only where the job's file needs one); the first call
    // needs no count.
    const QString chave = tarefa + u' ' + ponto;
    if (momento > 0 && !FChamadas.contains(chave)) {
        BancoDeTeste ensaio;
        preparar();
        const TResultado livre =
            RodarFilho(tarefa, &banco == &FMigrado ? FMigrado.Arquivo() : ensaio.Arquivo(), ponto, erro, 0, 0);
        QVERIFY2(livre.normal && livre.erro.isEmpty(), qPrintable(livre.saida));
        FChamadas[chave] = livre.chamadas;
    }
    preparar();
    const qint64 chamadas = FChamadas.value(chave);
    const qint64 chamada = 1 + std::max<qint64>(chamadas - 1, 0) * momento / 100;

    // The engine's writes vary a little from run to run (what its cache holds
    // back for later): a job that ended before the counted call was never
    // struck, and runs again, a few times at most.
    TResultado r;
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        if (tentativa > 0)
            preparar();
        r = RodarFilho(tarefa, banco.Arquivo(), ponto, erro, chamada, vezes, percentual, semente);
        if (momento == 0 || percentual < 100 || r.chamadas >= chamada)
            break;
    }
    qInfo("%s a partir da chamada %lld (%d%%, semente %d), %lld chamadas -> %s", qPrintable(ponto), chamada, percentual,
          semente, r.chamadas, qPrintable(r.erro.isEmpty() ? QStringLiteral("ok") : r.erro));
    QVERIFY2(r.normal, qPrintable(r.saida));
    if (causa.isEmpty()) {
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
    } else if (causa == u"*") {
        // Whichever call failed: one sentence, and a whole state.
        QVERIFY2(!r.erro.contains(u'\n'), qPrintable(r.erro));
    } else {
        QVERIFY2(r.erro.endsWith(causa + u'.'), qPrintable(r.erro));
        QVERIFY2(!r.erro.contains(u'\n'), qPrintable(r.erro));
    }

    // A normal start afterwards.
    try {
        AbrirBanco(banco.Arquivo(), BancoDeTeste::Biblioteca());
    } catch (const std::exception &falha) {
        QFAIL(falha.what());
    }
    QCOMPARE(Temporarios(pasta), QStringList());
    const bool depois = guardado == Guardado::Depois;
    if (EstadoGuardado.contains(tarefa)) {
        const auto contar = [&](const char *estado) {
            return BancoDeTeste::Contar(EstadoGuardado[tarefa].arg(QLatin1String(estado)));
        };
        if (guardado == Guardado::Qualquer)
            QCOMPARE(contar("antes") + contar("depois"), 1);
        else
            QCOMPARE(contar(depois ? "depois" : "antes"), 1);
    }
    if (tarefa == u"migracao")
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT MAX(VERSAO) FROM SIST_VERSAO_BANCO")), VersaoDoEsquema);
    if (tarefa == u"lembrete")
        QCOMPARE(LerModeloLembrete(lembretes), depois ? QStringLiteral("depois") : QStringLiteral("antes"));
    if (tarefa == u"backup") {
        const QStringList principais = Backups(QDir(pasta).filePath(QStringLiteral("Backup")));
        const QStringList copias = Backups(QDir(pasta).filePath(QStringLiteral("Segunda")));
        if (causa != u"*")
            QCOMPARE(copias.size(), depois ? 1 : 0);
        for (const QString &copia : copias) {
            QFile a(principais.value(0)), b(copia);
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY(a.readAll() == b.readAll());
        }
        for (const QString &backup : principais) {
            bool restaurado = false;
            const QString destino = QDir(pasta).filePath(QStringLiteral("restaurado.fdb"));
            const QString saida =
                Utilitario(BancoDeTeste::PastaFirebird() + QStringLiteral("/gbak"),
                           {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, destino},
                           &restaurado);
            QVERIFY2(restaurado, qPrintable(saida));
            QFile::remove(destino);
        }
    }
    bool valido = false;
    const QString validacao = Utilitario(QStringLiteral("gfix"),
                                         {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                          QStringLiteral("SYSDBA"), banco.Arquivo()},
                                         &valido);
    QVERIFY2(valido && validacao.trimmed().isEmpty(), qPrintable(validacao));
}

QTEST_GUILESS_MAIN(TesteFalhasDeDisco)
#include "tst_FalhasDeDisco.moc"
