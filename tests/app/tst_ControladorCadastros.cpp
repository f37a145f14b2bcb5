// The registers' controller with no main window: a register that cannot be
// prepared is never shown and leaves the book alone, its failure told after
// the register's own lead-in.
#include "app/ControladorCadastros.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/DialogoDeTeste.h"

#include <QtTest>

class tst_ControladorCadastros : public QObject {
    Q_OBJECT

private slots:
    void ilegivel_data()
    {
        QTest::addColumn<bool>("clientes");
        QTest::addColumn<QString>("texto");

        QTest::newRow("clientes") << true
                                  << QStringLiteral("Não foi possível abrir o cadastro de clientes.\r\n"
                                                    "Nenhuma base da Agenda foi aberta.");
        QTest::newRow("serviços") << false
                                  << QStringLiteral("Não foi possível abrir o cadastro de serviços.\r\n"
                                                    "Nenhuma base da Agenda foi aberta.");
    }

    // Before any database is open, neither register can be read.
    void ilegivel()
    {
        QFETCH(bool, clientes);
        QFETCH(QString, texto);
        TVigiaDeDialogo vigia; // a register shown would fail here rather than wait
        TApresentadorFila apresentador;
        const TApresentadorInstalado instalado(apresentador);
        QWidget dono;
        TAgenda agenda([](TVisitas &, TAlteracoes<TVisita> &) {});
        TControladorCadastros controlador(agenda, TRelator(&dono));
        int relidas = 0;
        connect(&controlador, &TControladorCadastros::AgendaRelida, this, [&] { ++relidas; });

        if (clientes)
            controlador.AbrirClientes();
        else
            controlador.AbrirServicos();
        QCOMPARE(apresentador.Mensagens.size(), 1);
        QCOMPARE(apresentador.Mensagens[0].texto, texto);
        QCOMPARE(apresentador.Mensagens[0].tipo, mtErro);
        QCOMPARE(relidas, 0);
    }
};

QTEST_MAIN(tst_ControladorCadastros)
#include "tst_ControladorCadastros.moc"
