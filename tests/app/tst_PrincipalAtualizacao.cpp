#include "app/Inicializacao.h"
#include "atualizacao/FalhaInstalacao.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/CanalDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate Segunda(2026, 12, 7);
const QString Aguarde = QStringLiteral("Aguarde a consulta ou o download da atualização terminar.");
const QString Falhou = QStringLiteral("Não foi possível concluir a atualização. Tente novamente mais tarde.");
const QString EmDia = QStringLiteral("A Agenda já está atualizada.");
const QString Pendente =
    QStringLiteral("Existe uma atualização pendente na pasta temporária. Entre em contato com o suporte.");

// A small file system of its own over `pasta` (tmpfs with `opcoes`), taken
// away when the returned guard goes; none when this machine forbids mounting.
std::optional<std::shared_ptr<void>> Montar(const QString &pasta, const QString &opcoes)
{
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    opcoes, QStringLiteral("tmpfs"), pasta}) != 0)
        return std::nullopt;
    return std::shared_ptr<void>(nullptr, [pasta](void *) { QProcess::execute(QStringLiteral("umount"), {pasta}); });
}

} // namespace

class tst_PrincipalAtualizacao : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;
    std::unique_ptr<QTemporaryDir> FPasta;

    QString Pendencia() const { return FPasta->filePath(QStringLiteral("tmp/Quadrivo")); }

    // The main window of a program 2.0.0.9 in its own folder, updated from `canal`.
    std::unique_ptr<TfPrincipal> Abrir(const QString &canal, const QString &chavePublica = QString())
    {
        auto janela = FJanela.Abrir({}, Segunda, ExpedienteDeTeste());
        QSettings ini(FPasta->filePath(QStringLiteral("Atualizacao.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Atualizacao/Canal"), canal);
        ini.sync();
        janela->PrepararAtualizador(
            {FPasta->path(),
             QStringLiteral("Quadrivo"),
             QStringLiteral("2.0.0.9"),
             {QStringLiteral("http://127.0.0.1:"), QStringLiteral("http://127.0.0.1:1/"), chavePublica, 1500}});
        return janela;
    }

    static QAction *Menu(const TfPrincipal &janela) { return Filho<QAction>(&janela, "mnuVerificarAtualizacoes"); }
    static QPushButton *Barra(const TfPrincipal &janela) { return Filho<QPushButton>(&janela, "btnAtualizacao"); }
    QStringList Mensagens() const
    {
        QStringList textos;
        for (const auto &m : FJanela.Apresentador.Mensagens)
            textos << m.texto;
        return textos;
    }
    static void Publicar(TCanalDeTeste &canal, const QString &versao)
    {
        const QString programa = QDir(canal.Pasta()).filePath(QStringLiteral("novo"));
        QFile arquivo(programa);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(QByteArray("programa ").repeated(500) + versao.toLatin1());
        arquivo.close();
        canal.Publicar(programa, versao);
    }

private slots:
    void init()
    {
        FJanela.Iniciar();
        FPasta = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(QUADRIVO_MOVER), FPasta->filePath(TEvAppUpdate::NomeMover())));
    }
    void cleanup()
    {
        FJanela.Encerrar();
        FPasta.reset();
    }
    void cleanupTestCase() { FJanela.Finalizar(); }

    // Without a network the automatic check says nothing; the menu item warns.
    void SemServidor()
    {
        const auto janela = Abrir(QStringLiteral("http://127.0.0.1:%1/").arg(TCanalDeTeste::PortaFechada()));
        // The automatic check failed: the caption changed on the hidden bar, nothing else.
        QTRY_COMPARE_WITH_TIMEOUT(Barra(*janela)->text(), QStringLiteral("Tentar atualização novamente"), 5000);
        QVERIFY(Menu(*janela)->isEnabled());
        QVERIFY(Mensagens().isEmpty());
        QVERIFY(!Filho<QWidget>(janela.get(), "pnlAtualizacao")->isVisible());

        Menu(*janela)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Mensagens(), QStringList{Falhou}, 5000);
    }

    void VersaoEmDia()
    {
        TCanalDeTeste canal;
        Publicar(canal, QStringLiteral("2.0.0.9"));
        const auto janela = Abrir(canal.Endereco(), canal.Chaves().Publica);
        Menu(*janela)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Mensagens(), QStringList{EmDia}, 5000);
        QVERIFY(!Filho<QWidget>(janela.get(), "pnlAtualizacao")->isVisible());
    }

    // The bar is the answer; a click asks, Não does nothing, Sim downloads and closes.
    void NovaVersaoBaixadaPelaBarra()
    {
        TCanalDeTeste canal;
        Publicar(canal, QStringLiteral("2.0.0.10"));
        const auto janela = Abrir(canal.Endereco(), canal.Chaves().Publica);
        Menu(*janela)->trigger();
        auto *pnl = Filho<QWidget>(janela.get(), "pnlAtualizacao");
        QTRY_VERIFY_WITH_TIMEOUT(pnl->isVisible(), 5000);
        QCOMPARE(Barra(*janela)->text(), QStringLiteral("Atualização 2.0.0.10 disponível. Clique para atualizar"));
        QTRY_VERIFY(Menu(*janela)->isEnabled());
        QVERIFY(Mensagens().isEmpty());

        FJanela.Apresentador.Respostas.enqueue(mrNao);
        QTest::mouseClick(Barra(*janela), Qt::LeftButton);
        QCOMPARE(Mensagens(), QStringList{"Baixar a nova versão e fechar a Agenda para atualizar?"});
        QVERIFY(Menu(*janela)->isEnabled());

        FJanela.Apresentador.Respostas.enqueue(mrSim);
        QTest::mouseClick(Barra(*janela), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Barra(*janela)->text(), QStringLiteral("Baixando atualização..."), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!janela->isVisible(), 5000);
        QCOMPARE(Mensagens().size(), 2); // both confirmations, no waiting message
        QVERIFY(QFileInfo(Pendencia()).isExecutable());
        QFile::remove(Pendencia()); // the mover waits for this test to end
    }

    // A channel that accepts and never answers keeps the window open only for the time limit.
    void CanalCaladoSeguraOFechamento()
    {
        TCanalDeTeste canal(TCanalDeTeste::mdCalar);
        const auto janela = Abrir(canal.Endereco(), canal.Chaves().Publica);
        Menu(*janela)->trigger();
        QVERIFY(!janela->close());
        QCOMPARE(Mensagens(), QStringList{Aguarde});
        QTRY_COMPARE_WITH_TIMEOUT(Mensagens(), (QStringList{Aguarde, Falhou}), 5000);
        QVERIFY(janela->close());
    }

    // While the check runs, another appearance is refused: it would close the window.
    void CanalCaladoRecusaOutraAparencia()
    {
        TCanalDeTeste canal(TCanalDeTeste::mdCalar);
        const auto janela = Abrir(canal.Endereco(), canal.Chaves().Publica);
        Menu(*janela)->trigger();
        QAction *outra = nullptr;
        for (QMenu *menu : janela->findChildren<QMenu *>())
            if (menu->title() == QStringLiteral("Layout (Aparência)"))
                for (QAction *item : menu->actions())
                    if (item->isEnabled() && !item->isChecked())
                        outra = item;
        QVERIFY(outra);
        outra->trigger();
        QCOMPARE(Mensagens(), QStringList{Aguarde});
        QVERIFY(janela->isVisible());
        QVERIFY(!ReinicioSolicitado());
        QCOMPARE(CarregarAparencia(), 2); // the delivered number, untouched
        QTRY_COMPARE_WITH_TIMEOUT(Mensagens(), (QStringList{Aguarde, Falhou}), 5000);
    }

    // The disk of the program folder fails: a check the user asked for names
    // the cause, the automatic one stays silent.
    void FalhaDeDisco_data()
    {
        QTest::addColumn<bool>("baixar");   // the user confirmed the download in the bar
        QTest::addColumn<QString>("opcoes"); // of the file system mounted over tmp/
        QTest::addColumn<QString>("causa");
        QTest::newRow("verificação, somente leitura") << false << "ro,size=64k" << "disco somente para leitura";
        QTest::newRow("download, disco cheio") << true << "size=16k" << "disco cheio";
    }
    void FalhaDeDisco()
    {
        QFETCH(bool, baixar);
        QFETCH(QString, opcoes);
        QFETCH(QString, causa);
        TCanalDeTeste canal;
        // A program the package cannot shrink below the small disk.
        const QString programa = QDir(canal.Pasta()).filePath(QStringLiteral("novo"));
        QFile arquivo(programa);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        QByteArray dados(64 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(dados.data()), dados.size() / 4);
        arquivo.write(dados);
        arquivo.close();
        canal.Publicar(programa, QStringLiteral("2.0.0.10"));
        const QString tmp = FPasta->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir(FPasta->path()).mkpath(QStringLiteral("tmp")));
        const auto montagem = Montar(tmp, opcoes);
        if (!montagem)
            QSKIP("sem permissão para montar um sistema de arquivos");

        const auto janela = Abrir(canal.Endereco(), canal.Chaves().Publica);
        QTest::qWait(1600); // the automatic check
        QVERIFY(Mensagens().isEmpty());
        const QString falhou = QStringLiteral("Não foi possível gravar a atualização na pasta do programa: %1.").arg(causa);
        if (baixar) {
            QVERIFY(Filho<QWidget>(janela.get(), "pnlAtualizacao")->isVisible());
            FJanela.Apresentador.Respostas.enqueue(mrSim);
            QTest::mouseClick(Barra(*janela), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(Mensagens(),
                                      (QStringList{"Baixar a nova versão e fechar a Agenda para atualizar?", falhou}),
                                      5000);
        } else {
            Menu(*janela)->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(Mensagens(), QStringList{falhou}, 5000);
        }
        QVERIFY(janela->isVisible());
        QTRY_VERIFY(Menu(*janela)->isEnabled());
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // The file mover could not replace the program: the next start says so
    // once, even without a check the user asked for; the waiting program
    // stays, and with it the pending-update rule. A folder under the note's
    // name is told once too, and removed.
    void FalhaDoMoverDitaUmaVez_data()
    {
        QTest::addColumn<bool>("pasta");
        QTest::addColumn<QString>("naoInstalada");
        QTest::newRow("nota") << false
                              << "A atualização baixada não pôde ser instalada: disco somente para leitura.";
        QTest::newRow("pasta no lugar da nota") << true << "A atualização baixada não pôde ser instalada.";
    }
    void FalhaDoMoverDitaUmaVez()
    {
        QFETCH(bool, pasta);
        QFETCH(QString, naoInstalada);
        QDir(FPasta->path()).mkpath(QStringLiteral("tmp"));
        QFile(Pendencia()).open(QIODevice::WriteOnly);
        const QString nota = Pendencia() + QLatin1StringView(SufixoFalhaInstalacao);
        if (pasta) {
            QVERIFY(QDir().mkpath(nota + QStringLiteral("/dentro")));
        } else {
            QFile arquivo(nota);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(QByteArray::number(EROFS) + '\n');
            arquivo.close();
        }

        const auto janela = Abrir(QStringLiteral("http://127.0.0.1:%1/").arg(TCanalDeTeste::PortaFechada()));
        QTRY_COMPARE_WITH_TIMEOUT(Mensagens(), QStringList{naoInstalada}, 5000);
        QVERIFY(!QFile::exists(nota));
        QVERIFY(QFile::exists(Pendencia()));
        Menu(*janela)->trigger();
        QCOMPARE(Mensagens(), (QStringList{naoInstalada, Pendente}));
    }

    void AtualizacaoPendente()
    {
        TCanalDeTeste canal;
        Publicar(canal, QStringLiteral("2.0.0.10"));
        QDir(FPasta->path()).mkpath(QStringLiteral("tmp"));
        QFile(Pendencia()).open(QIODevice::WriteOnly);
        const auto janela = Abrir(canal.Endereco(), canal.Chaves().Publica);
        QTest::qWait(1600); // the automatic check: silent, and no check made
        QVERIFY(Mensagens().isEmpty());
        QVERIFY(!Filho<QWidget>(janela.get(), "pnlAtualizacao")->isVisible());
        Menu(*janela)->trigger();
        QCOMPARE(Mensagens(), QStringList{Pendente});
        QVERIFY(Menu(*janela)->isEnabled());
    }
};

QTEST_MAIN(tst_PrincipalAtualizacao)
#include "tst_PrincipalAtualizacao.moc"
