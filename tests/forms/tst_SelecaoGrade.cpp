#include "forms/ExibirMensagem.h"
#include "forms/SelecaoGrade.h"

#include "tests/apoio/DialogoDeTeste.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The choice offered by a double click on a pending block of the day grid.
class tst_SelecaoGrade : public QObject {
    Q_OBJECT

private slots:
    void escolhaNaGrade_data();
    void escolhaNaGrade();
};

void tst_SelecaoGrade::escolhaNaGrade_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<int>("resultado");

    QTest::newRow("Editar") << "Editar" << int(mrSim);
    QTest::newRow("Remarcar") << "Remarcar" << int(mrTentarNovamente);
    QTest::newRow("Concluir") << "Concluir" << int(mrOK);
    QTest::newRow("Voltar") << "Voltar" << int(mrCancelar);
    // An empty button text means the Esc key, whose code differs from the one of Voltar.
    QTest::newRow("Esc") << QString() << int(mrNenhum);
}

void tst_SelecaoGrade::escolhaNaGrade()
{
    QFETCH(QString, botao);
    TVigiaDeDialogo vigia;
    QString texto;
    QString focado;
    AoAbrirDialogo<QDialog>([&](QDialog *dialogo) {
        texto = dialogo->findChild<QLabel *>()->text();
        if (auto *b = qobject_cast<QPushButton *>(dialogo->focusWidget()))
            focado = b->text();
        if (botao.isEmpty()) {
            QTest::keyClick(dialogo, Qt::Key_Escape);
            return;
        }
        for (QPushButton *b : dialogo->findChildren<QPushButton *>())
            if (b->text() == botao)
                b->click();
    });

    QTEST(PerguntarAcaoGrade(nullptr, QStringLiteral("09:00 · Ana <b>")), "resultado");
    // The label must hold the text exactly as passed, with "<b>" neither removed nor escaped.
    QCOMPARE(texto, QStringLiteral("09:00 · Ana <b>"));
    // Voltar has the initial focus, so a stray key press changes no appointment.
    QCOMPARE(focado, QStringLiteral("Voltar"));
}

QTEST_MAIN(tst_SelecaoGrade)
#include "tst_SelecaoGrade.moc"
