#include "forms/RealceDeFoco.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

void Foco(QWidget *campo, QEvent::Type tipo)
{
    QFocusEvent evento(tipo, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(campo, &evento);
}

QColor Fundo(const QWidget *campo)
{
    return campo->palette().color(QPalette::Base);
}

} // namespace

class tst_RealceDeFoco : public QObject {
    Q_OBJECT

private slots:
    // The focus events as a window switch delivers them, the focus handed in
    // twice among them: the field is lit once and then has its own colour back.
    void focoRepetidoNaoFicaAceso();
};

void tst_RealceDeFoco::focoRepetidoNaoFicaAceso()
{
    QWidget janela;
    auto *nome = new QLineEdit(&janela);
    auto *telefone = new QLineEdit(&janela);
    auto *semRealce = new QLineEdit(&janela);
    QPalette propria = telefone->palette();
    propria.setColor(QPalette::Base, Qt::cyan);
    telefone->setPalette(propria);
    const QColor fundoNome = Fundo(nome);
    const QColor realce = janela.palette().color(QPalette::ToolTipBase);
    TRealceDeFoco realceDeFoco(&janela);
    realceDeFoco.Realcar(nome);
    realceDeFoco.Realcar(telefone);

    Foco(nome, QEvent::FocusIn);
    Foco(nome, QEvent::FocusIn);
    QCOMPARE(Fundo(nome), realce);
    Foco(nome, QEvent::FocusOut);
    QCOMPARE(Fundo(nome), fundoNome);

    Foco(telefone, QEvent::FocusIn);
    QCOMPARE(Fundo(telefone), realce);
    Foco(telefone, QEvent::FocusOut);
    Foco(telefone, QEvent::FocusIn);
    Foco(telefone, QEvent::FocusIn);
    Foco(telefone, QEvent::FocusOut);
    QCOMPARE(Fundo(telefone), QColor(Qt::cyan));

    // A field it was not asked to light stays as it is.
    const QColor fundoLivre = Fundo(semRealce);
    Foco(semRealce, QEvent::FocusIn);
    QCOMPARE(Fundo(semRealce), fundoLivre);
}

QTEST_MAIN(tst_RealceDeFoco)
#include "tst_RealceDeFoco.moc"
