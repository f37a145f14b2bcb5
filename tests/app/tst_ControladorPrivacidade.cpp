// The privacy controller with no main window: the record of data processing
// is read once before its window opens; a record that cannot be read opens
// no window and says why after its lead-in, to the controller's owner.
#include "app/ControladorPrivacidade.h"
#include "forms/Adm_RegistroTratamento.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/DM_Base.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/ErroDeTeste.h"

#include <QtTest>

class tst_ControladorPrivacidade : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    std::unique_ptr<BancoDeTeste> FBanco;
    QWidget FDono;
    std::unique_ptr<TControladorPrivacidade> FControlador;

    void AbrirBanco()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->Abrir();
    }

    // Opens the record's window and gives back the lines it lists; false when it did not open.
    bool Abrir(TRegistroTratamento &listadas)
    {
        bool abriu = false;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *janela = qobject_cast<TfRegistroTratamento *>(QApplication::activeModalWidget())) {
                abriu = true;
                listadas = janela->Linhas();
                janela->reject();
            }
        });
        FControlador->AbrirRegistroTratamento();
        QCoreApplication::processEvents(); // the check above runs even when no window opened
        return abriu;
    }

private slots:
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FControlador = std::make_unique<TControladorPrivacidade>(TRelator(&FDono));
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

    // Before any database is open the record cannot be read.
    void semBanco()
    {
        TVigiaDeDialogo vigia;
        TRegistroTratamento listadas;
        QVERIFY(!Abrir(listadas));
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("Não foi possível ler o registro de tratamento de dados. Nenhuma base da Agenda foi "
                                "aberta."));
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtErro);
        QCOMPARE(FApresentador.Mensagens[0].dono, &FDono);
    }

    // What the store holds is listed newest first, each line as it was stored.
    void registroLido()
    {
        TVigiaDeDialogo vigia;
        AbrirBanco();
        RegistrarTratamento(otExportacao, QStringLiteral("Dados do cliente 7 exportados."));
        RegistrarTratamento(otAnonimizacao, QStringLiteral("Cliente 9 anonimizado."));
        const TRegistroTratamento guardadas = CarregarRegistroTratamento();
        QCOMPARE(guardadas.size(), 2);

        TRegistroTratamento listadas;
        QVERIFY(Abrir(listadas));
        QVERIFY(FApresentador.Mensagens.isEmpty());
        QCOMPARE(listadas, (TRegistroTratamento{guardadas[1], guardadas[0]}));
    }

    // A file that lost the record's table opens no window and gives the store's sentence.
    void tabelaPerdida()
    {
        TVigiaDeDialogo vigia;
        if (!FBanco)
            AbrirBanco();
        FBanco->PerderTabela(QStringLiteral("SIST_REGISTRO_TRATAMENTO"));
        const QString falha = Falha([] { CarregarRegistroTratamento(); });
        QVERIFY(!falha.isEmpty());

        TRegistroTratamento listadas;
        QVERIFY(!Abrir(listadas));
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("Não foi possível ler o registro de tratamento de dados. ") + falha);
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtErro);
    }
};

QTEST_MAIN(tst_ControladorPrivacidade)
#include "tst_ControladorPrivacidade.moc"
