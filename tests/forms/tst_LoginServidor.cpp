#include "forms/LoginServidor.h"
#include "forms/SenhaGuardada.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

class tst_LoginServidor : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;

private slots:
    void initTestCase()
    {
        // No secret store in reach, whatever the machine running the tests has.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quadrivo-teste");
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
    }
    void cleanup() { FInstalado.reset(); }
    void cleanupTestCase() { EncerrarBibliotecasCliente(); }

    // The remembered user is offered; a refused password leaves the dialog
    // open with the server's sentence, and the right one closes it.
    void entrar()
    {
        TAlvoConexao lembrado = ServidorDeTeste::Alvo();
        // Takes the password out and leaves it empty, so the dialog knows the user but not the
        // password and puts the focus on edtSenha.
        const QString senha = std::exchange(lembrado.Senha, QString());
        TfLoginServidor dialogo(nullptr, lembrado,
                                [](const TAlvoConexao &alvo) { TestarServidor(alvo, BancoDeTeste::Biblioteca()); });
        dialogo.show();
        QCOMPARE(Filho<QLabel>(&dialogo, "lblServidor")->text(), QStringLiteral("Servidor: ") + lembrado.Descricao());
        QCOMPARE(Filho<QLineEdit>(&dialogo, "edtUsuario")->text(), QStringLiteral("SYSDBA"));
        QCOMPARE(dialogo.focusWidget(), Filho<QLineEdit>(&dialogo, "edtSenha"));

        Filho<QLineEdit>(&dialogo, "edtSenha")->setText(QStringLiteral("errada"));
        Filho<QPushButton>(&dialogo, "btnEntrar")->click();
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo."));
        QVERIFY(dialogo.isVisible());

        Filho<QLineEdit>(&dialogo, "edtSenha")->setText(senha);
        Filho<QCheckBox>(&dialogo, "chkLembrar")->setChecked(true);
        Filho<QPushButton>(&dialogo, "btnEntrar")->click();
        QCOMPARE(dialogo.result(), int(mrOK));
        QCOMPARE(dialogo.Alvo.Senha, senha);
        QVERIFY(dialogo.LembrarSenha());
        // Still the one message from the refusal: a successful entry says nothing.
        QCOMPARE(FApresentador.Mensagens.size(), 1);
    }

    // Why the dialog appears, and whether the keeping is ticked or possible:
    // a kept password the start could not use stays ticked (it stays kept),
    // and without a store the box says why it cannot be ticked.
    void motivoELembrar_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("lembrar");
        QTest::addColumn<bool>("cofre");
        QTest::newRow("primeira vez") << QString() << false << true;
        QTest::newRow("senha guardada, servidor fora") << QStringLiteral("Não foi possível entrar com a senha "
                                                                         "guardada neste computador. O servidor "
                                                                         "não atendeu.")
                                                       << true << true;
        QTest::newRow("sem cofre") << TextoSemCofre() << false << false;
    }
    void motivoELembrar()
    {
        QFETCH(QString, motivo);
        QFETCH(bool, lembrar);
        QFETCH(bool, cofre);
        TfLoginServidor dialogo(nullptr, ServidorDeTeste::Alvo(), [](const TAlvoConexao &) {}, motivo, lembrar, cofre);
        dialogo.show();
        const QLabel *rotulo = Filho<QLabel>(&dialogo, "lblMotivo");
        QCOMPARE(rotulo->isVisible(), !motivo.isEmpty());
        QCOMPARE(rotulo->text(), motivo);
        const QCheckBox *caixa = Filho<QCheckBox>(&dialogo, "chkLembrar");
        QCOMPARE(caixa->isChecked(), lembrar);
        QCOMPARE(caixa->isEnabled(), cofre);
        QCOMPARE(caixa->toolTip().contains(u"cofre de senhas"), !cofre);
    }

    // Without a secret service the store answers at once that it has nothing
    // and took nothing, and the password lands in no file instead.
    void semCofreDeSenhas()
    {
        TAlvoConexao alvo = ServidorDeTeste::Alvo();
        alvo.Senha = QStringLiteral("senha-que-nao-vai-para-arquivo");
        QElapsedTimer tempo;
        tempo.start();
        QVERIFY(!GuardarSenha(alvo));
        bool semCofre = false;
        QCOMPARE(LerSenhaGuardada(alvo, &semCofre), QString());
        QVERIFY(semCofre);
        EsquecerSenha(alvo);
        QCOMPARE_LT(tempo.elapsed(), 5000);
        for (const auto local : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation}) {
            QDirIterator arquivos(QStandardPaths::writableLocation(local), QDir::Files, QDirIterator::Subdirectories);
            while (arquivos.hasNext()) {
                QFile arquivo(arquivos.next());
                QVERIFY(!arquivo.open(QIODevice::ReadOnly) || !arquivo.readAll().contains("senha-que-nao-vai"));
            }
        }
    }
};

QTEST_MAIN(tst_LoginServidor)
#include "tst_LoginServidor.moc"
