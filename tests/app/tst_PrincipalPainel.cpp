#include "forms/Adm_PainelNegocio.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QMenu>

namespace {

const QDate Hoje(2026, 12, 4);

} // namespace

class tst_PrincipalPainel : public QObject {
    Q_OBJECT

private slots:
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void painelDoMesCorrenteComOsMesesAntigos();

private:
    TJanelaPrincipalDeTeste FJanela;
};

// Administrativo > Painel do negócio shows the current month and the 12
// before it, reading from the store the old days the book does not hold
// since the start; the day before the first month stays out.
void tst_PrincipalPainel::painelDoMesCorrenteComOsMesesAntigos()
{
    TVigiaDeDialogo vigia;
    const auto janela = FJanela.Abrir({ConcluidaPagaDeTeste(QDate(2025, 12, 1), 1000000), ConcluidaPagaDeTeste(QDate(2025, 11, 30), 7770000),
                                       ConcluidaPagaDeTeste(QDate(2026, 6, 15), 20000), ConcluidaPagaDeTeste(Hoje, 500000)},
                                      Hoje, ExpedienteDeTeste());
    QCOMPARE(janela->Agenda().Visitas().size(), 1);

    auto *item = Filho<QAction>(janela.get(), "mnuPainelNegocio");
    QCOMPARE(item->text(), QStringLiteral("Painel do negócio"));
    QStringList menus;
    for (QObject *dono : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(dono))
            menus << menu->title();
    QCOMPARE(menus, QStringList{QStringLiteral("Administrativo")});

    TPainelNegocio painel;
    AoAbrirDialogo<TfPainelNegocio>([&](TfPainelNegocio *janelaPainel) {
        painel = janelaPainel->Painel();
        janelaPainel->reject();
    });
    item->trigger();
    QCOMPARE(painel.Inicio, QDate(2025, 12, 1));
    QCOMPARE(painel.Fim, QDate(2026, 12, 31));
    QCOMPARE(painel.Meses.first().Receita, qint64(1000000));
    QCOMPARE(painel.Meses[6].Receita, qint64(20000));
    QCOMPARE(painel.Meses.last().Receita, qint64(500000));
    QCOMPARE(painel.Receita, qint64(1520000));
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 0);
}

QTEST_MAIN(tst_PrincipalPainel)
#include "tst_PrincipalPainel.moc"
