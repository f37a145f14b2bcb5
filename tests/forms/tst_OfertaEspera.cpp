// The offer after a cancellation: the fitting entries in order of entry,
// "Enviar oferta" handing the selected one to the sender and staying open,
// "Agendar" closing with the selected one.
#include "forms/OfertaEspera.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A Monday, with the hours of ExpedienteDeTeste applying.
const QDate Segunda(2026, 12, 7);

// The order number is both the ID and the number of days added to 20/11/2026: entry 2 dates from
// 22/11 and entry 3 from 23/11. Only entry 3 carries a note.
TEntradaEspera Entrada(const QString &cliente, const QString &servico, int duracao, int ordem)
{
    TEntradaEspera e;
    e.ID = ordem;
    e.Cliente = cliente;
    e.Servico = servico;
    e.Duracao = duracao;
    e.Observacao = ordem == 3 ? QStringLiteral("Prefere com a Rita.") : QString();
    e.Criada = QDateTime(QDate(2026, 11, 20), QTime(9, 0)).addDays(ordem);
    return e;
}

} // namespace

class tst_OfertaEspera : public QObject {
    Q_OBJECT

private slots:
    void titulo();
    void enviarEAgendar();
};

void tst_OfertaEspera::titulo()
{
    // One client takes the singular; the window test below covers the plural again with two.
    QCOMPARE(TituloOfertaEspera(1), QStringLiteral("Há 1 cliente na lista de espera para este horário"));
    QCOMPARE(TituloOfertaEspera(3), QStringLiteral("Há 3 clientes na lista de espera para este horário"));
}

void tst_OfertaEspera::enviarEAgendar()
{
    // 09:00-09:45 freed between two appointments: 30 and 45 minutes fit, 60 does not.
    const TVisitas visitas{VisitaDeTeste(QStringLiteral("A"), Segunda, H(8), H(9)),
                           VisitaDeTeste(QStringLiteral("B"), Segunda, H(9), H(9, 45), Cancelado),
                           VisitaDeTeste(QStringLiteral("C"), Segunda, H(9, 45), H(12))};
    const TListaEspera lista{Entrada(QStringLiteral("Ana Souza"), QStringLiteral("Coloração"), 60, 1),
                             Entrada(QStringLiteral("Bia Lima"), QStringLiteral("Corte"), 45, 3),
                             Entrada(QStringLiteral("Caio Reis"), QStringLiteral("Barba"), 30, 2)};
    const QList<TEncaixeEspera> encaixes =
        EsperasNoHorarioLiberado(lista, visitas, ExpedienteDeTeste(), Segunda, H(9), H(9, 45), PrimeiroProfissional);

    QList<TEncaixeEspera> enviados;
    TfOfertaEspera janela(nullptr, lista, encaixes, Segunda, [&](const TEncaixeEspera &e) { enviados << e; });
    janela.show();
    QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(),
             QStringLiteral("Há 2 clientes na lista de espera para este horário"));
    auto *clientes = janela.findChild<QTreeWidget *>(QStringLiteral("lstClientes"));
    QCOMPARE(clientes->topLevelItemCount(), 2);
    QCOMPARE(clientes->topLevelItem(0)->text(0), QStringLiteral("Caio Reis"));
    QCOMPARE(clientes->topLevelItem(0)->text(2), QStringLiteral("09:00 - 09:30"));
    QCOMPARE(clientes->topLevelItem(1)->text(0), QStringLiteral("Bia Lima"));
    QCOMPARE(clientes->topLevelItem(1)->text(2), QStringLiteral("09:00 - 09:45"));

    clientes->setCurrentItem(clientes->topLevelItem(1));
    Capturar(janela, QStringLiteral("oferta-espera"));
    janela.findChild<QPushButton *>(QStringLiteral("btnEnviar"))->click();
    QCOMPARE(enviados, QList<TEncaixeEspera>{encaixes[1]});
    QVERIFY(janela.isVisible());

    janela.findChild<QPushButton *>(QStringLiteral("btnAgendar"))->click();
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(janela.Escolhido(), encaixes[1]);
}

QTEST_MAIN(tst_OfertaEspera)
#include "tst_OfertaEspera.moc"
