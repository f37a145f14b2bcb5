#include "core/DadosEmpresa.h"

#include <QtTest>

// What the "Dados da empresa" dialog refuses to keep.
class tst_DadosEmpresa : public QObject {
    Q_OBJECT

private slots:
    void recusa_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("recusa"); // a part of the sentence; empty when kept

        const QString chave = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
        const QString tamanhos = QStringLiteral("Use até 120 caracteres no nome, 180 no endereço, 80 no contato e "
                                                "60 na cidade.");
        QTest::newRow("sem chave") << QStringLiteral("Oficina") << QString() << QString() << QString() << QString();
        QTest::newRow("com chave e cidade") << QStringLiteral("Oficina") << QStringLiteral("Rua A, 1") << chave
                                            << QStringLiteral("Rio") << QString();
        QTest::newRow("nome no limite") << QString(120, u'a') << QString() << QString() << QString() << QString();
        QTest::newRow("nome longo") << QString(121, u'a') << QString() << QString() << QString() << tamanhos;
        // Counted as the database counts: a letter outside the basic plane is one.
        QTest::newRow("nome no limite, fora do plano básico")
            << QString::fromUtf8("𝒜").repeated(120) << QString() << QString() << QString() << QString();
        QTest::newRow("endereço longo") << QStringLiteral("Oficina") << QString(181, u'r') << QString() << QString()
                                        << tamanhos;
        QTest::newRow("cidade longa sem chave") << QStringLiteral("Oficina") << QString() << QString()
                                                << QString(61, u'c') << tamanhos;
        QTest::newRow("chave sem cidade") << QStringLiteral("Oficina") << QString() << chave << QString()
                                          << QStringLiteral("cidade");
        QTest::newRow("chave sem nome") << QString() << QString() << chave << QStringLiteral("Rio")
                                        << QStringLiteral("nome");
    }

    void recusa()
    {
        QFETCH(QString, nome);
        QFETCH(QString, endereco);
        QFETCH(QString, chave);
        QFETCH(QString, cidade);
        QFETCH(QString, recusa);
        const QString obtida = RecusaDadosEmpresa(
            {.NomeFantasia = nome, .Endereco = endereco, .Contato = {}, .ChavePix = chave, .CidadePix = cidade});
        QVERIFY2(recusa.isEmpty() ? obtida.isEmpty() : obtida.contains(recusa), qPrintable(obtida));
    }
};

QTEST_GUILESS_MAIN(tst_DadosEmpresa)
#include "tst_DadosEmpresa.moc"
