#include "core/EstadoLigacao.h"

#include <QtTest>

Q_DECLARE_METATYPE(TEstadoLigacao)

// The words the status bar gives each state of the live link: the label
// leads the server's name, the explanation says what it means for the work.
class tst_EstadoLigacao : public QObject {
    Q_OBJECT

private slots:
    void texto_data()
    {
        QTest::addColumn<TEstadoLigacao>("estado");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("explicacao");

        QTest::newRow("ao vivo") << TEstadoLigacao::AoVivo << QStringLiteral("Ao vivo · ")
                                 << QStringLiteral(
                                        "O que os outros computadores gravam aparece aqui assim que é gravado.");
        QTest::newRow("sem eventos")
            << TEstadoLigacao::SemEventos << QStringLiteral("Sem ligação ao vivo · ")
            << QStringLiteral("A ligação ao vivo com o servidor caiu: a agenda é conferida a cada 30 segundos e "
                              "sempre que esta janela volta ao primeiro plano.");
        QTest::newRow("sem servidor")
            << TEstadoLigacao::SemServidor << QStringLiteral("Sem contato com o servidor · ")
            << QStringLiteral("O servidor não responde: o que for feito agora não chega a ele. A ligação volta "
                              "sozinha assim que ele responder de novo.");
    }

    void texto()
    {
        QFETCH(TEstadoLigacao, estado);
        QFETCH(QString, rotulo);
        QFETCH(QString, explicacao);
        const TTextoLigacao texto = TextoLigacao(estado);
        QCOMPARE(texto.Rotulo, rotulo);
        QCOMPARE(texto.Explicacao, explicacao);
    }
};

QTEST_GUILESS_MAIN(tst_EstadoLigacao)
#include "tst_EstadoLigacao.moc"
