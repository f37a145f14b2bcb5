#include "forms/Icones.h"
#include "forms/SelecaoAgendamento.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Times are minutes from midnight, so 9 * 60 is 09:00, and the visit ends 45 minutes after its
// start.
TVisita Visita(const QString &cliente, int inicio)
{
    return VisitaDeTeste(cliente, QDate(2026, 12, 4), inicio, inicio + 45);
}

// The form for "Concluir" with the entries of the appointments 0, 2 and 5,
// in that order; the others of the day are not to be changed.
std::unique_ptr<TSelecaoAgendamentoForm> Formulario()
{
    auto form = std::make_unique<TSelecaoAgendamentoForm>(nullptr, QStringLiteral("Concluir"), imConcluir,
                                                          QDate(2026, 12, 4));
    // Indices 0, 2 and 5 land on rows 0, 1 and 2. The gaps tell an index from a row: choosing row
    // 2 must give 5.
    form->Adicionar(0, Visita(QStringLiteral("Ana"), 9 * 60));
    form->Adicionar(2, Visita(QStringLiteral("Bruno"), 10 * 60 + 30));
    form->Adicionar(5, Visita(QStringLiteral("Carla"), 14 * 60));
    return form;
}

enum TGesto { gContinuar, gVoltar, gEsc, gEnter, gDuploClique, gCliqueEContinuar };

} // namespace

class tst_SelecaoAgendamento : public QObject {
    Q_OBJECT

private slots:
    void textos();
    void escolha_data();
    void escolha();
};

void tst_SelecaoAgendamento::textos()
{
    auto form = Formulario();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QCOMPARE(form->windowTitle(), QStringLiteral("Concluir atendimento"));
    QCOMPARE(form->size(), QSize(610, 232));
    QCOMPARE(form->Continuar->text(), QStringLiteral("Concluir"));
    QVERIFY(form->Continuar->isDefault());
    QCOMPARE(form->focusWidget(), form->Opcoes);
    QStringList entradas;
    for (int linha = 0; linha < form->Opcoes->count(); ++linha)
        entradas << form->Opcoes->item(linha)->text();
    QCOMPARE(entradas, QStringList({QStringLiteral("09:00 · Ana · Corte"), QStringLiteral("10:30 · Bruno · Corte"),
                                    QStringLiteral("14:00 · Carla · Corte")}));
    bool temCabecalho = false;
    // The heading is searched by its text among the labels, so its object name and position are
    // free to change.
    for (const QLabel *rotulo : form->findChildren<QLabel *>())
        temCabecalho |= rotulo->text() == QStringLiteral("Escolha um agendamento de 04/12/2026");
    QVERIFY(temCabecalho);
}

void tst_SelecaoAgendamento::escolha_data()
{
    QTest::addColumn<int>("selecionada");
    QTest::addColumn<int>("linhaInicial"); // -1: none
    QTest::addColumn<int>("gesto");
    QTest::addColumn<int>("resultado");

    QTest::newRow("a selecionada da grade, Continuar") << 2 << 1 << int(gContinuar) << 2;
    QTest::newRow("Enter aceita a selecionada") << 5 << 2 << int(gEnter) << 5;
    QTest::newRow("Voltar") << 2 << 1 << int(gVoltar) << -1;
    QTest::newRow("Esc") << 2 << 1 << int(gEsc) << -1;
    // Index 2 starts selected on row 1; the double click lands on row 2, whose index is 5, and
    // needs no Continuar.
    QTest::newRow("duplo clique em outra") << 2 << 1 << int(gDuploClique) << 5;
    // The appointment selected on the grid has no entry (e.g. it is concluded).
    QTest::newRow("selecionada fora da lista") << 3 << -1 << int(gEnter) << -1;
    QTest::newRow("nenhuma selecionada, um clique escolhe") << -1 << -1 << int(gCliqueEContinuar) << 0;
}

void tst_SelecaoAgendamento::escolha()
{
    QFETCH(int, selecionada);
    QFETCH(int, linhaInicial);
    QFETCH(int, gesto);
    QFETCH(int, resultado);

    TVigiaDeDialogo vigia;
    auto form = Formulario();
    // Has to be registered before `Escolher`, which does not return until the dialog closes; the
    // gesture runs while that call is waiting.
    AoAbrirDialogo<TSelecaoAgendamentoForm>([&](TSelecaoAgendamentoForm *dialogo) {
        QListWidget *opcoes = dialogo->Opcoes;
        QCOMPARE(opcoes->selectedItems().isEmpty() ? -1 : opcoes->row(opcoes->selectedItems().first()),
                 linhaInicial);
        QCOMPARE(dialogo->Continuar->isEnabled(), linhaInicial >= 0);
        // `visualItemRect` answers in viewport coordinates, so the clicks below are sent to the
        // viewport and not to the list itself.
        const auto centro = [opcoes](int linha) { return opcoes->visualItemRect(opcoes->item(linha)).center(); };
        switch (gesto) {
        case gContinuar:
            QTest::mouseClick(dialogo->Continuar, Qt::LeftButton);
            break;
        case gVoltar:
            QTest::mouseClick(dialogo->findChild<QPushButton *>(QStringLiteral("btnVoltar")), Qt::LeftButton);
            break;
        case gEsc:
            QTest::keyClick(opcoes, Qt::Key_Escape);
            break;
        case gEnter:
            // The key goes to the list, not to the button: Continuar reacts because it is the
            // default button of the dialog.
            QTest::keyClick(opcoes, Qt::Key_Return);
            // A disabled Continuar leaves the dialog open.
            if (dialogo->isVisible())
                dialogo->reject();
            break;
        case gDuploClique:
            // As the platform delivers it: the first click, then the double click.
            QTest::mouseClick(opcoes->viewport(), Qt::LeftButton, {}, centro(2));
            QTest::mouseDClick(opcoes->viewport(), Qt::LeftButton, {}, centro(2));
            break;
        case gCliqueEContinuar:
            QTest::mouseClick(opcoes->viewport(), Qt::LeftButton, {}, centro(0));
            // This row starts with nothing selected and Continuar disabled, so the click on the
            // entry is what must enable it.
            QVERIFY(dialogo->Continuar->isEnabled());
            QTest::mouseClick(dialogo->Continuar, Qt::LeftButton);
            break;
        }
    });

    QCOMPARE(form->Escolher(selecionada), resultado);
}

QTEST_MAIN(tst_SelecaoAgendamento)
#include "tst_SelecaoAgendamento.moc"
