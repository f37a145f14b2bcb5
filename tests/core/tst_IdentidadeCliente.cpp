// Who a client is, compared the way every path compares it.
#include "core/IdentidadeCliente.h"

#include <QtTest>

class tst_IdentidadeCliente : public QObject {
    Q_OBJECT

private slots:
    // The register's entries: Marina twice over two telephones, José once,
    // and Rafael twice alike (no single entry to link to).
    void clienteDoContato_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("telefone");
        QTest::addColumn<int>("chave");
        QTest::newRow("igual") << "Marina Exemplo" << "(11) 98765-4321" << 1;
        QTest::newRow("espaços e caixa") << "  marina EXEMPLO " << "(11) 98765-4321" << 1;
        QTest::newRow("telefone em outro formato") << "Marina Exemplo" << "11 98765 4321" << 1;
        QTest::newRow("o outro telefone") << "Marina Exemplo" << "+55 (11) 3333-0000" << 0;
        QTest::newRow("o outro telefone, sem o país") << "Marina Exemplo" << "(11) 3333-0000" << 2;
        QTest::newRow("sem acentos") << "Jose Antonio" << "21 91234-5678" << 3;
        QTest::newRow("acentos trocados") << "Jôsé Àntonio" << "21 91234-5678" << 3;
        QTest::newRow("espaço no meio a mais") << "José  Antônio" << "21 91234-5678" << 0;
        QTest::newRow("duas entradas iguais") << "Rafael" << "(21) 90000-0000" << 0;
        QTest::newRow("ninguém") << "Eva" << "(11) 98765-4321" << 0;
        QTest::newRow("nome vazio") << "" << "" << 0;
    }

    void clienteDoContato()
    {
        QFETCH(QString, nome);
        QFETCH(QString, telefone);
        QFETCH(int, chave);
        const auto entrada = [](qint32 id, const char *nomeCadastro, const char *tel) {
            TCliente c;
            c.ID = id;
            c.Nome = QString::fromUtf8(nomeCadastro);
            c.Telefone = QString::fromUtf8(tel);
            return c;
        };
        const TClientes clientes{entrada(1, "Marina Exemplo", "(11) 98765-4321"),
                                 entrada(2, "Marina Exemplo", "(11) 3333-0000"),
                                 entrada(3, "José Antônio", "(21) 91234-5678"),
                                 entrada(4, "Rafael", "(21) 90000-0000"), entrada(5, "rafael", "21900000000")};
        QCOMPARE(ClienteDoContato(clientes, nome, telefone), chave);
    }
};

QTEST_APPLESS_MAIN(tst_IdentidadeCliente)
#include "tst_IdentidadeCliente.moc"
