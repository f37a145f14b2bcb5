// The backup controller with no main window, over a real database in a
// temporary folder: each outcome of a backup made now reaches its owner as
// one box, the lead-in first and the failure's own sentence after it; the
// backup folder is made before the file manager is asked to open it.
#include "app/ControladorBackup.h"
#include "storage/AgendaBackup.h"
#include "storage/EsquemaBanco.h"
#include "storage/DM_Base.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BackupsDeTeste.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>

class tst_ControladorBackup : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    std::unique_ptr<BancoDeTeste> FBanco;
    QWidget FDono;
    std::unique_ptr<TControladorBackup> FControlador;

    QString Raiz() const { return PastaBackupAgenda(CaminhoBanco()); }

private slots:
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        // A fresh database each time: the backups of one row are not the next one's.
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->Abrir();
        FControlador = std::make_unique<TControladorBackup>(TRelator(&FDono));
    }

    void cleanup()
    {
        FControlador.reset();
        FInstalado.reset();
    }

    void cleanupTestCase()
    {
        FBanco.reset();
        EncerrarBibliotecasCliente();
    }

    void fazer_data()
    {
        // %A in `mensagem` stands for the backup made.
        QTest::addColumn<bool>("raizOcupada");
        QTest::addColumn<bool>("adicionalNaRaiz");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("salvo") << false << false << int(mtInformacao) << QStringLiteral("Backup salvo em:\n%A");
        QTest::newRow("segunda cópia falha")
            << false << true << int(mtAviso)
            << QStringLiteral("Backup principal salvo em:\n%A\nA segunda cópia falhou. A pasta adicional coincide "
                              "com a cópia principal.");
        QTest::newRow("backup falha") << true << false << int(mtErro)
                                      << QStringLiteral("Não foi possível gerar o backup.\nO Firebird não concluiu o "
                                                        "backup: o arquivo do backup não pôde ser criado.");
    }

    void fazer()
    {
        QFETCH(bool, raizOcupada);
        QFETCH(bool, adicionalNaRaiz);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        if (raizOcupada)
            OcuparPasta(Raiz());
        if (adicionalNaRaiz)
            FControlador->Execucao().DefinirPastaAdicional(Raiz() + u'/');

        FControlador->Fazer();

        const QStringList feitos = raizOcupada ? QStringList() : BackupsEm(Raiz());
        QCOMPARE(feitos.size(), raizOcupada ? 0 : 1);
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        const auto &caixa = FApresentador.Mensagens.first();
        QCOMPARE(caixa.texto, mensagem.replace(u"%A"_qs, QDir::toNativeSeparators(feitos.value(0))));
        QCOMPARE(int(caixa.tipo), tipo);
        QCOMPARE(caixa.dono, &FDono);
    }

    void abrirPasta_data()
    {
        QTest::addColumn<bool>("raizOcupada");
        QTest::addColumn<bool>("abriu");
        QTest::addColumn<QString>("aviso"); // empty: none

        QTest::newRow("abre") << false << true << QString();
        QTest::newRow("gerenciador falha")
            << false << false << QStringLiteral("Não foi possível abrir a pasta de backup.");
        QTest::newRow("pasta indisponível") << true << true << QStringLiteral("A pasta de backup não está disponível.");
    }

    void abrirPasta()
    {
        QFETCH(bool, raizOcupada);
        QFETCH(bool, abriu);
        QFETCH(QString, aviso);
        if (raizOcupada)
            OcuparPasta(Raiz());
        FApresentador.RespostasAbrirPasta.enqueue(abriu);

        FControlador->AbrirPasta();

        QCOMPARE(FApresentador.PastasAbertas, raizOcupada ? QStringList() : QStringList{Raiz()});
        QVERIFY(raizOcupada || QFileInfo(Raiz()).isDir());
        QCOMPARE(FApresentador.Mensagens.size(), aviso.isEmpty() ? 0 : 1);
        if (!aviso.isEmpty()) {
            QCOMPARE(FApresentador.Mensagens.first().texto, aviso);
            QCOMPARE(FApresentador.Mensagens.first().tipo, mtAviso);
            QCOMPARE(FApresentador.Mensagens.first().dono, &FDono);
        }
    }
};

QTEST_MAIN(tst_ControladorBackup)
#include "tst_ControladorBackup.moc"
