#include "forms/Cfg_Operacional.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/RotuloDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const QUrl Suporte(QStringLiteral("https://suporte.exemplo.com.br/agenda"));

// Working hours no control of the dialog touches, and operational values
// that differ from the defaults.
TDisponibilidade Dados()
{
    TDisponibilidade d;
    d.Dias = DiaNoConjunto(2) | DiaNoConjunto(4) | DiaNoConjunto(6);
    // Times are minutes since midnight: 7:15 becomes 435 and 19:00 becomes 1140.
    d.Abertura = 7 * 60 + 15;
    d.Fechamento = 19 * 60;
    d.InicioPausa = 11 * 60;
    d.FimPausa = 11 * 60 + 30;
    d.Duracao = 50;
    d.HoraCheia = true;
    // With both places allowed the preferred list is free, so tests can start from here and narrow
    // the mode.
    d.ModoAtendimento = maAmbos;
    d.AtendimentoPreferido = taVisitaExterna;
    d.PermitirForaExpediente = false;
    d.ExibirConcluidos = true;
    d.DiasConcluidos = 7;
    return d;
}

// Catches what the link asks the desktop to open.
class TNavegador : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Abertos;

public slots:
    // Called by name through setUrlHandler, so it must remain a slot that takes one QUrl; renaming
    // it means changing the string in suporte too.
    void Abrir(const QUrl &endereco) { Abertos.append(endereco); }
};

} // namespace

class tst_Cfg_Operacional : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    std::unique_ptr<TfParametrosOperacionais> FDialogo;

    // Replaces any earlier dialog, so references and control pointers taken before a second call
    // are left dangling. The values are loaded before the dialog is shown.
    TfParametrosOperacionais &Preparado(const TDisponibilidade &d = Dados(), const QString &pasta = QString())
    {
        FDialogo = std::make_unique<TfParametrosOperacionais>(nullptr, Suporte);
        FDialogo->Preparar(d, pasta);
        FDialogo->show();
        return *FDialogo;
    }

    // Looks in the current FDialogo, so call it again after each Preparado.
    template <typename T> T *Controle(const char *nome) { return Filho<T>(FDialogo.get(), nome); }

private slots:
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
    }
    void cleanup()
    {
        // The dialog is destroyed while the presenter it may speak through is still installed.
        FDialogo.reset();
        FInstalado.reset();
    }

    void preparaOsControles();
    void textosInteiros();
    void tipoSugeridoSegueOModo();
    void diasConcluidos_data();
    void diasConcluidos();
    void ocultarConcluidosMantemDias();
    void deslocamento_data();
    void deslocamento();
    void salvarDevolveOsParametros();
    void pastaCabeNaColuna();
    void listaSemItemNaoSalva();
    void fecharSemSalvar_data();
    void fecharSemSalvar();
    void enterAvancaSemSalvar_data();
    void enterAvancaSemSalvar();
    void procurarPasta();
    void suporte();
};

void tst_Cfg_Operacional::preparaOsControles()
{
    Preparado(Dados(), QStringLiteral("/mnt/copia"));
    // The list positions follow the enum values, so reordering either the items or the enum breaks
    // this match.
    QCOMPARE(Controle<QComboBox>("cboModo")->currentIndex(), int(maAmbos));
    QCOMPARE(Controle<QComboBox>("cboPreferido")->currentIndex(), int(taVisitaExterna));
    QVERIFY(Controle<QComboBox>("cboPreferido")->isEnabled());
    QVERIFY(!Controle<QCheckBox>("chkPermitirForaExpediente")->isChecked());
    QVERIFY(Controle<QCheckBox>("chkExibirConcluidos")->isChecked());
    QCOMPARE(Controle<QLineEdit>("edtDiasConcluidos")->text(), QStringLiteral("7"));
    QCOMPARE(Controle<QLineEdit>("edtPastaBackupAdicional")->text(), QStringLiteral("/mnt/copia"));

    // Hidden concluded appointments: the day count is disabled with its label.
    TDisponibilidade oculto = Dados();
    oculto.ExibirConcluidos = false;
    Preparado(oculto);
    QVERIFY(!Controle<QLineEdit>("edtDiasConcluidos")->isEnabled());
    QVERIFY(!Controle<QLabel>("lblDiasConcluidos")->isEnabled());
    // A click, not setChecked, goes the user's way; it turns the box on and must free both the
    // field and its label at once.
    Controle<QCheckBox>("chkExibirConcluidos")->click();
    QVERIFY(Controle<QLineEdit>("edtDiasConcluidos")->isEnabled());
    QVERIFY(Controle<QLabel>("lblDiasConcluidos")->isEnabled());
}

// Every caption and note of the window is shown whole, the travel time's
// note to its final period.
void tst_Cfg_Operacional::textosInteiros()
{
    TfParametrosOperacionais &dialogo = Preparado();
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QCOMPARE(Controle<QLabel>("lblNotaDeslocamento")->text(),
             QStringLiteral("Vale entre atendimentos seguidos quando um deles é visita externa."));
    for (const QLabel *rotulo : dialogo.findChildren<QLabel *>())
        if (rotulo->isVisible() && !rotulo->text().isEmpty())
            QVERIFY2(TextoInteiro(rotulo), qPrintable(rotulo->text()));
}

void tst_Cfg_Operacional::tipoSugeridoSegueOModo()
{
    Preparado();
    auto *modo = Controle<QComboBox>("cboModo");
    auto *preferido = Controle<QComboBox>("cboPreferido");
    auto *rotulo = Controle<QLabel>("lblPreferido");

    // Setting the index emits the change signal, so the dialog reacts as it would to a choice by
    // the user.
    modo->setCurrentIndex(maSoEstabelecimento);
    // The stored preference was the visit, so the mode has really moved the selection.
    QCOMPARE(preferido->currentIndex(), int(taEstabelecimento));
    QVERIFY(!preferido->isEnabled());
    QVERIFY(!rotulo->isEnabled());

    // Both places again: the choice is free and stays as it was.
    modo->setCurrentIndex(maAmbos);
    QCOMPARE(preferido->currentIndex(), int(taEstabelecimento));
    QVERIFY(preferido->isEnabled());
    QVERIFY(rotulo->isEnabled());

    modo->setCurrentIndex(maSoVisita);
    QCOMPARE(preferido->currentIndex(), int(taVisitaExterna));
    QVERIFY(!preferido->isEnabled());

    // A stored mode with a single place prepares the list already fixed.
    TDisponibilidade soVisita = Dados();
    soVisita.ModoAtendimento = maSoVisita;
    // Contradicts the mode on purpose: with visits only, the mode must win over the stored
    // preference.
    soVisita.AtendimentoPreferido = taEstabelecimento;
    Preparado(soVisita);
    QCOMPARE(Controle<QComboBox>("cboPreferido")->currentIndex(), int(taVisitaExterna));
    QVERIFY(!Controle<QComboBox>("cboPreferido")->isEnabled());
}

void tst_Cfg_Operacional::diasConcluidos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("dias"); // 0: refused

    QTest::newRow("só hoje") << "1" << 1;
    QTest::newRow("trinta") << "30" << 30;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("vazio") << "" << 0;
    QTest::newRow("letras") << "sete" << 0;
    // One more than the largest 32-bit int, 2147483647; it must be refused and not wrap to a
    // negative number.
    QTest::newRow("além do inteiro") << "2147483648" << 0;
}

void tst_Cfg_Operacional::diasConcluidos()
{
    QFETCH(QString, texto);
    QFETCH(int, dias);
    TfParametrosOperacionais &dialogo = Preparado();
    auto *campo = Controle<QLineEdit>("edtDiasConcluidos");
    campo->setText(texto);
    // Focus is moved away first, so finding it on the day field later proves that the refusal
    // brought it back.
    Controle<QComboBox>("cboModo")->setFocus();

    dialogo.Salvar();
    if (dias > 0) {
        QCOMPARE(dialogo.result(), int(mrOK));
        QVERIFY(FApresentador.Mensagens.isEmpty());
        // Only the accepted rows get here; they must close the dialog with no message.
        QCOMPARE(dialogo.Configuracao.DiasConcluidos, dias);
        return;
    }
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QCOMPARE(FApresentador.Mensagens[0].texto, QStringLiteral("Informe uma quantidade de dias maior que zero."));
    QCOMPARE(FApresentador.Mensagens[0].tipo, mtAviso);
    QVERIFY(dialogo.isVisible());
    QCOMPARE(dialogo.focusWidget(), campo);
    // A refused save leaves the configuration exactly as it was prepared, not partly updated.
    QCOMPARE(dialogo.Configuracao, Dados());
}

void tst_Cfg_Operacional::deslocamento_data()
{
    QTest::addColumn<QString>("texto");
    // Zero is a valid answer here, so refusal needs a negative mark, unlike in
    // diasConcluidos_data.
    QTest::addColumn<int>("minutos"); // -1: refused

    QTest::newRow("vazio vale zero") << "" << 0;
    QTest::newRow("meia hora") << "30" << 30;
    // The limit itself is accepted: 240 passes and 241 is refused.
    QTest::newRow("no maximo") << "240" << 240;
    QTest::newRow("alem do maximo") << "241" << -1;
    QTest::newRow("letras") << "meia" << -1;
}

void tst_Cfg_Operacional::deslocamento()
{
    QFETCH(QString, texto);
    QFETCH(int, minutos);
    TDisponibilidade dados = Dados();
    // Differs from the result of each accepted row, so a value that was never updated cannot pass.
    dados.Deslocamento = 15;
    TfParametrosOperacionais &dialogo = Preparado(dados);
    auto *campo = Controle<QLineEdit>("edtDeslocamento");
    QCOMPARE(campo->text(), QStringLiteral("15"));
    campo->setText(texto);

    dialogo.Salvar();
    if (minutos >= 0) {
        QCOMPARE(dialogo.result(), int(mrOK));
        QCOMPARE(dialogo.Configuracao.Deslocamento, minutos);
        return;
    }
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QCOMPARE(FApresentador.Mensagens[0].texto,
             QStringLiteral("Informe o deslocamento entre visitas em minutos, de 0 a 240."));
    QVERIFY(dialogo.isVisible());
    QCOMPARE(dialogo.focusWidget(), campo);
}

void tst_Cfg_Operacional::ocultarConcluidosMantemDias()
{
    TfParametrosOperacionais &dialogo = Preparado();
    Controle<QCheckBox>("chkExibirConcluidos")->click();
    // An empty day count is refused while concluded appointments are shown. With them hidden the
    // field is ignored, and the stored 7 is kept.
    Controle<QLineEdit>("edtDiasConcluidos")->clear();

    dialogo.Salvar();
    QCOMPARE(dialogo.result(), int(mrOK));
    QVERIFY(FApresentador.Mensagens.isEmpty());
    QVERIFY(!dialogo.Configuracao.ExibirConcluidos);
    QCOMPARE(dialogo.Configuracao.DiasConcluidos, 7);
}

void tst_Cfg_Operacional::salvarDevolveOsParametros()
{
    TfParametrosOperacionais &dialogo = Preparado(Dados(), QStringLiteral("/mnt/antiga"));
    // Narrowing the mode also changes the preferred place, which is why the expected values below
    // set both.
    Controle<QComboBox>("cboModo")->setCurrentIndex(maSoEstabelecimento);
    Controle<QCheckBox>("chkPermitirForaExpediente")->click();
    Controle<QLineEdit>("edtDiasConcluidos")->setText(QStringLiteral("3"));
    // The blanks and the tab at the ends must go, while the space inside the folder name stays.
    Controle<QLineEdit>("edtPastaBackupAdicional")->setText(QStringLiteral("  /media/pendrive/Cópia Agenda \t"));

    dialogo.Salvar();
    QCOMPARE(dialogo.result(), int(mrOK));
    TDisponibilidade esperado = Dados();
    esperado.ModoAtendimento = maSoEstabelecimento;
    esperado.AtendimentoPreferido = taEstabelecimento;
    esperado.PermitirForaExpediente = true;
    esperado.DiasConcluidos = 3;
    QCOMPARE(dialogo.Configuracao, esperado); // working days and hours untouched
    QCOMPARE(dialogo.PastaBackupAdicional, QStringLiteral("/media/pendrive/Cópia Agenda"));

    // Blanks only: no additional backup.
    Preparado(Dados(), QStringLiteral("/mnt/antiga"));
    Controle<QLineEdit>("edtPastaBackupAdicional")->setText(QStringLiteral("   "));
    // Goes through FDialogo because the reference taken at the top belongs to the dialog just
    // replaced.
    FDialogo->Salvar();
    QCOMPARE(FDialogo->PastaBackupAdicional, QString());
}

void tst_Cfg_Operacional::pastaCabeNaColuna()
{
    // 260 characters, as the database counts them, fit; one more does not.
    const QString cabe = QStringLiteral("/media/") + QString(252, u'ç') + QStringLiteral("🗂");
    // 7 for "/media/", 252 letters and 1 symbol make 260 code points. The symbol takes two UTF-16
    // units, so QString::size() gives 261 and a limit based on it would refuse this text.
    QCOMPARE(cabe.toUcs4().size(), 260);
    TfParametrosOperacionais &dialogo = Preparado();
    auto *campo = Controle<QLineEdit>("edtPastaBackupAdicional");
    // One more character makes 261 code points, the smallest length that must be refused.
    campo->setText(cabe + u'x');
    Controle<QComboBox>("cboModo")->setFocus();
    dialogo.Salvar();
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QCOMPARE(FApresentador.Mensagens[0].texto, QStringLiteral("Use até 260 caracteres na pasta do backup adicional."));
    QVERIFY(dialogo.isVisible());
    QCOMPARE(dialogo.focusWidget(), campo);

    // The same dialog is used again, which shows that a refusal does not prevent a later save.
    campo->setText(cabe);
    dialogo.Salvar();
    QCOMPARE(dialogo.result(), int(mrOK));
    QCOMPARE(dialogo.PastaBackupAdicional, cabe);
}

void tst_Cfg_Operacional::listaSemItemNaoSalva()
{
    // A damaged stored mode selects nothing; saving then does nothing at all.
    TDisponibilidade danificado = Dados();
    // No item in the list has this position, so the combo is left at -1, Qt's index for no
    // selection.
    danificado.ModoAtendimento = TModoAtendimento(7);
    TfParametrosOperacionais &dialogo = Preparado(danificado);
    QCOMPARE(Controle<QComboBox>("cboModo")->currentIndex(), -1);

    dialogo.Salvar();
    QVERIFY(dialogo.isVisible());
    // Zero means that no result was set: the save was neither accepted nor turned into a cancel.
    QCOMPARE(dialogo.result(), 0);
    QVERIFY(FApresentador.Mensagens.isEmpty());
}

void tst_Cfg_Operacional::fecharSemSalvar_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("Cancelar") << "Cancelar";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("botão fechar da janela") << "fechar";
}

void tst_Cfg_Operacional::fecharSemSalvar()
{
    QFETCH(QString, como);
    TVigiaDeDialogo vigia;
    TfParametrosOperacionais &dialogo = Preparado(Dados(), QStringLiteral("/mnt/antiga"));
    // Preparado has already shown the dialog; it is hidden so that exec can open it modally.
    dialogo.hide();
    // Registered before exec, which does not return until the dialog closes. The row's text is
    // captured by value, so the callback keeps its own copy.
    AoAbrirDialogo<TfParametrosOperacionais>([como](TfParametrosOperacionais *aberto) {
        Filho<QComboBox>(aberto, "cboModo")->setCurrentIndex(maSoVisita);
        Filho<QLineEdit>(aberto, "edtPastaBackupAdicional")->setText(QStringLiteral("/outra"));
        if (como == u"Cancelar")
            Filho<QPushButton>(aberto, "btnVoltar")->click();
        else if (como == u"Esc")
            QTest::keyClick(Filho<QComboBox>(aberto, "cboModo"), Qt::Key_Escape);
        else
            aberto->close();
    });

    // The three ways of closing must give the same result.
    QCOMPARE(dialogo.exec(), int(mrCancelar));
    QCOMPARE(dialogo.Configuracao, Dados());
    // Empty, not "/mnt/antiga": the folder handed to Preparar fills the field, while this result
    // is written only by a save.
    QCOMPARE(dialogo.PastaBackupAdicional, QString());
}

void tst_Cfg_Operacional::enterAvancaSemSalvar_data()
{
    QTest::addColumn<QString>("campo");
    QTest::newRow("dias de concluídos") << "edtDiasConcluidos";
    QTest::newRow("pasta do backup") << "edtPastaBackupAdicional";
    QTest::newRow("modo de atendimento") << "cboModo";
    QTest::newRow("caixa de marcar") << "chkPermitirForaExpediente";
}

// Enter in any field neither saves nor closes; from an input field it moves
// the focus on.
void tst_Cfg_Operacional::enterAvancaSemSalvar()
{
    QFETCH(QString, campo);
    TfParametrosOperacionais &dialogo = Preparado();
    // Keyboard focus is reliable only in an active window, and the last check depends on it.
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    // Looked up as a plain QWidget because the rows name different kinds of control.
    auto *controle = Filho<QWidget>(&dialogo, qPrintable(campo));
    controle->setFocus();
    QTest::keyClick(controle, Qt::Key_Return);
    QVERIFY(dialogo.isVisible());
    QCOMPARE(dialogo.result(), 0);
    QVERIFY(FApresentador.Mensagens.isEmpty());
    // The check box is left out: for it the test asks only that Enter neither saves nor closes.
    if (!qobject_cast<QCheckBox *>(controle))
        QVERIFY(!controle->hasFocus());
}

void tst_Cfg_Operacional::procurarPasta()
{
    QTemporaryDir pasta;
    // The prepared text has two blanks before an existing folder, and the chosen path must replace
    // all of it.
    Preparado(Dados(), QStringLiteral("  ") + pasta.path());
    auto *campo = Controle<QLineEdit>("edtPastaBackupAdicional");
    auto *procurar = Controle<QToolButton>("btnProcurarPasta");

    // One answer is queued for two clicks, so the second finds the queue empty, which stands for a
    // cancelled choice.
    FApresentador.Pastas.enqueue(QStringLiteral("/media/pendrive"));
    procurar->click();
    QCOMPARE(campo->text(), QStringLiteral("/media/pendrive"));
    QCOMPARE(FApresentador.TitulosPickers, QStringList{QStringLiteral("Escolha a pasta do backup adicional")});

    // Given up: the text stays.
    procurar->click();
    QCOMPARE(campo->text(), QStringLiteral("/media/pendrive"));
    // The second title proves that the picker was asked again, so the unchanged text is not due to
    // a dead button.
    QCOMPARE(FApresentador.TitulosPickers.size(), 2);
}

void tst_Cfg_Operacional::suporte()
{
    Preparado();
    auto *link = Controle<QLabel>("lnkSuporte");

    // The offscreen platform has no browser: the address is shown instead.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openUrl")));
    // The signal carries an empty string, so the address in the message must come from the one
    // given to the constructor.
    emit link->linkActivated(QString());
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QCOMPARE(FApresentador.Mensagens[0].texto,
             QStringLiteral("Não foi possível abrir o navegador. Acesse:\r\n") + Suporte.toString());
    QCOMPARE(FApresentador.Mensagens[0].tipo, mtAviso);

    TNavegador navegador;
    // From here on, https addresses go to the local object instead of the desktop, which makes
    // opening succeed.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "Abrir");
    emit link->linkActivated(QString());
    // Removed before the comparisons, because a failed one returns at once and would leave the
    // handler registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(navegador.Abertos, QList<QUrl>{Suporte});
    // Still the message from the first attempt: a link that opens adds none.
    QCOMPARE(FApresentador.Mensagens.size(), 1);
}

// The generated moc file is included after this because classes with Q_OBJECT are declared in a
// .cpp, not in a header.
QTEST_MAIN(tst_Cfg_Operacional)
#include "tst_Cfg_Operacional.moc"
