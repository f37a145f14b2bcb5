// The owner's list of a client's unlinked appointments before an export or
// an anonymisation.
#include "forms/IncluirAtendimentos.h"

#include "tests/apoio/Capturas.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class tst_IncluirAtendimentos : public QObject {
    Q_OBJECT

private slots:
    // The rows with the entry's name and telephone, typed any way, start
    // ticked; one sharing only the telephone or only the name does not. The
    // owner's ticks are what comes back.
    void marcadosEEscolhidos()
    {
        TCliente cliente;
        cliente.ID = 12;
        cliente.Nome = QStringLiteral("Marina Exemplo");
        cliente.Telefone = QStringLiteral("(11) 98765-4321");
        TVisitas soltos{VisitaDeTeste(QStringLiteral("Marina Exemplo "), QDate(2026, 10, 5), H(9), H(10), Concluido),
                        VisitaDeTeste(QStringLiteral("Marina"), QDate(2026, 10, 12), H(14), H(15)),
                        VisitaDeTeste(QStringLiteral("MARINA EXEMPLO"), QDate(2026, 11, 2), H(9), H(10), Cancelado)};
        soltos[0].Telefone = QStringLiteral("11 98765-4321");
        soltos[1].Telefone = QStringLiteral("(11) 98765-4321");
        soltos[2].Telefone = QStringLiteral("(21) 2222-3333");
        for (int i = 0; i < soltos.size(); ++i)
            soltos[i].ID = 40 + i;

        TfIncluirAtendimentos dialogo(nullptr, cliente, soltos, QStringLiteral("anonimizar"));
        dialogo.show();
        auto *lista = Filho<QTreeWidget>(&dialogo, "lstAtendimentos");
        QCOMPARE(lista->topLevelItemCount(), 3);
        QCOMPARE(lista->topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(lista->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(lista->topLevelItem(2)->checkState(0), Qt::Unchecked);
        QCOMPARE(lista->topLevelItem(1)->text(2), QStringLiteral("Marina"));
        QVERIFY(Filho<QLabel>(&dialogo, "lblExplicacao")->text().contains(QStringLiteral("\"Marina Exemplo\"")));
        Capturar(dialogo, QStringLiteral("anonimizacao-atendimentos-soltos"));

        lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
        Filho<QPushButton>(&dialogo, "btnContinuar")->click();
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(dialogo.Incluidos(), (QList<qint32>{40, 41}));
    }
};

QTEST_MAIN(tst_IncluirAtendimentos)
#include "tst_IncluirAtendimentos.moc"
