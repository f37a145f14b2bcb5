#include "storage/AgendaBackup.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/BackupsDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QtTest>

namespace {

const QDate Hoje(2026, 12, 15);

} // namespace

class TestePrincipalBackup : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste F;

    // The main window over a fresh database whose additional backup folder is
    // `adicional`, where %R stands for the backup root and %S for a folder
    // beside the database.
    std::unique_ptr<TfPrincipal> Abrir(QString &adicional)
    {
        auto janela = F.Abrir({VisitaDeTeste(QStringLiteral("Ana"), Hoje, H(9), H(10))}, Hoje, ExpedienteDeTeste());
        if (adicional.isEmpty())
            return janela;
        // The caller's string is changed in place, and `gerarBackup` later compares this expanded
        // path with `Segunda()`. The parameters are stored after the first window opened, so a
        // second window is built over the same database and returned instead.
        adicional.replace(u"%R"_qs, Raiz()).replace(u"%S"_qs, Segunda());
        GravarParametros(ExpedienteDeTeste(), adicional);
        return std::make_unique<TfPrincipal>();
    }

    QString Raiz() const { return PastaBackupAgenda(F.Banco->Arquivo()); }
    QString Segunda() const { return QFileInfo(F.Banco->Arquivo()).absolutePath() + QStringLiteral("/Segunda"); }

private slots:
    // QTest runs `init` and `cleanup` around each data row, so a file put in the root's place in
    // one row does not reach the next.
    void init() { F.Iniciar(); }
    void cleanup() { F.Encerrar(); }
    void cleanupTestCase() { F.Finalizar(); }

    void gerarBackup_data()
    {
        // %A in `mensagem` stands for the backup made.
        QTest::addColumn<QString>("adicional");
        QTest::addColumn<bool>("raizOcupada");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("só a principal") << QString() << false << int(mtInformacao) << "Backup salvo em:\n%A";
        QTest::newRow("com segunda cópia") << "%S" << false << int(mtInformacao) << "Backup salvo em:\n%A";
        QTest::newRow("segunda cópia falha")
            << "%R/" << false << int(mtAviso)
            << "Backup principal salvo em:\n%A\nA segunda cópia falhou. A pasta adicional coincide com a cópia principal.";
        QTest::newRow("backup falha") << QString() << true << int(mtErro)
                                      << "Não foi possível gerar o backup.\nO Firebird não concluiu o backup: o arquivo do backup não "
                                         "pôde ser criado.";
    }

    void gerarBackup()
    {
        QFETCH(QString, adicional);
        QFETCH(bool, raizOcupada);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);

        auto janela = Abrir(adicional);
        if (raizOcupada)
            OcuparPasta(Raiz());

        Filho<QAction>(janela.get(), "mnuBackup")->trigger();

        const QStringList feitos = raizOcupada ? QStringList() : BackupsEm(Raiz());
        QCOMPARE(feitos.size(), raizOcupada ? 0 : 1);
        QCOMPARE(F.Apresentador.Mensagens.size(), 1);
        const auto &caixa = F.Apresentador.Mensagens.first();
        QCOMPARE(caixa.texto, mensagem.replace(u"%A"_qs, feitos.value(0)));
        QCOMPARE(int(caixa.tipo), tipo);
        QCOMPARE(caixa.botoes, TBotoesMensagem(mbOK));
        QCOMPARE(caixa.dono, janela.get());
        QCOMPARE(BackupsEm(Segunda()).size(), adicional == Segunda() ? 1 : 0);
    }

    // Closing while the utility runs says why the window stays; once the
    // backup has ended the window closes.
    void fecharDuranteOBackup()
    {
        QString semAdicional;
        auto janela = Abrir(semAdicional);
        // Starts as true so that the test also fails when the timer never fires.
        bool fechou = true;
        // Queued before the trigger because `trigger` returns only when the backup has ended; the
        // timer fires from the event loop that runs meanwhile.
        QTimer::singleShot(0, janela.get(), [&] { fechou = janela->close(); });

        Filho<QAction>(janela.get(), "mnuBackup")->trigger();

        QVERIFY(!fechou);
        QCOMPARE(F.Apresentador.Mensagens.size(), 2);
        QCOMPARE(F.Apresentador.Mensagens[0].texto, QStringLiteral("Aguarde o backup terminar."));
        QCOMPARE(F.Apresentador.Mensagens[0].tipo, mtInformacao);
        QVERIFY(F.Apresentador.Mensagens[1].texto.startsWith(QStringLiteral("Backup salvo em:")));
        QVERIFY(janela->close());
    }

    void abrirPasta_data()
    {
        QTest::addColumn<bool>("raizOcupada");
        QTest::addColumn<bool>("abriu");
        QTest::addColumn<QString>("aviso"); // empty: none

        QTest::newRow("abre") << false << true << QString();
        QTest::newRow("gerenciador falha") << false << false << "Não foi possível abrir a pasta de backup.";
        QTest::newRow("pasta indisponível") << true << true << "A pasta de backup não está disponível.";
    }

    void abrirPasta()
    {
        QFETCH(bool, raizOcupada);
        QFETCH(bool, abriu);
        QFETCH(QString, aviso);

        QString semAdicional;
        auto janela = Abrir(semAdicional);
        if (raizOcupada)
            OcuparPasta(Raiz());
        F.Apresentador.RespostasAbrirPasta.enqueue(abriu);

        Filho<QAction>(janela.get(), "mnuPastaBackup")->trigger();

        QCOMPARE(F.Apresentador.PastasAbertas, raizOcupada ? QStringList() : QStringList{Raiz()});
        QVERIFY(raizOcupada || QFileInfo(Raiz()).isDir());
        QCOMPARE(F.Apresentador.Mensagens.size(), aviso.isEmpty() ? 0 : 1);
        if (!aviso.isEmpty()) {
            QCOMPARE(F.Apresentador.Mensagens.first().texto, aviso);
            QCOMPARE(F.Apresentador.Mensagens.first().tipo, mtAviso);
        }
    }
};

QTEST_MAIN(TestePrincipalBackup)
#include "tst_PrincipalBackup.moc"
