// The process is killed (SIGKILL, as a power cut or a forced logout would end
// it) in the middle of storage work; every file left behind must still open
// with the program's own start-up and hold a whole state, never a half one.
#include "AgendaBanco.h"
#include "BancoDeTeste.h"
#include "DM_Base.h"
#include "EsquemaBanco.h"
#include "FbBiblioteca.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// The child of tests/filhos, started on `banco`.
class TFilho {
public:
    TFilho(const QString &tarefa, const QString &banco)
    {
        FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcesso.start(QStringLiteral(QUADRIVO_FILHO_BANCO), {tarefa, banco, BancoDeTeste::Biblioteca()});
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
            while (FProcesso.canReadLine())
                if (FProcesso.readLine().trimmed() == linha)
                    return true;
            if (!FProcesso.waitForReadyRead(60000))
                return false;
        }
    }

    // Sleeps `micros` and kills the child; true when the child was still at work.
    bool MatarApos(qint64 micros)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        const bool ativo = FProcesso.state() == QProcess::Running;
        FProcesso.kill();
        FProcesso.waitForFinished(30000);
        return ativo && FProcesso.exitStatus() == QProcess::CrashExit;
    }

    bool Terminar()
    {
        return FProcesso.waitForFinished(60000) && FProcesso.exitStatus() == QProcess::NormalExit
            && FProcesso.exitCode() == 0;
    }

    QByteArray Restante() { return FProcesso.readAll(); }

private:
    QProcess FProcesso;
};

qint64 Micros(const QElapsedTimer &relogio)
{
    return relogio.nsecsElapsed() / 1000;
}

// Microseconds from "pronto" to "aberto" of one undisturbed open of `banco`.
qint64 DuracaoDaAbertura(const QString &banco)
{
    TFilho filho(QStringLiteral("abrir"), banco);
    if (!filho.Aguardar("pronto"))
        qFatal("o processo filho não iniciou");
    QElapsedTimer relogio;
    relogio.start();
    if (!filho.Aguardar("aberto") || !filho.Terminar())
        qFatal("o processo filho não abriu o banco");
    return Micros(relogio);
}

} // namespace

class TesteQuedas : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void morteDuranteAMigracao();
    void morteDuranteAGravacao();
    void morteDuranteASerie();
    void morteDuranteAAnonimizacao();
};

void TesteQuedas::morteDuranteAMigracao()
{
    // The window: from an open that finds nothing to migrate to a full
    // migration, as this machine runs them now.
    BancoDeTeste migrado;
    migrado.Abrir();
    const qint64 semMigrar = DuracaoDaAbertura(migrado.Arquivo());
    qint64 migrando = 0;
    for (int i = 0; i < 3; ++i)
        migrando = std::max(migrando, DuracaoDaAbertura(BancoDeTeste().Arquivo()));
    const qint64 modelo[] = {BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"), BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES"),
                             BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_SERVICOS")};

    constexpr int Mortes = 50;
    int interrompidas = 0, noMeio = 0, abertos = 0;
    for (int i = 0; i < Mortes; ++i) {
        BancoDeTeste banco;
        {
            TFilho filho(QStringLiteral("abrir"), banco.Arquivo());
            QVERIFY(filho.Aguardar("pronto"));
            const qint64 momento = semMigrar / 2 + (migrando - semMigrar / 2) * (2 * i + 1) / (2 * Mortes);
            interrompidas += filho.MatarApos(momento) && !filho.Restante().contains("aberto");
        }
        // The migrated copy exists only while the migration runs.
        noMeio += QDir(QFileInfo(banco.Arquivo()).path()).entryList(QDir::Files | QDir::Hidden).size() > 1;
        try {
            banco.Abrir();
        } catch (const std::exception &erro) {
            QFAIL(qPrintable(QStringLiteral("morte %1: %2").arg(i).arg(QString::fromUtf8(erro.what()))));
        }
        QCOMPARE(BancoDeTeste::Contar("SELECT MAX(VERSAO) FROM SIST_VERSAO_BANCO"), 12);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"), modelo[0]);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES"), modelo[1]);
        QCOMPARE(BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_SERVICOS"), modelo[2]);
        QCOMPARE(QDir(QFileInfo(banco.Arquivo()).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Agenda.fdb")});
        ++abertos;
    }
    qInfo("migração: %d mortes, %d antes do fim da abertura, %d no meio da migração, %d bancos abertos na versão atual "
          "(abertura sem migrar %lld us, com migração %lld us)",
          Mortes, interrompidas, noMeio, abertos, semMigrar, migrando);
    QVERIFY2(interrompidas >= Mortes / 2, "a maior parte das mortes deve cair durante a abertura");
}

void TesteQuedas::morteDuranteAGravacao()
{
    constexpr int Linhas = 20000;
    BancoDeTeste banco;
    banco.Abrir();
    banco.ExecutarIsql(QStringLiteral(
        "SET TERM ^;\n"
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N INTEGER; BEGIN\n"
        "  N = %1 - (SELECT COUNT(*) FROM MOD_ATENDIMENTOS);\n"
        "  WHILE (I < N) DO BEGIN\n"
        "    INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('Cliente de carga', DATE '2025-03-10', 480, 525);\n"
        "    I = I + 1;\n"
        "  END\n"
        "  UPDATE MOD_ATENDIMENTOS SET RELATO = 'geração 0';\n"
        "END^\n"
        "SET TERM ;^").arg(Linhas));

    // How long one whole save takes here, from the child's own first one.
    qint64 gravacao = 0;
    {
        TFilho filho(QStringLiteral("gravar"), banco.Arquivo());
        QVERIFY(filho.Aguardar("aberto"));
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(filho.Aguardar("gravado"));
        gravacao = Micros(relogio);
    }

    constexpr int Mortes = 20;
    int interrompidas = 0, abertos = 0;
    for (int i = 0; i < Mortes; ++i) {
        {
            TFilho filho(QStringLiteral("gravar"), banco.Arquivo());
            QVERIFY(filho.Aguardar("aberto"));
            // Spread over the load of the list and the first save.
            interrompidas += filho.MatarApos(gravacao * (2 * i + 1) / (2 * Mortes))
                          && !filho.Restante().contains("gravado");
        }
        qint64 linhas = 0, geracoes = 0;
        try {
            banco.Abrir();
            linhas = BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS");
            geracoes = BancoDeTeste::Contar("SELECT COUNT(DISTINCT RELATO) FROM MOD_ATENDIMENTOS");
        } catch (const std::exception &erro) {
            QFAIL(qPrintable(QStringLiteral("morte %1: %2").arg(i).arg(QString::fromUtf8(erro.what()))));
        }
        QCOMPARE(linhas, Linhas);
        QCOMPARE(geracoes, 1);
        ++abertos;
    }
    qInfo("gravação de %d linhas: %d mortes, %d antes do fim da primeira gravação, %d bancos abertos com uma só geração "
          "(uma gravação: %lld us)", Linhas, Mortes, interrompidas, abertos, gravacao);
}

// A series is stored whole or not at all: after a kill at any moment of its
// one transaction, every series has all its occurrences and links, and no
// occurrence is left without its series.
void TesteQuedas::morteDuranteASerie()
{
    BancoDeTeste banco;
    banco.Abrir();
    qint64 gravacao = 0;
    {
        TFilho filho(QStringLiteral("serie"), banco.Arquivo());
        QVERIFY(filho.Aguardar("aberto"));
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(filho.Aguardar("gravado"));
        gravacao = Micros(relogio);
    }
    banco.ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTO_SERIE; DELETE FROM CAD_SERIE; "
                                      "DELETE FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Série de carga';"));

    constexpr int Mortes = 24;
    int interrompidas = 0;
    for (int i = 0; i < Mortes; ++i) {
        {
            TFilho filho(QStringLiteral("serie"), banco.Arquivo());
            QVERIFY(filho.Aguardar("aberto"));
            interrompidas += filho.MatarApos(gravacao * (2 * i + 1) / (2 * Mortes))
                          && !filho.Restante().contains("gravado");
        }
        qint64 series = 0, completas = 0, linhas = 0, vinculadas = 0;
        try {
            banco.Abrir();
            series = BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_SERIE");
            completas = BancoDeTeste::Contar(QStringLiteral(
                "SELECT COUNT(*) FROM CAD_SERIE S WHERE S.TOTAL = %1 AND (SELECT COUNT(*) FROM MOD_ATENDIMENTO_SERIE L "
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
    qInfo("séries de %d atendimentos: %d mortes, %d antes do fim da primeira série (uma série: %lld us)",
          MaximoOcorrencias, Mortes, interrompidas, gravacao);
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
    banco.ExecutarIsql(QStringLiteral(
        "INSERT INTO CAD_CLIENTES (NOME, TELEFONE, ENDERECO) VALUES ('Cliente da queda', '(11) 4000-0000', 'Rua A, 1');\n"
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
        "SET TERM ;^").arg(Linhas));
    banco.GuardarModelo();
    const QString anonimo = QStringLiteral("Cliente anonimizado %1")
                                .arg(BancoDeTeste::Contar("SELECT ID FROM CAD_CLIENTES WHERE NOME = 'Cliente da queda'"));

    qint64 duracao = 0;
    {
        TFilho filho(QStringLiteral("anonimizar"), banco.Arquivo());
        QVERIFY(filho.Aguardar("aberto"));
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(filho.Aguardar("gravado"));
        duracao = Micros(relogio);
    }

    constexpr int Mortes = 20;
    int interrompidas = 0, antes = 0, depois = 0, avisos = 0;
    for (int i = 0; i < Mortes; ++i) {
        banco.RestaurarModelo();
        {
            TFilho filho(QStringLiteral("anonimizar"), banco.Arquivo());
            QVERIFY(filho.Aguardar("aberto"));
            // Over the whole work and a little past its end, so that some
            // kills come after the commit.
            interrompidas += filho.MatarApos(duracao * 11 * (2 * i + 1) / (20 * Mortes))
                          && !filho.Restante().contains("gravado");
        }
        // A kill can leave pages the dead process took and never linked, and
        // the record versions on them (the validation's findings: "Data page
        // … is not in PP", a pointer page that misses one, orphan pages):
        // space lost, no row touched. The next open leaves them as they
        // are; a full validation that may write gives them back, and finds
        // no error after that (at most warnings for the dead transaction's
        // record versions, until garbage collection takes them).
        qint64 estado[5] = {};
        try {
            banco.Abrir();
            estado[0] = BancoDeTeste::Contar("SELECT COUNT(*) FROM CAD_CLIENTES WHERE NOME = 'Cliente da queda'");
            estado[1] = BancoDeTeste::Contar("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = 'Cliente da queda' "
                                             "AND TELEFONE = '(11) 4000-0000' AND RELATO = 'relato da queda'");
            estado[2] = BancoDeTeste::Contar(
                "SELECT COUNT(*) FROM MOD_LISTA_ESPERA WHERE OBSERVACAO = 'observação da queda'");
            estado[3] = BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = '%1' "
                                                            "AND TELEFONE = '' AND RELATO = ''").arg(anonimo));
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
                                 .arg(i).arg(estado[0]).arg(estado[1]).arg(estado[2]).arg(estado[3]).arg(estado[4])));
    }
    qInfo("anonimização de %d atendimentos: %d mortes, %d antes do fim, %d bancos como antes, %d anonimizados "
          "(uma anonimização: %lld us); %d com páginas soltas depois da abertura seguinte, nenhum erro depois do gfix",
          Linhas, Mortes, interrompidas, antes, depois, duracao, avisos);
    QVERIFY2(interrompidas >= Mortes / 2, "a maior parte das mortes deve cair durante a anonimização");
}

QTEST_GUILESS_MAIN(TesteQuedas)
#include "tst_Quedas.moc"
