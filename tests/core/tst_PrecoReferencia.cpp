#include "core/PrecoReferencia.h"

#include <QtTest>

namespace {

TServico Servico(const char *nome, qint64 preco, bool ativo, bool excluido = false)
{
    TServico s;
    s.Nome = QString::fromUtf8(nome);
    s.Preco = preco;
    s.Ativo = ativo;
    s.Excluido = excluido;
    return s;
}

} // namespace

// The price the service record starts from, looked up by the service's name.
class tst_PrecoReferencia : public QObject {
    Q_OBJECT

private slots:
    void preco_data()
    {
        QTest::addColumn<TServicos>("servicos");
        QTest::addColumn<QString>("servico");
        QTest::addColumn<std::optional<qint64>>("preco");

        const std::optional<qint64> nenhum;
        QTest::newRow("único") << TServicos{Servico("Corte", 500000, true)} << QStringLiteral("Corte")
                               << std::optional<qint64>(500000);
        QTest::newRow("outro nome") << TServicos{Servico("Corte", 500000, true)} << QStringLiteral("Escova")
                                    << nenhum;
        QTest::newRow("nome de outra caixa") << TServicos{Servico("Corte", 500000, true)} << QStringLiteral("corte")
                                             << nenhum;
        QTest::newRow("excluído não conta") << TServicos{Servico("Corte", 500000, true, true)}
                                            << QStringLiteral("Corte") << nenhum;
        QTest::newRow("inativo serve sem ativo") << TServicos{Servico("Corte", 400000, false)}
                                                 << QStringLiteral("Corte") << std::optional<qint64>(400000);
        QTest::newRow("ativo antes do inativo")
            << TServicos{Servico("Corte", 400000, false), Servico("Corte", 600000, true)} << QStringLiteral("Corte")
            << std::optional<qint64>(600000);
        QTest::newRow("primeiro de dois ativos")
            << TServicos{Servico("Corte", 600000, true), Servico("Corte", 700000, true)} << QStringLiteral("Corte")
            << std::optional<qint64>(600000);
        QTest::newRow("excluído ativo não vence inativo")
            << TServicos{Servico("Corte", 400000, false), Servico("Corte", 900000, true, true)}
            << QStringLiteral("Corte") << std::optional<qint64>(400000);
        QTest::newRow("preço zero é um preço") << TServicos{Servico("Retoque", 0, true)} << QStringLiteral("Retoque")
                                               << std::optional<qint64>(0);
        QTest::newRow("cadastro vazio") << TServicos{} << QStringLiteral("Corte") << nenhum;
    }

    void preco()
    {
        QFETCH(TServicos, servicos);
        QFETCH(QString, servico);
        QFETCH(std::optional<qint64>, preco);
        QCOMPARE(PrecoDeReferencia(servicos, servico), preco);
    }
};

QTEST_GUILESS_MAIN(tst_PrecoReferencia)
#include "tst_PrecoReferencia.moc"
