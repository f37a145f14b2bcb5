#include "forms/CamposHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

class tst_CamposHelpers : public QObject {
    Q_OBJECT

private slots:
    void RealcarERestaurar_data();
    void RealcarERestaurar();
    void CampoDeDigitacaoEListaAberta_data();
    void CampoDeDigitacaoEListaAberta();
    void EnterSemModificador_data();
    void EnterSemModificador();
    void CriarCampoTextoComRotulo();
    void MemoLimitado_data();
    void MemoLimitado();
};

namespace {

// The parent window owns the result, so callers never delete it. A word that matches no branch
// falls through to the date field, so a misspelt row quietly tests a QDateEdit.
QWidget *CriarControle(const QString &tipo, QWidget *janela)
{
    if (tipo == QStringLiteral("edit"))
        return new QLineEdit(janela);
    if (tipo == QStringLiteral("memo"))
        return new QTextEdit(janela);
    if (tipo == QStringLiteral("texto simples"))
        return new QPlainTextEdit(janela);
    if (tipo == QStringLiteral("botão"))
        return new QPushButton(QStringLiteral("OK"), janela);
    // One prefix serves both combo kinds: "combo" gives a plain list, "combo editável" one that
    // accepts typing.
    if (tipo.startsWith(QStringLiteral("combo"))) {
        auto *combo = new QComboBox(janela);
        combo->setEditable(tipo.contains(QStringLiteral("editável")));
        // The items matter to the popup rows, because QComboBox opens no list when it is empty.
        combo->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
        return combo;
    }
    auto *data = new QDateEdit(QDate(2026, 3, 10), janela);
    // Without the calendar popup, a click on the arrow would step the date instead of opening
    // something.
    data->setCalendarPopup(true);
    return data;
}

} // namespace

void tst_CamposHelpers::RealcarERestaurar_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("papel"); // the role the field is painted with

    QTest::newRow("edit") << "edit" << int(QPalette::Base);
    QTest::newRow("combo editável") << "combo editável" << int(QPalette::Base);
    // A combo without a line edit is checked on Button, not Base; a check on Base would look at
    // the wrong colour.
    QTest::newRow("combo de lista") << "combo" << int(QPalette::Button);
    QTest::newRow("data") << "data" << int(QPalette::Base);
}

void tst_CamposHelpers::RealcarERestaurar()
{
    QFETCH(QString, tipo);
    QFETCH(int, papel);
    const auto role = QPalette::ColorRole(papel);

    QWidget janela;
    QWidget *controle = CriarControle(tipo, &janela);
    // Read before highlighting, as this is the only record of the colour that both later
    // comparisons rely on.
    const QColor original = controle->palette().color(role);

    // Starts as an invalid colour, so the match with the original proves that RealcarControle
    // filled it in.
    QColor guardada;
    RealcarControle(controle, guardada);
    QCOMPARE(guardada, original);
    QCOMPARE(controle->palette().color(role), janela.palette().color(QPalette::ToolTipBase));

    RestaurarCorControle(controle, guardada);
    QCOMPARE(controle->palette().color(role), original);
}

void tst_CamposHelpers::CampoDeDigitacaoEListaAberta_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("abrir");
    QTest::addColumn<bool>("campo");
    QTest::addColumn<bool>("listaAberta");

    QTest::newRow("edit") << "edit" << false << true << false;
    QTest::newRow("memo") << "memo" << false << false << false;
    QTest::newRow("texto de várias linhas") << "texto simples" << false << false << false;
    QTest::newRow("botão") << "botão" << false << false << false;
    // The same combo gives opposite answers once its list is open: closed it counts as a typing
    // field, open it does not. The date rows follow the same rule.
    QTest::newRow("combo fechado") << "combo" << false << true << false;
    QTest::newRow("combo aberto") << "combo" << true << false << true;
    QTest::newRow("combo editável aberto") << "combo editável" << true << false << true;
    QTest::newRow("data fechada") << "data" << false << true << false;
    QTest::newRow("data com calendário aberto") << "data" << true << false << true;
}

void tst_CamposHelpers::CampoDeDigitacaoEListaAberta()
{
    QFETCH(QString, tipo);
    QFETCH(bool, abrir);
    QFETCH(bool, campo);
    QFETCH(bool, listaAberta);

    QWidget janela;
    janela.resize(300, 200);
    QWidget *controle = CriarControle(tipo, &janela);
    janela.show();
    // The window must be on screen first, since focus and popups depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    controle->setFocus();

    // The calendar is opened by clicking 6 pixels in from the right edge at half height, which
    // must fall on the arrow; in a field 100 wide that is x = 94.
    if (abrir) {
        if (auto *combo = qobject_cast<QComboBox *>(controle))
            combo->showPopup();
        else // a click on the arrow opens the calendar
            QTest::mouseClick(controle, Qt::LeftButton, {}, QPoint(controle->width() - 6, controle->height() / 2));
        // Polls for a while instead of checking once, because the popup may need the event loop to
        // appear.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    }

    QCOMPARE(ListaAberta(controle), listaAberta);
    QCOMPARE(CampoDeDigitacao(controle), campo);

    // Closing comes after both comparisons, and the last check then holds for rows that never
    // opened a popup too.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QVERIFY(!ListaAberta(controle));
}

void tst_CamposHelpers::EnterSemModificador_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("esperado");

    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // The keypad's Enter arrives with KeypadModifier set, so a plain comparison with NoModifier
    // would wrongly refuse it.
    QTest::newRow("Enter do teclado numérico") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
    QTest::newRow("Shift+Enter numérico") << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ShiftModifier)
                                          << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void tst_CamposHelpers::EnterSemModificador()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, esperado);

    // The leading :: is needed: inside the class the bare name finds the test slot, not the
    // helper.
    QCOMPARE(::EnterSemModificador(tecla, Qt::KeyboardModifiers(modificadores)), esperado);
}

void tst_CamposHelpers::CriarCampoTextoComRotulo()
{
    QWidget janela;
    janela.resize(400, 200);
    // A second field, so that focus has somewhere else to be before the shortcut is tried.
    auto *outro = new QLineEdit(&janela);
    QLineEdit *campo = CriarCampoTexto(&janela, QStringLiteral("&Nome fantasia"), QStringLiteral("Oficina"), 16, 30, 250);

    QCOMPARE(campo->parentWidget(), &janela);
    // The y passed in is the label's: the field sits 21 pixels lower, 30 + 21 = 51.
    QCOMPARE(campo->geometry(), QRect(16, 51, 250, 25));
    QCOMPARE(campo->text(), QStringLiteral("Oficina"));

    QLabel *rotulo = nullptr;
    for (QLabel *candidato : janela.findChildren<QLabel *>())
        if (candidato->text() == QStringLiteral("&Nome fantasia"))
            rotulo = candidato;
    QVERIFY(rotulo);
    QCOMPARE(rotulo->pos(), QPoint(16, 30));
    QCOMPARE(rotulo->buddy(), campo);

    // Created on a window already on screen, both still show up.
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // Qt keeps a child hidden when it is added to a window already shown, until show() is called
    // on it.
    QLabel *tardio = CriarRotulo(&janela, QStringLiteral("Depois"), 16, 100);
    QVERIFY(tardio->isVisible());
    QCOMPARE(tardio->pos(), QPoint(16, 100));

    outro->setFocus();
    // The & before N makes Alt+N the label's shortcut, which hands focus to its buddy.
    QTest::keyClick(&janela, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), campo);
}

void tst_CamposHelpers::MemoLimitado_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("colado");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("resultado");

    // Each ç takes two bytes in UTF-8, so keeping ten of the twelve shows that the limit counts
    // characters, not bytes.
    QTest::newRow("colar além do limite") << QString() << QString(12, u'ç') << 0 << QString(10, u'ç');
    // "início" uses 6 of the 10 places, so only ABCD fits at position 3 and "cio" survives after
    // it.
    QTest::newRow("colar no meio corta o colado")
        << QStringLiteral("início") << QStringLiteral("ABCDEFG") << 3 << QStringLiteral("iníABCDcio");
    QTest::newRow("cabe inteiro") << QStringLiteral("abc") << QStringLiteral("defg") << 3 << QStringLiteral("abcdefg");
}

// A memo for a column keeps no more than the column holds, however the text
// arrives; what was there before is never the part that goes.
void tst_CamposHelpers::MemoLimitado()
{
    QFETCH(QString, inicial);
    QFETCH(QString, colado);
    QFETCH(int, posicao);
    QPlainTextEdit memo(inicial);
    LimitarMemo(&memo, 10);
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(posicao);
    // Inserting through a cursor sends no key press, so a limit that only watched the keyboard
    // would miss it.
    cursor.insertText(colado);
    QTEST(memo.toPlainText(), "resultado");
}

QTEST_MAIN(tst_CamposHelpers)
#include "tst_CamposHelpers.moc"
