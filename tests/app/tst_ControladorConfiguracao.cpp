// The settings controller with no main window: new settings are adopted only
// once stored, with the travel time the margins allow; a refused store keeps
// the settings in use and says why after its lead-in.
#include "app/ControladorConfiguracao.h"
#include "app/Empresa.h"
#include "app/ExecucaoBackup.h"
#include "storage/DM_Base.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

class tst_ControladorConfiguracao : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    std::unique_ptr<BancoDeTeste> FBanco;
    QWidget FDono;
    TEmpresa FEmpresa;
    TExecucaoBackup FBackup;
    std::unique_ptr<TAgenda> FAgenda;
    std::unique_ptr<TControladorConfiguracao> FControlador;
    int FAlteracoes = 0;

    // The usual hours, closing at 19:00, with the travel time `deslocamento`.
    static TDisponibilidade Novas(int deslocamento)
    {
        TDisponibilidade d = ExpedienteDeTeste();
        d.Fechamento = H(19);
        d.Deslocamento = deslocamento;
        return d;
    }

private slots:
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FAgenda = std::make_unique<TAgenda>([](TVisitas &, TAlteracoes<TVisita> &) {});
        FAgenda->DefinirDisponibilidade(ExpedienteDeTeste());
        FBackup.DefinirPastaAdicional(QStringLiteral("/backups/antes"));
        FAlteracoes = 0;
        FControlador = std::make_unique<TControladorConfiguracao>(*FAgenda, FEmpresa, FBackup, TRelator(&FDono),
                                                                  [] { return false; });
        connect(FControlador.get(), &TControladorConfiguracao::Alterada, this, [this] { ++FAlteracoes; });
    }

    void cleanup()
    {
        FControlador.reset();
        FAgenda.reset();
        FInstalado.reset();
    }

    void cleanupTestCase()
    {
        FBanco.reset();
        EncerrarBibliotecasCliente();
    }

    // Before any database is open the store refuses every write.
    void gravacaoRecusada()
    {
        QVERIFY(!FControlador->Gravar(Novas(30), QStringLiteral("/backups/depois")));
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("Falha ao salvar a configuração. Nenhuma base da Agenda foi aberta."));
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtErro);
        QCOMPARE(FApresentador.Mensagens[0].dono, &FDono);
        QCOMPARE(FAgenda->Disponibilidade().Fechamento, H(17));
        QCOMPARE(FAgenda->Margens().Deslocamento, 0);
        QCOMPARE(FBackup.PastaAdicional(), QStringLiteral("/backups/antes"));
        QCOMPARE(FAlteracoes, 0);
    }

    void gravacao_data()
    {
        QTest::addColumn<int>("deslocamento");
        QTest::addColumn<int>("margem");

        QTest::newRow("sem deslocamento") << 0 << 0;
        QTest::newRow("meia hora") << 30 << 30;
        QTest::newRow("no limite") << 240 << 240;
        QTest::newRow("além do limite") << 300 << 240;
    }

    // Stored, the settings are in use at once and read back the same.
    void gravacao()
    {
        QFETCH(int, deslocamento);
        QFETCH(int, margem);
        if (!FBanco) {
            FBanco = std::make_unique<BancoDeTeste>();
            FBanco->Abrir();
        }
        QVERIFY(FControlador->Gravar(Novas(deslocamento), QStringLiteral("/backups/depois")));
        QVERIFY(FApresentador.Mensagens.isEmpty());
        QCOMPARE(FAlteracoes, 1);
        QCOMPARE(FAgenda->Disponibilidade().Fechamento, H(19));
        QCOMPARE(FAgenda->Margens().Deslocamento, margem);
        QCOMPARE(FBackup.PastaAdicional(), QStringLiteral("/backups/depois"));

        FAgenda->DefinirDisponibilidade(ExpedienteDeTeste());
        FBackup.DefinirPastaAdicional(QString());
        FControlador->Ler();
        QCOMPARE(FAgenda->Disponibilidade().Fechamento, H(19));
        QCOMPARE(FAgenda->Margens().Deslocamento, margem);
        QCOMPARE(FBackup.PastaAdicional(), QStringLiteral("/backups/depois"));
    }
};

QTEST_MAIN(tst_ControladorConfiguracao)
#include "tst_ControladorConfiguracao.moc"
