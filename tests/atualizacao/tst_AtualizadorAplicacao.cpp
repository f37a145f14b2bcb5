#include "atualizacao/AtualizadorAplicacao.h"
#include "tests/apoio/CanalDeTeste.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <archive.h>
#include <archive_entry.h>

Q_DECLARE_METATYPE(TEvUpdateError)

namespace {

// 14 bytes repeated 2000 times make 28000 bytes, the size that the control file must announce.
const QByteArray ProgramaNovo = QByteArray("programa novo ").repeated(2000);
const QByteArray ProgramaInstalado = "programa instalado";

// One archive entry of a hand-made package.
struct TEntrada {
    TEntrada(QByteArray nome, QByteArray conteudo, unsigned tipo = AE_IFREG, QByteArray alvo = {})
        : Nome(std::move(nome)), Conteudo(std::move(conteudo)), Tipo(tipo), Alvo(std::move(alvo))
    {
    }

    QByteArray Nome;
    QByteArray Conteudo;
    unsigned Tipo;
    QByteArray Alvo; // of a link
};

// A short write counts as a failure too. qFatal ends the whole run, since a case built on a
// missing or cut file would prove nothing.
void EscreverArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
        qFatal("não gravou %s", qPrintable(caminho));
}

// A missing or unreadable file reads as empty, so comparing with known contents also proves that
// the file exists.
QByteArray Ler(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Writes a gzip-compressed tar with the entries exactly as given, including parent paths, absolute
// names and links. libarchive needs the filter and format set before the file is opened, and each
// header written before its data.
void EscreverPacoteManual(const QString &pacote, const QList<TEntrada> &entradas)
{
    archive *a = archive_write_new();
    archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
    archive_write_open_filename(a, QFile::encodeName(pacote).constData());
    for (const TEntrada &e : entradas) {
        archive_entry *entrada = archive_entry_new();
        archive_entry_set_pathname(entrada, e.Nome.constData());
        archive_entry_set_filetype(entrada, e.Tipo);
        archive_entry_set_perm(entrada, 0755);
        if (!e.Alvo.isEmpty())
            archive_entry_set_symlink(entrada, e.Alvo.constData());
        // The tar header carries the size, so it must be set before the header is written and must
        // match the data that follows. A link has no data and declares 0.
        archive_entry_set_size(entrada, e.Tipo == AE_IFREG ? e.Conteudo.size() : 0);
        archive_write_header(a, entrada);
        if (e.Tipo == AE_IFREG)
            archive_write_data(a, e.Conteudo.constData(), size_t(e.Conteudo.size()));
        archive_entry_free(entrada);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// Rewrites a value of the published control file.
void TrocarNoControle(const QString &controle, const QByteArray &chave, const QByteArray &valor)
{
    // The key has to begin the line, so changing Size leaves PkgSize alone. Splitting and joining
    // on the same character keeps the other lines and the final line break as they were.
    QList<QByteArray> linhas = Ler(controle).split('\n');
    for (QByteArray &linha : linhas)
        if (linha.startsWith(chave + '='))
            linha = chave + '=' + valor;
    EscreverArquivo(controle, linhas.join('\n'));
}

} // namespace

class tst_AtualizadorAplicacao : public QObject {
    Q_OBJECT

    // A program folder with the installed program and the file mover.
    QTemporaryDir FPasta;

    QString Programa() const { return FPasta.filePath(QStringLiteral("Quadrivo")); }
    QString Tmp() const { return FPasta.filePath(QStringLiteral("tmp")); }

    // A component with a network limit of 1.5 seconds, so that a silent channel fails quickly.
    // With baixar false it announces a new version but does not fetch it.
    std::unique_ptr<TEvAppUpdate> Atualizador(const TCanalDeTeste &canal, const QString &versao, bool baixar = true)
    {
        auto atualizador = std::make_unique<TEvAppUpdate>(FPasta.path(), canal.Chaves().Publica);
        atualizador->Params = {QStringLiteral("Quadrivo"), versao, canal.Endereco(), QStringLiteral("quadrivo.inf")};
        atualizador->LimiteRedeMs = 1500;
        atualizador->WaitInterval = 1;
        // The answer goes back through the last argument, a reference that the component reads
        // after the signal. Using the component as context ends the connection along with it.
        QObject::connect(
            atualizador.get(), &TEvAppUpdate::OnNewVersion, atualizador.get(),
            [baixar](TEvUpdateFlags, const QString &, const QString &, qint64, quint32, bool &c) { c = baixar; });
        return atualizador;
    }

    // The program is needed only while the package is made, so its copy is removed and does not
    // stay among the channel's files.
    void Publicar(TCanalDeTeste &canal)
    {
        const QString novo = QDir(canal.Pasta()).filePath(QStringLiteral("novo"));
        EscreverArquivo(novo, ProgramaNovo);
        canal.Publicar(novo, QStringLiteral("2.0.0.10"));
        QFile::remove(novo);
    }

private slots:
    // FPasta is shared by the tests of the class and init runs before each data row too, so what
    // an earlier case left in tmp/ or did to the program cannot affect the next.
    void init()
    {
        QDir(Tmp()).removeRecursively();
        EscreverArquivo(Programa(), ProgramaInstalado);
        // QFile::copy does not overwrite, so an existing mover has to go first.
        QFile::remove(FPasta.filePath(TEvAppUpdate::NomeMover()));
        QVERIFY(QFile::copy(QStringLiteral(QUADRIVO_MOVER), FPasta.filePath(TEvAppUpdate::NomeMover())));
    }

    void EmDiaENovaVersao()
    {
        TCanalDeTeste canal;
        Publicar(canal);
        auto atualizador = Atualizador(canal, QStringLiteral("2.0.0.10"), false);
        QSignalSpy emDia(atualizador.get(), &TEvAppUpdate::OnAppIsUpdated);
        atualizador->Execute();
        QVERIFY(emDia.wait());

        atualizador->Params[1] = QStringLiteral("2.0.0.9");
        TEvUpdateFlags flags;
        QStringList textos;
        qint64 tamanho = 0;
        // This handler runs after the one connected in Atualizador and does not touch the answer,
        // which stays false. That is why tmp/ must be empty at the end.
        connect(atualizador.get(), &TEvAppUpdate::OnNewVersion, this,
                [&](TEvUpdateFlags f, const QString &informacoes, const QString &versao, qint64 t, quint32, bool &) {
                    flags = f;
                    textos = {informacoes, versao};
                    tamanho = t;
                });
        atualizador->Execute();
        QTRY_COMPARE(textos, (QStringList{"Novidades", "2.0.0.10"}));
        QCOMPARE(flags, TEvUpdateFlags(ufVersion | ufSize));
        QCOMPARE(tamanho, ProgramaNovo.size());
        QVERIFY(QDir(Tmp()).isEmpty());
    }

    // A verified program waits in tmp/, executable, for the mover.
    void BaixaVerificaEEntregaAoMover()
    {
        TCanalDeTeste canal;
        Publicar(canal);
        auto atualizador = Atualizador(canal, QStringLiteral("1.0.0.1"));
        QSignalSpy encerrar(atualizador.get(), &TEvAppUpdate::OnRequestLogout);
        QSignalSpy erro(atualizador.get(), &TEvAppUpdate::OnError);
        atualizador->Execute();
        QVERIFY(encerrar.wait());
        QVERIFY(erro.isEmpty());
        const QString pendente = QDir(Tmp()).filePath(QStringLiteral("Quadrivo"));
        QCOMPARE(Ler(pendente), ProgramaNovo);
        QVERIFY(QFileInfo(pendente).isExecutable());
        // No control file, package or signature may remain beside the program.
        QCOMPARE(QDir(Tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Quadrivo"});
        QFile::remove(pendente); // the mover waiting for this test finds nothing to move
    }

    // A check the program abandons (it quits, and the component goes with
    // its window) leaves no partial control file in tmp/.
    void AbandonadaNaoDeixaArquivo()
    {
        TCanalDeTeste canal(TCanalDeTeste::mdCalar);
        auto atualizador = Atualizador(canal, QStringLiteral("1.0.0.1"));
        const QString parcial = QDir(Tmp()).filePath(QStringLiteral("quadrivo.inf"));
        atualizador->Execute();
        // The partial file exists as soon as Execute returns, before the event loop runs. Without
        // this check the last one could pass with nothing ever created.
        QVERIFY(QFile::exists(parcial));
        // 50 ms let the request start but stay far below the 1500 ms limit, so the check is still
        // running when the component is destroyed.
        QTest::qWait(50);
        atualizador.reset();
        QVERIFY(!QFile::exists(parcial));
    }

    // The row name is also the selector in Adulteracoes. A name without a branch there falls into
    // the last else and is tested as a file that is not an archive.
    void Adulteracoes_data()
    {
        QTest::addColumn<QString>("caso");
        for (const char *caso :
             {"byte trocado", "outra chave", "Size errado", "maior que PkgSize", "../Quadrivo", "caminho absoluto",
              "link simbólico", "terceira entrada", "sem assinatura", "não é um arquivo compactado"})
            QTest::newRow(caso) << QString::fromUtf8(caso);
    }
    // Each case starts from a good release and spoils one thing, so the refusal can be traced to
    // it. All must end in the same error, with no request to quit.
    void Adulteracoes()
    {
        QFETCH(QString, caso);
        TCanalDeTeste canal;
        Publicar(canal);
        const QString pacote = canal.Arquivo(QStringLiteral("Quadrivo.pfu"));
        const QString controle = canal.Arquivo(QStringLiteral("quadrivo.inf"));
        // The genuine signature is taken out of the published package. Repacked with the unchanged
        // program it still fits, so a refusal must come from what the case altered.
        const QByteArray assinatura = [&] {
            QTemporaryDir d;
            DesempacotarPacote(pacote, d.path(), QStringLiteral("Quadrivo"), 1 << 20);
            return Ler(d.filePath(QStringLiteral("Quadrivo.sig")));
        }();
        QByteArray trocado = ProgramaNovo;
        // The letter at position 100 is an o (100 = 7 * 14 + 2), so this really changes it. The
        // length stays 28000, which leaves the signature as the only thing that can give the
        // change away.
        trocado[100] = 'X';
        // PkgSize follows the rebuilt package, otherwise the case would be refused for its size
        // before the tampered entries mattered.
        const auto refazer = [&](const QList<TEntrada> &entradas) {
            EscreverPacoteManual(pacote, entradas);
            TrocarNoControle(controle, "PkgSize", QByteArray::number(QFileInfo(pacote).size()));
        };

        if (caso == u"byte trocado") {
            refazer({{"Quadrivo", trocado}, {"Quadrivo.sig", assinatura}});
        } else if (caso == u"outra chave") {
            // The same program is published again under a newly made secret key, while the
            // component is still given the channel's own public key.
            const QString novo = QDir(canal.Pasta()).filePath(QStringLiteral("novo"));
            EscreverArquivo(novo, ProgramaNovo);
            canal.Publicar(novo, QStringLiteral("2.0.0.10"), GerarChaves().Secreta);
        } else if (caso == u"Size errado") {
            // Announces 27999 bytes for a program of 28000.
            TrocarNoControle(controle, "Size", QByteArray::number(ProgramaNovo.size() - 1));
        } else if (caso == u"maior que PkgSize") {
            // The package served is one byte longer than announced.
            TrocarNoControle(controle, "PkgSize", QByteArray::number(QFileInfo(pacote).size() - 1));
        } else if (caso == u"../Quadrivo") {
            refazer({{"../Quadrivo", ProgramaNovo}, {"Quadrivo.sig", assinatura}});
        } else if (caso == u"caminho absoluto") {
            // The entry names the installed program itself, so unpacking it as written would
            // overwrite that file. The comparison of Programa() at the end would show it.
            refazer({{QFile::encodeName(FPasta.filePath(QStringLiteral("Quadrivo"))), ProgramaNovo},
                     {"Quadrivo.sig", assinatura}});
        } else if (caso == u"link simbólico") {
            refazer({{"Quadrivo", {}, AE_IFLNK, "/bin/sh"}, {"Quadrivo.sig", assinatura}});
        } else if (caso == u"terceira entrada") {
            // Program and signature are both good here; the extra entry alone must be enough for a
            // refusal.
            refazer({{"Quadrivo", ProgramaNovo}, {"Quadrivo.sig", assinatura}, {"leia-me", "x"}});
        } else if (caso == u"sem assinatura") {
            refazer({{"Quadrivo", ProgramaNovo}});
        } else {
            // Plain program bytes with a matching PkgSize get past the size check and must fail as
            // an archive.
            EscreverArquivo(pacote, ProgramaNovo);
            TrocarNoControle(controle, "PkgSize", QByteArray::number(ProgramaNovo.size()));
        }

        auto atualizador = Atualizador(canal, QStringLiteral("1.0.0.1"));
        QSignalSpy erro(atualizador.get(), &TEvAppUpdate::OnError);
        QSignalSpy encerrar(atualizador.get(), &TEvAppUpdate::OnRequestLogout);
        atualizador->Execute();
        QVERIFY(erro.wait());
        QCOMPARE(erro[0][0].value<TEvUpdateError>(), ueApplicationFile);
        QVERIFY(encerrar.isEmpty());
        QVERIFY(QDir(Tmp()).isEmpty());
        QCOMPARE(Ler(Programa()), ProgramaInstalado);
        // A signature next to the program would mean that the package was unpacked outside tmp/.
        QVERIFY(!QFile::exists(FPasta.filePath(QStringLiteral("Quadrivo.sig"))));
    }

    // Every failure of the channel ends in one error, a silent one within the time limit.
    void FalhasDoCanal_data()
    {
        // An empty channel stands for a server that never answers, a leading slash for a path
        // added to the server's address, and anything else replaces the address.
        QTest::addColumn<QString>("canal");
        QTest::addColumn<TEvUpdateError>("erro");
        QTest::newRow("conexão recusada")
            << QStringLiteral("http://127.0.0.1:%1/canal").arg(TCanalDeTeste::PortaFechada()) << ueControlFile;
        QTest::newRow("canal calado") << QString() << ueControlFile;
        QTest::newRow("arquivo de controle ausente") << QStringLiteral("/outro/") << ueControlFile;
        QTest::newRow("endereço que não é web") << QStringLiteral("file:///etc") << ueInvalidURL;
    }
    void FalhasDoCanal()
    {
        QFETCH(QString, canal);
        QFETCH(TEvUpdateError, erro);
        TCanalDeTeste servidor(canal.isEmpty() ? TCanalDeTeste::mdCalar : TCanalDeTeste::mdResponder);
        Publicar(servidor);
        auto atualizador = Atualizador(servidor, QStringLiteral("1.0.0.1"));
        if (!canal.isEmpty())
            atualizador->Params[2] = canal.startsWith(u'/') ? servidor.Endereco() + canal : canal;
        QSignalSpy falha(atualizador.get(), &TEvAppUpdate::OnError);
        QElapsedTimer tempo;
        tempo.start();
        atualizador->Execute();
        // The spy counts only signals emitted during the wait, so even an address refused at once
        // must be reported after Execute has returned.
        QVERIFY(falha.wait(10000));
        // Tighter than the wait above: with a network limit of 1.5 seconds, a silent channel has
        // to give up well before 5.
        QVERIFY(tempo.elapsed() < 5000);
        QCOMPARE(falha[0][0].value<TEvUpdateError>(), erro);
        QVERIFY(!QFile::exists(QDir(Tmp()).filePath(QStringLiteral("quadrivo.inf"))));
        // The component is free again.
        atualizador->Execute();
        QVERIFY(falha.wait(10000));
    }
};

QTEST_GUILESS_MAIN(tst_AtualizadorAplicacao)
#include "tst_AtualizadorAplicacao.moc"
