// Configurações › Agendamento online…: the settings come back as edited,
// within their bounds, and the page's address goes to the clipboard and
// into a QR image a phone reads back.
#include "forms/Cfg_AgendamentoOnline.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

class tst_Cfg_AgendamentoOnline : public QObject {
    Q_OBJECT

private slots:
    void ajustesVoltamComoEditados()
    {
        TAgendamentoOnline a;
        a.Ativo = false;
        a.AntecedenciaHoras = 5;
        a.Confirmacao = cfConfirmado;
        TfAgendamentoOnline dialogo(nullptr, a);
        QCOMPARE(dialogo.Agendamento(), LimitarAgendamentoOnline(a));
        dialogo.findChild<QCheckBox *>(QStringLiteral("chkAtivo"))->setChecked(true);
        auto *dias = dialogo.findChild<QSpinBox *>(QStringLiteral("spnDiasAFrente"));
        dias->setValue(9999); // the field keeps it within its bounds
        QCOMPARE(dias->value(), LimiteDiasAFrente.Maximo);
        dialogo.findChild<QSpinBox *>(QStringLiteral("spnCancelamento"))->setValue(12);
        auto *confirmacao = dialogo.findChild<QComboBox *>(QStringLiteral("cmbConfirmacao"));
        QCOMPARE(confirmacao->currentText(), QStringLiteral("Confirmado"));
        confirmacao->setCurrentIndex(0);
        const TAgendamentoOnline editado = dialogo.Agendamento();
        QVERIFY(editado.Ativo);
        QCOMPARE(editado.AntecedenciaHoras, 5);
        QCOMPARE(editado.DiasAFrente, LimiteDiasAFrente.Maximo);
        QCOMPARE(editado.LimiteCancelamentoHoras, 12);
        QCOMPARE(editado.Confirmacao, cfNaoPerguntado);
    }

    void enderecoCopiadoEEmQrCode()
    {
        TfAgendamentoOnline dialogo(nullptr, {});
        auto *qr = dialogo.findChild<QLabel *>(QStringLiteral("imgQrCode"));
        QVERIFY(qr->pixmap().isNull());
        const QString endereco = QStringLiteral("https://agenda.salao-exemplo.com.br/");
        dialogo.findChild<QLineEdit *>(QStringLiteral("edtEndereco"))->setText(QStringLiteral("  ") + endereco);
        QVERIFY(!qr->pixmap().isNull());
        dialogo.findChild<QPushButton *>(QStringLiteral("btnCopiar"))->click();
        QCOMPARE(QApplication::clipboard()->text(), endereco);
        QCOMPARE(dialogo.Agendamento().EnderecoPagina, endereco);

        // What a phone's camera reads from the image is the address.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("qr.png"));
        QVERIFY(qr->pixmap().scaled(qr->pixmap().size() * 2).save(arquivo));
        QProcess leitor;
        leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), arquivo});
        QVERIFY(leitor.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(leitor.readAllStandardOutput()).trimmed(), endereco);
    }
};

QTEST_MAIN(tst_Cfg_AgendamentoOnline)
#include "tst_Cfg_AgendamentoOnline.moc"
