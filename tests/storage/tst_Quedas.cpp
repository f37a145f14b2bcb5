// The process is killed (SIGKILL, as a power cut or a forced logout would end
// it) in the middle of storage work; every file left behind must still open
// with the program's own start-up and hold a whole state, never a half one.
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <chrono>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The children's engine folder, a copy of this process's made once: a child
// killed while it held the engine's lock table leaves that table to the next
// child, which maps it first and lays it out again as the program's next
// start does, and never to this process, which checks each database on a lock
// table of its own (a table it still mapped would keep the dead child's lock
// held for good).
const QString &PastaDosFilhos()
{
    static QTemporaryDir pasta;
    static const QString firebird = [] {
        const QString destino = pasta.filePath(QStringLiteral("Firebird"));
        QProcess copia;
        copia.start(QStringLiteral("cp"), {QStringLiteral("-a"), BancoDeTeste::PastaFirebird(), destino});
        if (!copia.waitForFinished(60000) || copia.exitCode() != 0)
            qFatal("não foi possível copiar a pasta do Firebird para os filhos");
        QDir(destino + QStringLiteral("/travas-%1").arg(::geteuid())).removeRecursively();
        return destino;
    }();
    return firebird;
}

// The child of tests/filhos, started on `banco`.
class TFilho {
public:
    TFilho(const QString &tarefa, const QString &banco)
    {
        FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD"), PastaDosFilhos());
        ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
        ambiente.remove(QStringLiteral("FIREBIRD_TMP"));
        FProcesso.setProcessEnvironment(ambiente);
        FProcesso.start(QStringLiteral(QUADRIVO_FILHO_BANCO),
                        {tarefa, banco, PastaDosFilhos() + QStringLiteral("/libfbclient.so")});
    }
    ~TFilho()
    {
        FProcesso.kill();
        FProcesso.waitForFinished(30000);
    }

    // Waits for the child's next line; false when it ended instead.
    bool Aguardar(const QByteArray &linha)
    {
        while (true) {
            // Lines already buffered are read before waiting, since no new data may ever come
            // after them. Lines that do not match are dropped, so words must be awaited in the
            // order the child prints them.
            while (FProcesso.canReadLine())
                if (FProcesso.readLine().trimmed() == linha)
                    return true;
            // The limit of 60 seconds is for silence, not for the whole wait: it starts again
            // whenever output arrives.
            if (!FProcesso.waitForReadyRead(60000))
                return false;
        }
    }

    // Sleeps `micros` and kills the child; true when the child was still at work.
    bool MatarApos(qint64 micros)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        // QProcess may still report Running for a child that has just ended by itself, so the
        // result also requires a crash exit, which the kill produces.
        const bool ativo = FProcesso.state() == QProcess::Running;
        FProcesso.kill();
        FProcesso.waitForFinished(30000);
        return ativo && FProcesso.exitStatus() == QProcess::CrashExit;
    }

    bool Terminar()
    {
        return FProcesso.waitForFinished(60000) && FProcesso.exitStatus() == QProcess::NormalExit &&
               FProcesso.exitCode() == 0;
    }

    // Gives what the child printed and Aguardar has not consumed. Read after a kill, it tells
    // whether the final word had already been printed, in which case the kill came too late to
    // count as an interruption.
    QByteArray Restante() { return FProcesso.readAll(); }

private:
    QProcess FProcesso;
};

// Whole microseconds, rounded down; QElapsedTimer's plain milliseconds would be coarse for spacing
// the kills.
qint64 Micros(const QElapsedTimer &relogio)
{
    return relogio.nsecsElapsed() / 1000;
}

// The writes into a folder, seen through inotify: a kill aimed at the work
// counts its delay from the work's first write, however slow the machine is
// to get there.
class TEscritas {
public:
    explicit TEscritas(const QString &pasta) : FInotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        if (FInotify < 0 || ::inotify_add_watch(FInotify, QFile::encodeName(pasta).constData(),
                                                IN_MODIFY | IN_CREATE | IN_MOVED_TO) < 0)
            qFatal("não foi possível vigiar as escritas em %s", qPrintable(pasta));
    }
    ~TEscritas() { ::close(FInotify); }
    TEscritas(const TEscritas &) = delete;
    TEscritas &operator=(const TEscritas &) = delete;

    // Forgets the writes seen so far.
    void Esquecer()
    {
        char eventos[4096];
        while (::read(FInotify, eventos, sizeof eventos) > 0) {
        }
    }

    // Waits for the next write; false when none came in a minute.
    bool Aguardar()
    {
        pollfd espera{FInotify, POLLIN, 0};
        const bool houve = ::poll(&espera, 1, 60000) == 1;
        Esquecer();
        return houve;
    }

private:
    int FInotify;
};

// One child's job on `banco`: it starts working once it writes `inicio`, and
// `fim` when the job is done.
struct TObra {
    QString tarefa;
    QByteArray inicio, fim;
};

// Microseconds from the job's first write to its end, in one undisturbed run.
qint64 DuracaoDaObra(const TObra &obra, const QString &banco)
{
    TEscritas escritas(QFileInfo(banco).path());
    TFilho filho(obra.tarefa, banco);
    if (!filho.Aguardar(obra.inicio))
        qFatal("o processo filho não iniciou");
    escritas.Esquecer();
    if (!escritas.Aguardar())
        qFatal("o processo filho não escreveu no banco");
    QElapsedTimer relogio;
    relogio.start();
    if (!filho.Aguardar(obra.fim))
        qFatal("o processo filho não terminou o trabalho");
    return Micros(relogio);
}

// Where the kills of one test landed.
struct TMortes {
    int durante = 0;        // the child was still at the job
    int depois = 0;         // the job had ended first
    int semEscrita = 0;     // the job ended with no write seen
    int tabelaDeTravas = 0; // the child died laying out the engine's lock table
};

// Starts the job on `banco` and kills the child `atraso` microseconds after
// its first write.
void Matar(const TObra &obra, const QString &banco, qint64 atraso, TMortes &mortes)
{
    TEscritas escritas(QFileInfo(banco).path());
    TFilho filho(obra.tarefa, banco);
    if (!filho.Aguardar(obra.inicio))
        qFatal("o processo filho não iniciou");
    escritas.Esquecer();
    if (!escritas.Aguardar()) {
        ++mortes.semEscrita;
        return;
    }
    if (filho.MatarApos(atraso) && !filho.Restante().contains(obra.fim))
        ++mortes.durante;
    else
        ++mortes.depois;
}

// Prints where the kills landed; a test shows something only when a few of
// them came during the job, whatever share of them that is.
bool Relatar(const char *obra, int total, const TMortes &mortes, qint64 duracao)
{
    qInfo("%s: %d mortes, %d durante o trabalho, %d depois do fim, %d sem escrita vista, %d na tabela de travas "
          "(de 0 a %lld us depois da primeira escrita do trabalho)",
          obra, total, mortes.durante, mortes.depois, mortes.semEscrita, mortes.tabelaDeTravas, duracao);
    constexpr int Minimo = 3;
    return mortes.durante >= Minimo;
}

// Opens `banco` after a kill. A child killed while its engine laid out the
// database's lock table leaves that file without its header, and the next
// open refuses it ("inconsistent lock table"): a hazard of killing inside the
// engine, not of the data. No process holds the children's lock files once
// the child is gone, so such a file is counted and goes; the next child lays
// out the others again.
void AbrirDepoisDaMorte(BancoDeTeste &banco, TMortes &mortes)
{
    const QDir travas(PastaDosFilhos() + QStringLiteral("/travas-%1").arg(::geteuid()));
    for (const QString &nome : travas.entryList({QStringLiteral("fb_lock_*")}, QDir::Files)) {
        QFile arquivo(travas.filePath(nome));
        const QByteArray cabecalho = arquivo.open(QIODevice::ReadOnly) ? arquivo.read(16) : QByteArray();
        if (cabecalho.size() == 16 && cabecalho.count('\0') < 16)
            continue;
        ++mortes.tabelaDeTravas;
        arquivo.close();
        QFile::remove(arquivo.fileName());
    }
    banco.Abrir();
}

// A failed check keeps the database of the failing kill and what the engine
// logged meanwhile in a folder beside the test, named in the output, for
// whoever looks into it next.
class TGuardaDaFalha {
public:
    explicit TGuardaDaFalha(const BancoDeTeste &banco) : FBanco(banco.Arquivo())
    {
        for (const QString &log : Logs())
            FInicioDosLogs.append(QFileInfo(log).size());
    }
    ~TGuardaDaFalha()
    {
        if (QTest::currentTestFailed())
            Guardar();
    }
    TGuardaDaFalha(const TGuardaDaFalha &) = delete;
    TGuardaDaFalha &operator=(const TGuardaDaFalha &) = delete;

private:
    // Debian's engine logs to a path fixed in its build, whatever its root
    // folder; another build logs into its root folder.
    static QStringList Logs()
    {
        return {QStringLiteral("/var/log/firebird/firebird3.0.log"),
                BancoDeTeste::PastaFirebird() + QStringLiteral("/firebird.log")};
    }

    void Guardar() const
    {
        const QString pasta = QDir::current().absoluteFilePath(
            QStringLiteral("tst_Quedas-falha-%1-%2")
                .arg(QString::fromLatin1(QTest::currentTestFunction()),
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
        QDir().mkpath(pasta);
        QFile::copy(FBanco, pasta + QStringLiteral("/Agenda.fdb"));
        const QStringList logs = Logs();
        for (qsizetype i = 0; i < logs.size(); ++i) {
            QFile log(logs[i]);
            if (!log.open(QIODevice::ReadOnly) || !log.seek(std::min(FInicioDosLogs.value(i), log.size())))
                continue;
            QFile copia(pasta + u'/' + QFileInfo(logs[i]).fileName());
            if (copia.open(QIODevice::WriteOnly))
                copia.write(log.readAll());
        }
        qWarning("o banco da falha e o que o Firebird registrou nesta execução estão em %s", qPrintable(pasta));
    }

    QString FBanco;
    QList<qint64> FInicioDosLogs;
};

} // namespace

class TesteQuedas : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void morteDuranteAMigracao_data();
    void morteDuranteAMigracao();
    void morteDuranteAGravacao();
    void morteDuranteASerie();
    void morteDuranteAAnonimizacao();
};

// From the delivered file's first version, and from version 13, whose
// migration adds the first professional and gives it every row.
void TesteQuedas::morteDuranteAMigracao_data()
{
    QTest::addColumn<bool>("daVersao13");
    QTest::newRow("da versão 1") << false;
    QTest::newRow("da versão 13") << true;
}

void TesteQuedas::morteDuranteAMigracao()
{
    QFETCH(bool, daVersao13);
    const auto antigo = [daVersao13](BancoDeTeste &banco) {
        if (daVersao13) {
            banco.Abrir();
            banco.VoltarAVersao13();
        }
    };
    // The work: from the opening's first write to the migrated file in place.
    const TObra obra{QStringLiteral("abrir"), "pronto", "aberto"};
    qint64 migrando = 0;
    for (int i = 0; i < 3; ++i) {
        BancoDeTeste ensaio;
        antigo(ensaio);
        migrando = std::max(migrando, DuracaoDaObra(obra, ensaio.Arquivo()));
    }
    BancoDeTeste migrado;
    migrado.Abrir();
    const qint64 modelo[] = {BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"),
                             BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES"),
                             BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_SERVICOS")};
    // The example appointments of the delivered file link to their register entries.
    const QString ligados = QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE IS NOT NULL");
    const qint64 ligadosNoModelo = BancoDeTeste::Contar(ligados);
    QVERIFY(ligadosNoModelo > 0);

    constexpr int Mortes = 50;
    TMortes mortes;
    int noMeio = 0, abertos = 0;
    for (int i = 0; i < Mortes; ++i) {
        BancoDeTeste banco;
        antigo(banco);
        const TGuardaDaFalha guarda(banco);
        Matar(obra, banco.Arquivo(), migrando * (2 * i + 1) / (2 * Mortes), mortes);
        // The migrated copy exists only while the migration runs.
        noMeio += QDir(QFileInfo(banco.Arquivo()).path()).entryList(QDir::Files | QDir::Hidden).size() > 1;
        try {
            AbrirDepoisDaMorte(banco, mortes);
        } catch (const std::exception &erro) {
            QFAIL(qPrintable(QStringLiteral("morte %1: %2").arg(i).arg(QString::fromUtf8(erro.what()))));
        }
        QCOMPARE(BancoDeTeste::Contar("SELECT MAX(VERSAO) FROM SIST_VERSAO_BANCO"), VersaoDoEsquema);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"), modelo[0]);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES"), modelo[1]);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_SERVICOS"), modelo[2]);
        QCOMPARE(BancoDeTeste::Contar(ligados), ligadosNoModelo);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_PROFISSIONAL WHERE ID = 1"), 1);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_PROFISSIONAL"), 1);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE ID_PROFISSIONAL <> 1"), 0);
        QCOMPARE(QDir(QFileInfo(banco.Arquivo()).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Agenda.fdb")});
        ++abertos;
    }
    qInfo("migração: %d mortes no meio da migração, %d bancos abertos na versão atual", noMeio, abertos);
    QVERIFY2(Relatar("migração", Mortes, mortes, migrando), "poucas mortes caíram durante a migração");
}

void TesteQuedas::morteDuranteAGravacao()
{
    constexpr int Linhas = 20000;
    BancoDeTeste banco;
    banco.Abrir();
    banco.ExecutarIsql(QStringLiteral("SET TERM ^;\n"
                                      "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N INTEGER; BEGIN\n"
                                      "  N = %1 - (SELECT COUNT(*) FROM MOD_ATENDIMENTOS);\n"
                                      "  WHILE (I < N) DO BEGIN\n"
                                      "    INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('Cliente "
                                      "de carga', DATE '2025-03-10', 480, 525);\n"
                                      "    I = I + 1;\n"
                                      "  END\n"
                                      "  UPDATE MOD_ATENDIMENTOS SET RELATO = 'geração 0';\n"
                                      "END^\n"
                                      "SET TERM ;^")
                           .arg(Linhas));

    // How long one whole save takes here, from its first write.
    const TObra obra{QStringLiteral("gravar"), "aberto", "gravado"};
    const qint64 gravacao = DuracaoDaObra(obra, banco.Arquivo());

    constexpr int Mortes = 20;
    TMortes mortes;
    int abertos = 0;
    const TGuardaDaFalha guarda(banco);
    for (int i = 0; i < Mortes; ++i) {
        Matar(obra, banco.Arquivo(), gravacao * (2 * i + 1) / (2 * Mortes), mortes);
        qint64 linhas = 0, geracoes = 0;
        try {
            AbrirDepoisDaMorte(banco, mortes);
            linhas = BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS");
            geracoes = BancoDeTeste::Contar("SELECT COUNT(DISTINCT RELATO) FROM MOD_ATENDIMENTOS");
        } catch (const std::exception &erro) {
            QFAIL(qPrintable(QStringLiteral("morte %1: %2").arg(i).arg(QString::fromUtf8(erro.what()))));
        }
        QCOMPARE(linhas, Linhas);
        QCOMPARE(geracoes, 1);
        ++abertos;
    }
    qInfo("gravação de %d linhas: %d bancos abertos com uma só geração", Linhas, abertos);
    QVERIFY2(Relatar("gravação", Mortes, mortes, gravacao), "poucas mortes caíram durante a gravação");
}

// A series is stored whole or not at all: after a kill at any moment of its
// one transaction, every series has all its occurrences and links, and no
// occurrence is left without its series.
void TesteQuedas::morteDuranteASerie()
{
    BancoDeTeste banco;
    banco.Abrir();
    const TObra obra{QStringLiteral("serie"), "aberto", "gravado"};
    const qint64 gravacao = DuracaoDaObra(obra, banco.Arquivo());
    banco.ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTO_SERIE; DELETE FROM CAD_SERIE; "
                                      "DELETE FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Série de carga';"));

    constexpr int Mortes = 24;
    TMortes mortes;
    const TGuardaDaFalha guarda(banco);
    for (int i = 0; i < Mortes; ++i) {
        Matar(obra, banco.Arquivo(), gravacao * (2 * i + 1) / (2 * Mortes), mortes);
        qint64 series = 0, completas = 0, linhas = 0, vinculadas = 0;
        try {
            AbrirDepoisDaMorte(banco, mortes);
            series = BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_SERIE");
            completas = BancoDeTeste::Contar(
                QStringLiteral("SELECT COUNT(*) FROM CAD_SERIE S WHERE S.TOTAL = %1 AND (SELECT COUNT(*) FROM "
                               "MOD_ATENDIMENTO_SERIE L "
                               "JOIN MOD_ATENDIMENTOS A ON A.ID = L.ID_ATENDIMENTO WHERE L.ID_SERIE = S.ID) = %1")
                    .arg(MaximoOcorrencias));
            linhas = BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Série de carga'");
            vinculadas = BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTO_SERIE");
        } catch (const std::exception &erro) {
            QFAIL(qPrintable(QStringLiteral("morte %1: %2").arg(i).arg(QString::fromUtf8(erro.what()))));
        }
        QCOMPARE(completas, series);
        QCOMPARE(linhas, series * MaximoOcorrencias);
        QCOMPARE(vinculadas, linhas);
    }
    QVERIFY2(Relatar(qPrintable(QStringLiteral("séries de %1 atendimentos").arg(MaximoOcorrencias)), Mortes, mortes,
                     gravacao),
             "poucas mortes caíram durante a gravação da série");
}

// An anonymisation is one transaction: after a kill at any moment of it, the
// client, every one of its appointments, its waiting entry and the record are
// all as before, or all anonymised with the record's one line.
namespace {

// The engine's full validation of `arquivo`; `corrigir` lets it give back
// the pages no one uses. Its findings, empty when it has none.
QString Validar(const QString &arquivo, bool corrigir)
{
    QStringList argumentos{QStringLiteral("-v"), QStringLiteral("-full")};
    if (!corrigir)
        argumentos << QStringLiteral("-no_update");
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), argumentos << QStringLiteral("-user") << QStringLiteral("SYSDBA") << arquivo);
    if (!gfix.waitForFinished(120000))
        return QStringLiteral("gfix não terminou");
    return QString::fromLocal8Bit(gfix.readAll()).trimmed();
}

// Whether the validation found no error: warnings alone (record versions
// of the dead transaction, which garbage collection takes later) may stay.
bool SemErros(const QString &validacao)
{
    for (const QString &linha : validacao.split(u'\n', Qt::SkipEmptyParts))
        if (!linha.contains(u"Summary of validation errors") && !linha.contains(u" warnings\t"))
            return false;
    return true;
}

} // namespace

void TesteQuedas::morteDuranteAAnonimizacao()
{
    constexpr int Linhas = 5000;
    BancoDeTeste banco;
    banco.Abrir();
    banco.ExecutarIsql(
        QStringLiteral(
            "INSERT INTO CAD_CLIENTES (NOME, TELEFONE, ENDERECO) VALUES ('Cliente da queda', '(11) 4000-0000', 'Rua A, "
            "1');\n"
            "INSERT INTO MOD_LISTA_ESPERA (ID_CLIENTE, ID_SERVICO, DURACAO, DIAS_SEMANA, OBSERVACAO) "
            "SELECT ID, 1, 45, 254, 'observação da queda' FROM CAD_CLIENTES WHERE NOME = 'Cliente da queda';\n"
            "SET TERM ^;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
            "  WHILE (I < %1) DO BEGIN\n"
            "    INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, ENDERECO, DIA, INICIO, FIM, ESTADO, RELATO) VALUES "
            "('Cliente da queda', '(11) 4000-0000', 'Rua A, 1', DATE '2024-01-01' + :I / 12, 480, 525, 1, "
            "'relato da queda');\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ;^")
            .arg(Linhas));
    banco.GuardarModelo();
    const QString anonimo =
        QStringLiteral("Cliente anonimizado %1")
            .arg(BancoDeTeste::Contar("SELECT ID FROM CAD_CLIENTES WHERE NOME = 'Cliente da queda'"));

    const TObra obra{QStringLiteral("anonimizar"), "aberto", "gravado"};
    const qint64 duracao = DuracaoDaObra(obra, banco.Arquivo());

    constexpr int Mortes = 20;
    TMortes mortes;
    int antes = 0, depois = 0, avisos = 0;
    const TGuardaDaFalha guarda(banco);
    for (int i = 0; i < Mortes; ++i) {
        banco.RestaurarModelo();
        // Over the whole work and past its end, so that some kills come
        // after the commit.
        Matar(obra, banco.Arquivo(), duracao * 3 * (2 * i + 1) / (4 * Mortes), mortes);
        // A kill can leave pages the dead process took and never linked, and
        // the record versions on them (the validation's findings: "Data page
        // … is not in PP", a pointer page that misses one, orphan pages):
        // space lost, no row touched. The next open leaves them as they
        // are; a full validation that may write gives them back, and finds
        // no error after that (at most warnings for the dead transaction's
        // record versions, until garbage collection takes them).
        qint64 estado[5] = {};
        try {
            AbrirDepoisDaMorte(banco, mortes);
            estado[0] = BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Cliente da queda'");
            estado[1] = BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Cliente da queda' "
                                             "AND TELEFONE = '(11) 4000-0000' AND RELATO = 'relato da queda'");
            estado[2] =
                BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_LISTA_ESPERA WHERE OBSERVACAO = 'observação da queda'");
            estado[3] =
                BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = '%1' "
                                                    "AND TELEFONE = '' AND RELATO = ''")
                                         .arg(anonimo));
            estado[4] = BancoDeTeste::Contar("SELECT COUNT(*) FROM SIST_REGISTRO_TRATAMENTO WHERE OPERACAO = 2");
        } catch (const std::exception &erro) {
            QFAIL(qPrintable(QStringLiteral("morte %1: %2").arg(i).arg(QString::fromUtf8(erro.what()))));
        }
        avisos += !Validar(banco.Arquivo(), false).isEmpty();
        Validar(banco.Arquivo(), true);
        const QString validacao = Validar(banco.Arquivo(), false);
        QVERIFY2(SemErros(validacao), qPrintable(QStringLiteral("morte %1: %2").arg(i).arg(validacao)));
        const std::vector<qint64> lido(std::begin(estado), std::end(estado));
        if (lido == std::vector<qint64>{1, Linhas, 1, 0, 0})
            ++antes;
        else if (lido == std::vector<qint64>{0, 0, 0, Linhas, 1})
            ++depois;
        else
            QFAIL(qPrintable(QStringLiteral("morte %1: anonimização pela metade: %2, %3, %4, %5, %6")
                                 .arg(i)
                                 .arg(estado[0])
                                 .arg(estado[1])
                                 .arg(estado[2])
                                 .arg(estado[3])
                                 .arg(estado[4])));
    }
    qInfo("anonimização de %d atendimentos: %d bancos como antes, %d anonimizados; %d com páginas soltas depois da "
          "abertura seguinte, nenhum erro depois do gfix",
          Linhas, antes, depois, avisos);
    QVERIFY2(Relatar("anonimização", Mortes, mortes, duracao * 3 / 2), "poucas mortes caíram durante a anonimização");
}

QTEST_GUILESS_MAIN(TesteQuedas)
#include "tst_Quedas.moc"
