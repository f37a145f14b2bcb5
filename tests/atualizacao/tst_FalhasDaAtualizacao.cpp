// The disk fails while an update is fetched into tmp/ or put in place. A
// child asks for a real signed release from a channel served here, under
// libfiu's POSIX preload (fiu-run) with one failure point armed from some
// call on; the real file mover runs under fiu-run too. The user must read
// one sentence naming the cause; tmp/ must keep no partial or unverified
// file; the installed program must be the old one or the new one, whole;
// and a move that failed must leave its cause for the next start.
#include "atualizacao/AtualizadorAplicacao.h"
#include "atualizacao/FalhaInstalacao.h"
#include "tests/apoio/CanalDeTeste.h"
#include "tests/apoio/RelatoDoFilho.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>
#include <cerrno>

namespace {

const QByteArray ProgramaInstalado = "programa instalado";

// A program that the package does not shrink much, so that it comes in
// many blocks and is unpacked in several writes.
QByteArray ProgramaNovo()
{
    QByteArray dados(300 * 1024, Qt::Uninitialized);
    QRandomGenerator gerador(22);
    gerador.fillRange(reinterpret_cast<quint32 *>(dados.data()), dados.size() / 4);
    return dados;
}

QByteArray Ler(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void Escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
        qFatal("não gravou %s", qPrintable(caminho));
}

struct TResultado {
    bool normal = false; // ended on its own, with exit code 0
    int codigo = -1;
    qint64 chamadas = 0; // calls of the armed point the child counted
    QString erro;        // the sentence reported; empty when it succeeded
    QString saida;
    qint64 ms = 0;
};

// Runs `programa` under fiu-run while this process's event loop goes on
// serving the channel. `comandos`: libfiu commands run before it starts.
TResultado SobFiu(const QStringList &comandos, const QString &programa, const QStringList &argumentos)
{
    QStringList fiu{QStringLiteral("-x"), QStringLiteral("-f"), QString()};
    for (const QString &comando : comandos)
        fiu << QStringLiteral("-c") << comando;
    QProcess filho;
    filho.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1")); // wake-ups that bypass write()
    filho.setProcessEnvironment(ambiente);
    QEventLoop espera;
    QObject::connect(&filho, &QProcess::finished, &espera, &QEventLoop::quit);
    QTimer::singleShot(60000, &espera, &QEventLoop::quit);
    QElapsedTimer tempo;
    tempo.start();
    filho.start(QStringLiteral("fiu-run"), fiu + QStringList{programa} + argumentos);
    espera.exec();
    TResultado r;
    r.ms = tempo.elapsed();
    if (filho.state() != QProcess::NotRunning) {
        filho.kill();
        filho.waitForFinished();
    }
    r.saida = QString::fromUtf8(filho.readAll());
    r.codigo = filho.exitStatus() == QProcess::NormalExit ? filho.exitCode() : -1;
    const TRelatoDoFilho relato = LerRelatoDoFilho(r.saida);
    r.chamadas = relato.Chamadas;
    r.erro = relato.Erro;
    r.normal = r.codigo == 0 && relato.Concluido;
    return r;
}

QStringList Conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TesteFalhasDaAtualizacao : public QObject {
    Q_OBJECT

    TCanalDeTeste FCanal;
    const QByteArray FNovo = ProgramaNovo();
    QHash<QString, qint64> FChamadas; // calls of a point in an undisturbed download, by phase and point

    // A program folder with the installed program. The file mover is a
    // stand-in that moves nothing: here the download is under test.
    std::unique_ptr<QTemporaryDir> PastaPrograma()
    {
        auto pasta = std::make_unique<QTemporaryDir>();
        Escrever(pasta->filePath(QStringLiteral("Quadrivo")), ProgramaInstalado);
        if (!QFile::copy(QStringLiteral("/bin/true"), pasta->filePath(TEvAppUpdate::NomeMover())))
            qFatal("o substituto do mover não foi copiado");
        return pasta;
    }

    TResultado Baixar(const QString &pasta, const QString &fase, const QString &ponto, int erro, qint64 chamada,
                      int vezes)
    {
        return SobFiu({}, QStringLiteral(QUADRIVO_FILHO_ATUALIZACAO),
                      {pasta, FCanal.Endereco(), FCanal.Chaves().Publica, fase, ponto, QString::number(erro),
                       QString::number(chamada), QString::number(vezes)});
    }

private slots:
    void initTestCase()
    {
        const QString novo = QDir(FCanal.Pasta()).filePath(QStringLiteral("novo"));
        Escrever(novo, FNovo);
        FCanal.Publicar(novo, QStringLiteral("2.0.0.10"));
        QFile::remove(novo);
    }

    void download_data();
    void download();
    void mover_data();
    void mover();
};

void TesteFalhasDaAtualizacao::download_data()
{
    QTest::addColumn<QString>("fase");  // where the calls are counted from: see the child
    QTest::addColumn<QString>("ponto");
    QTest::addColumn<int>("erro");
    QTest::addColumn<int>("momento");   // where in the phase's calls of the point the failures begin, in percent
    QTest::addColumn<int>("vezes");     // calls that fail; 0: every one from there on
    QTest::addColumn<QString>("causa"); // how the sentence ends

    const QString write = QStringLiteral("posix/io/rw/write"), open = QStringLiteral("posix/io/oc/open"),
                  fsync = QStringLiteral("posix/io/sync/fsync"), rename = QStringLiteral("posix/io/dir/rename");
    const QString controle = QStringLiteral("controle"), pacote = QStringLiteral("pacote"),
                  desempacotar = QStringLiteral("desempacotar");
    const QString cheio = QStringLiteral("disco cheio"), es = QStringLiteral("erro de entrada e saída no disco"),
                  leitura = QStringLiteral("disco somente para leitura");

    // The control file: created, written, read back.
    QTest::newRow("controle: criar, somente leitura") << controle << open << EROFS << 0 << 0 << leitura;
    QTest::newRow("controle: gravar, disco cheio") << controle << write << ENOSPC << 0 << 0 << cheio;
    QTest::newRow("controle: reler, E/S") << controle << open << EIO << 15 << 1 << es; // the second open
    // The package, created and written as it arrives.
    QTest::newRow("pacote: criar, somente leitura") << pacote << open << EROFS << 0 << 0 << leitura;
    QTest::newRow("pacote: primeiro bloco, disco cheio") << pacote << write << ENOSPC << 0 << 0 << cheio;
    // Unpacking into tmp/pacote/ and checking the signature. The opens:
    // the package, the program, the signature, the signature and the
    // program read back, the program and the folder synced.
    QTest::newRow("desempacotar: abrir o pacote, E/S") << desempacotar << open << EIO << 0 << 1 << es;
    QTest::newRow("desempacotar: programa no meio, disco cheio") << desempacotar << write << ENOSPC << 50 << 0 << cheio;
    QTest::newRow("desempacotar: assinatura, E/S") << desempacotar << write << EIO << 100 << 0 << es;
    QTest::newRow("desempacotar: criar a assinatura, somente leitura")
        << desempacotar << open << EROFS << 40 << 0 << leitura;
    QTest::newRow("desempacotar: reler o programa, E/S") << desempacotar << open << EIO << 70 << 1 << es;
    // The verified program into tmp/<name>: synced, renamed, the folder synced.
    QTest::newRow("programa: sincronizar, E/S") << pacote << fsync << EIO << 0 << 0 << es;
    QTest::newRow("programa: renomear, somente leitura") << pacote << rename << EROFS << 0 << 0 << leitura;
    QTest::newRow("programa: renomear, disco cheio") << pacote << rename << ENOSPC << 0 << 0 << cheio;
    QTest::newRow("programa: abrir a pasta, E/S") << pacote << open << EIO << 100 << 1 << es;
    QTest::newRow("programa: sincronizar a pasta, E/S") << pacote << fsync << EIO << 100 << 0 << es;
}

void TesteFalhasDaAtualizacao::download()
{
    QFETCH(QString, fase);
    QFETCH(QString, ponto);
    QFETCH(int, erro);
    QFETCH(int, momento);
    QFETCH(int, vezes);
    QFETCH(QString, causa);

    // Where the failures begin: a share of the calls an undisturbed download
    // makes, counted once; that download must end with the whole, executable
    // new program waiting in tmp/ and nothing else there.
    const QString chave = fase + u' ' + ponto;
    if (!FChamadas.contains(chave)) {
        const auto ensaio = PastaPrograma();
        const TResultado livre = Baixar(ensaio->path(), fase, ponto, erro, 0, 0);
        QVERIFY2(livre.normal && livre.erro.isEmpty(), qPrintable(livre.saida));
        QVERIFY2(livre.chamadas > 0, qPrintable(chave));
        const QString tmp = ensaio->filePath(QStringLiteral("tmp"));
        QCOMPARE(Conteudo(tmp), QStringList{"Quadrivo"});
        QVERIFY(Ler(QDir(tmp).filePath(QStringLiteral("Quadrivo"))) == FNovo);
        QVERIFY(QFileInfo(QDir(tmp).filePath(QStringLiteral("Quadrivo"))).isExecutable());
        FChamadas[chave] = livre.chamadas;
    }
    const qint64 chamadas = FChamadas.value(chave);
    const qint64 chamada = 1 + (chamadas - 1) * momento / 100;

    const auto pasta = PastaPrograma();
    const TResultado r = Baixar(pasta->path(), fase, ponto, erro, chamada, vezes);
    qInfo("%s a partir da chamada %lld de %lld, %lld chamadas, %lld ms -> %s", qPrintable(ponto), chamada, chamadas,
          r.chamadas, r.ms, qPrintable(r.erro.isEmpty() ? QStringLiteral("ok") : r.erro));
    QVERIFY2(r.normal, qPrintable(r.saida));
    QVERIFY2(r.erro.endsWith(causa + u'.'), qPrintable(r.saida));
    QVERIFY2(!r.erro.contains(u'\n'), qPrintable(r.erro));
    QVERIFY2(r.ms < 15000, qPrintable(QString::number(r.ms)));
    QCOMPARE(Conteudo(pasta->filePath(QStringLiteral("tmp"))), QStringList());
    QVERIFY(Ler(pasta->filePath(QStringLiteral("Quadrivo"))) == ProgramaInstalado);
}

void TesteFalhasDaAtualizacao::mover_data()
{
    QTest::addColumn<QString>("ponto"); // empty: nothing fails
    QTest::addColumn<int>("erro");
    QTest::addColumn<bool>("movido");   // the new program replaced the old one

    QTest::newRow("sem falha") << QString() << 0 << true;
    QTest::newRow("renomear, somente leitura") << QStringLiteral("posix/io/dir/rename") << EROFS << false;
    QTest::newRow("renomear, E/S") << QStringLiteral("posix/io/dir/rename") << EIO << false;
    // The folder's sync comes after the rename: the new program is in place.
    QTest::newRow("sincronizar a pasta, E/S") << QStringLiteral("posix/io/sync/fsync") << EIO << true;
}

// The real file mover, once the program it waits for has ended.
void TesteFalhasDaAtualizacao::mover()
{
    QFETCH(QString, ponto);
    QFETCH(int, erro);
    QFETCH(bool, movido);

    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("Quadrivo"));
    const QString pendente = pasta.filePath(QStringLiteral("tmp/Quadrivo"));
    const QString nota = pendente + QLatin1StringView(SufixoFalhaInstalacao);
    Escrever(programa, ProgramaInstalado);
    QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("tmp")));
    Escrever(pendente, FNovo);

    QProcess encerrado;
    encerrado.start(QStringLiteral("true"));
    QVERIFY(encerrado.waitForStarted());
    const qint64 pid = encerrado.processId();
    QVERIFY(encerrado.waitForFinished());

    const QStringList comandos =
        ponto.isEmpty() ? QStringList() : QStringList{QStringLiteral("enable name=%1,failinfo=%2").arg(ponto).arg(erro)};
    const TResultado r = SobFiu(comandos, QStringLiteral(QUADRIVO_MOVER),
                                {QString::number(pid), QStringLiteral("1"), pasta.path(), QStringLiteral("Quadrivo")});
    qInfo("mover: código %d, %lld ms", r.codigo, r.ms);
    QCOMPARE(r.codigo, ponto.isEmpty() ? 0 : 1);
    QVERIFY(Ler(programa) == (movido ? FNovo : ProgramaInstalado));
    QCOMPARE(QFile::exists(pendente), !movido);
    if (movido)
        QVERIFY(QFileInfo(programa).isExecutable());
    // Only a move that did not happen leaves its cause, for the next start.
    QCOMPARE(Ler(nota), movido ? QByteArray() : QByteArray::number(erro) + '\n');
}

QTEST_GUILESS_MAIN(TesteFalhasDaAtualizacao)
#include "tst_FalhasDaAtualizacao.moc"
