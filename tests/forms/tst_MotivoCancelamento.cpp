#include "forms/MotivoCancelamento.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString AvisoMotivo = QStringLiteral("Informe o motivo para confirmar o cancelamento.");

} // namespace

class tst_MotivoCancelamento : public QObject {
    Q_OBJECT

private slots:
    void cabecalho_data();
    void cabecalho();
    void motivo_data();
    void motivo();
    void voltar();
    void enterNoMotivoNaoConfirma();
};

void tst_MotivoCancelamento::cabecalho_data()
{
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<bool>("cortado");

    QTest::newRow("nome curto") << "Ana Lima" << false;
    // 120 wide letters can't fit the header, which forces the cut.
    QTest::newRow("nome longo") << QString(120, u'M') << true;
}

void tst_MotivoCancelamento::cabecalho()
{
    QFETCH(QString, cliente);
    QFETCH(bool, cortado);

    TfMotivoCancelamento form(nullptr, cliente);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.windowTitle(), QStringLiteral("Cancelar atendimento"));
    QCOMPARE(form.size(), QSize(470, 170));
    auto *titulo = Filho<QLabel>(&form, "lblCliente");
    // A cut name must end in an ellipsis and differ from the full one; a short name must appear
    // untouched. The width check below holds for both, 438 being the form's 470 less 32.
    QCOMPARE(titulo->text().endsWith(QChar(0x2026)), cortado);
    QCOMPARE(titulo->text() == cliente, !cortado);
    QVERIFY(titulo->fontMetrics().horizontalAdvance(titulo->text()) <= 438);
    QCOMPARE(form.focusWidget(), Filho<QLineEdit>(&form, "edtMotivo"));
}

void tst_MotivoCancelamento::motivo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("motivo"); // empty: refused

    QTest::newRow("vazio") << "" << "";
    QTest::newRow("só brancos") << "    " << "";
    QTest::newRow("brancos nas pontas") << "  Cliente desistiu  " << "Cliente desistiu";
    QTest::newRow("250 caracteres") << QString(250, u'x') << QString(250, u'x');
    // Of the 255 characters typed, the five z's at the end are dropped, so the first 250 are what
    // is kept.
    QTest::newRow("o campo não passa de 250") << QString(250, u'y') + QStringLiteral("zzzzz") << QString(250, u'y');
}

void tst_MotivoCancelamento::motivo()
{
    QFETCH(QString, digitado);
    QFETCH(QString, motivo);

    TVigiaDeDialogo vigia;
    TfMotivoCancelamento form(nullptr, QStringLiteral("Ana Lima"));
    // Must be set up before Informar, which would otherwise wait on a dialog that nobody answers.
    AoAbrirDialogo<TfMotivoCancelamento>([&](TfMotivoCancelamento *dialogo) {
        auto *edicao = Filho<QLineEdit>(dialogo, "edtMotivo");
        QTest::keyClicks(edicao, digitado);
        QTest::mouseClick(Filho<QPushButton>(dialogo, "btnConfirmar"), Qt::LeftButton);
        // An accepted reason has already closed the dialog. A refused one leaves it open, so a
        // second, valid reason is given below to let Informar return.
        if (!motivo.isEmpty())
            return;
        // Refused: the dialog stays, says why and takes the reason again.
        QVERIFY(dialogo->isVisible());
        QCOMPARE(Filho<QLabel>(dialogo, "lblAviso")->text(), AvisoMotivo);
        QCOMPARE(dialogo->focusWidget(), edicao);
        edicao->clear();
        QTest::keyClicks(edicao, QStringLiteral("Remarcou por telefone"));
        QTest::mouseClick(Filho<QPushButton>(dialogo, "btnConfirmar"), Qt::LeftButton);
    });

    QString informado;
    QVERIFY(form.Informar(informado));
    // For the refused rows the result is the second reason, with nothing left over from the first.
    QCOMPARE(informado, motivo.isEmpty() ? QStringLiteral("Remarcou por telefone") : motivo);
}

void tst_MotivoCancelamento::voltar()
{
    TVigiaDeDialogo vigia;
    TfMotivoCancelamento form(nullptr, QStringLiteral("Ana Lima"));
    AoAbrirDialogo<TfMotivoCancelamento>([](TfMotivoCancelamento *dialogo) {
        QTest::keyClicks(Filho<QLineEdit>(dialogo, "edtMotivo"), QStringLiteral("Desistiu"));
        QTest::mouseClick(Filho<QPushButton>(dialogo, "btnVoltar"), Qt::LeftButton);
    });

    // Starts with a known text to show that going back leaves the caller's variable alone, even
    // though a reason had been typed.
    QString informado = QStringLiteral("inalterado");
    QVERIFY(!form.Informar(informado));
    QCOMPARE(informado, QStringLiteral("inalterado"));
}

void tst_MotivoCancelamento::enterNoMotivoNaoConfirma()
{
    TVigiaDeDialogo vigia;
    TfMotivoCancelamento form(nullptr, QStringLiteral("Ana Lima"));
    bool ficouAberto = false;
    AoAbrirDialogo<TfMotivoCancelamento>([&](TfMotivoCancelamento *dialogo) {
        auto *edicao = Filho<QLineEdit>(dialogo, "edtMotivo");
        QTest::keyClicks(edicao, QStringLiteral("Desistiu"));
        // In a QDialog, Enter in a line edit normally presses the default button, which could
        // confirm a cancellation by accident.
        QTest::keyClick(edicao, Qt::Key_Return);
        ficouAberto = dialogo->isVisible();
        // If Enter had closed the dialog there would be no button left to press. The flag is
        // checked at the end because a false result from Informar alone wouldn't tell the two
        // cases apart.
        if (ficouAberto)
            QTest::mouseClick(Filho<QPushButton>(dialogo, "btnVoltar"), Qt::LeftButton);
    });

    QString informado;
    QVERIFY(!form.Informar(informado));
    QVERIFY(ficouAberto);
}

QTEST_MAIN(tst_MotivoCancelamento)
#include "tst_MotivoCancelamento.moc"
