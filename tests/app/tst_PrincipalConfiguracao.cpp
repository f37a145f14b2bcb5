#include "app/Inicializacao.h"
#include "app/ListaDia.h"
#include "app/MenuAparencia.h"
#include "forms/Aparencia.h"
#include "forms/CalendarioMensal.h"
#include "forms/Cfg_Operacional.h"
#include "forms/DiasHorarios.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Used as today in these tests. The weekday matters to `concluidosSeguemOsParametros`, which
// counts back from it to Wednesday.
const QDate Sexta(2026, 12, 4);

// The text must match exactly and the first match wins. A missing action aborts the whole run
// through `qFatal`, so callers use the result without a null check.
QAction *Acao(const QWidget *janela, const QString &texto)
{
    for (QAction *acao : janela->findChildren<QAction *>())
        if (acao->text() == texto)
            return acao;
    qFatal("ação %s não encontrada", qPrintable(texto));
}

// Returned in menu order, which the tests rely on when they pick items by position. The stored
// number is the position plus one: item 5 is "Noite", number 6, and item 8 is "Safira", number 9.
QList<QAction *> ItensAparencia(const QWidget *janela)
{
    for (QMenu *menu : janela->findChildren<QMenu *>())
        if (menu->title() == QStringLiteral("Layout (Aparência)"))
            return menu->actions();
    qFatal("menu de aparência não encontrado");
}

// A list rather than a single name, so that comparing it with one entry also catches no mark or
// two marks.
QStringList Marcados(const QList<QAction *> &itens)
{
    QStringList marcados;
    for (const QAction *item : itens)
        if (item->isChecked())
            marcados << item->text();
    return marcados;
}

// What the "Dias e horários" fields hold.
struct TCampos {
    // The defaults form an entry the dialog accepts, so a test changes only the field it is about.
    // Times and duration are kept as text because some rows need input that cannot be parsed, such
    // as "8:00" or "meio-dia".
    QString abertura = QStringLiteral("08:00");
    QString fechamento = QStringLiteral("17:00");
    bool pausa = true;
    QString inicioPausa = QStringLiteral("12:00");
    QString fimPausa = QStringLiteral("13:00");
    QString duracao = QStringLiteral("45");
    // True clears the seven day boxes; false leaves them as the dialog opened them, with the
    // stored days.
    bool semDias = false;
};

// Writes the fields and does not save: the caller clicks the button. The suggestion combo box is
// not touched, so a test that needs it sets it after this call.
void Preencher(TfDiasHorarios *dialogo, const TCampos &campos)
{
    if (campos.semDias)
        for (int dia = 1; dia <= 7; ++dia)
            Filho<QCheckBox>(dialogo, qPrintable(QStringLiteral("chkDia%1").arg(dia)))->setChecked(false);
    Filho<QLineEdit>(dialogo, "edtAbertura")->setText(campos.abertura);
    Filho<QLineEdit>(dialogo, "edtFechamento")->setText(campos.fechamento);
    Filho<QCheckBox>(dialogo, "chkPausa")->setChecked(campos.pausa);
    Filho<QLineEdit>(dialogo, "edtInicioPausa")->setText(campos.inicioPausa);
    Filho<QLineEdit>(dialogo, "edtFimPausa")->setText(campos.fimPausa);
    Filho<QLineEdit>(dialogo, "edtDuracao")->setText(campos.duracao);
}

// Reads from the database on each call, never from the window. The additional backup folder is
// loaded along with the hours and dropped here.
TDisponibilidade Guardada()
{
    TDisponibilidade d;
    QString pasta;
    CarregarParametros(d, pasta);
    return d;
}

// Pads with 'x' until the text has `caracteres` code points, not `QChar`s: 🏠 takes two `QChar`s
// but counts as one here. From "Salão ", six characters, 121 needs 115 times 'x'. The padding also
// keeps a trailing space from being the last character, so trimming does not shorten the result. A
// start that is already longer comes back unchanged.
QString Repetir(const QString &inicio, int caracteres)
{
    QString texto = inicio;
    while (texto.toUcs4().size() < caracteres)
        texto += u'x';
    return texto;
}

} // namespace

// Lets a QTest data column carry the struct. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace that holds `TCampos`.
Q_DECLARE_METATYPE(TCampos)

class tst_PrincipalConfiguracao : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;

    std::unique_ptr<TfPrincipal> Abrir(const TVisitas &visitas = {})
    {
        return FJanela.Abrir(visitas, Sexta, ExpedienteDeTeste());
    }

    // The queue of answers and the record of the messages shown. It is a reference, so checks made
    // inside a dialog see messages that arrived a moment ago.
    TApresentadorFila &Caixas() { return FJanela.Apresentador; }

private slots:
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void diasHorariosRecusados_data();
    void diasHorariosRecusados();
    void intervaloDesligadoIgnorado();
    void novoExpedienteNaGrade();
    void falhaAoGravarReabreDiasHorarios();
    void operacionalReabreAteGravar();
    void concluidosSeguemOsParametros();
    void dadosEmpresa_data();
    void dadosEmpresa();
    void dadosEmpresaPreenchidos();
    void dadosEmpresaIlegiveis();
    void menuAparencia();
    void estiloNaoListadoDesabilitado();
    void aparenciaAtualNadaFaz();
    void aparenciaNaoGravada();
    void outraAparenciaReinicia();
};

void tst_PrincipalConfiguracao::diasHorariosRecusados_data()
{
    QTest::addColumn<TCampos>("campos");
    TCampos c;
    c.semDias = true;
    QTest::newRow("nenhum dia") << c;
    // Back to the valid defaults before each row; otherwise the fault of the row before would
    // remain and could be the one that causes the refusal.
    c = {};
    c.fechamento = QStringLiteral("08:00");
    QTest::newRow("08:00 a 08:00") << c;
    c = {};
    c.duracao = QStringLiteral("0");
    QTest::newRow("duração 0") << c;
    c = {};
    // Above 2147483647, the largest 32-bit `int`, so the conversion itself fails rather than a
    // range check on the result.
    c.duracao = QStringLiteral("99999999999");
    QTest::newRow("duração além do inteiro") << c;
    c = {};
    // The default break of 12:00 to 13:00 stays and now lies before the opening at 14:00.
    c.abertura = QStringLiteral("14:00");
    c.fechamento = QStringLiteral("18:00");
    QTest::newRow("intervalo fora do expediente") << c;
    c = {};
    // A time needs two digits for the hour; without the leading zero it is refused.
    c.abertura = QStringLiteral("8:00");
    QTest::newRow("início 8:00") << c;
}

void tst_PrincipalConfiguracao::diasHorariosRecusados()
{
    QFETCH(TCampos, campos);
    TVigiaDeDialogo vigia;
    const auto janela = Abrir();
    // A failed check inside the lambda leaves only the lambda, and a dialog that never opens skips
    // it altogether. The flag, set after the last check, proves that the checks ran to their end.
    bool verificado = false;
    AoAbrirDialogo<TfDiasHorarios>([&](TfDiasHorarios *dialogo) {
        Preencher(dialogo, campos);
        Filho<QPushButton>(dialogo, "btnSalvar")->click();
        // A refused entry is explained by the label inside the dialog, which stays open; no
        // message box appears, as the check on `Caixas()` after the trigger confirms.
        QVERIFY(dialogo->isVisible());
        QCOMPARE(Filho<QLabel>(dialogo, "lblAviso")->text(),
                 QStringLiteral("Confira os dias, os horários, o intervalo e a duração."));
        // The input is kept for correcting.
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtAbertura")->text(), campos.abertura);
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtFechamento")->text(), campos.fechamento);
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtDuracao")->text(), campos.duracao);
        // The first day is a working day in the test hours, so the box is clear only if `semDias`
        // cleared it.
        QCOMPARE(Filho<QCheckBox>(dialogo, "chkDia1")->isChecked(), !campos.semDias);
        verificado = true;
        // Ends the modal dialog; until then `trigger` does not return and the test cannot go on.
        Filho<QPushButton>(dialogo, "btnVoltar")->click();
    });
    Acao(janela.get(), QStringLiteral("Dias e horários"))->trigger();

    QVERIFY(verificado);
    QVERIFY(Caixas().Mensagens.isEmpty());
    QCOMPARE(Guardada(), ExpedienteDeTeste());
}

void tst_PrincipalConfiguracao::intervaloDesligadoIgnorado()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir();
    AoAbrirDialogo<TfDiasHorarios>([](TfDiasHorarios *dialogo) {
        TCampos c;
        c.pausa = false;
        // Neither text is a valid time. With the break switched off they must not block saving,
        // and they must not replace the stored break either.
        c.inicioPausa = QStringLiteral("meio-dia");
        c.fimPausa = QStringLiteral("25:99");
        c.fechamento = QStringLiteral("18:30");
        Preencher(dialogo, c);
        // The second entry of the combo box is the one stored as `HoraCheia`.
        Filho<QComboBox>(dialogo, "cboInicioSugestoes")->setCurrentIndex(1);
        Filho<QPushButton>(dialogo, "btnSalvar")->click();
    });
    Acao(janela.get(), QStringLiteral("Dias e horários"))->trigger();

    // Starts from the old hours and changes only three fields, so the comparison also shows that
    // the rest, the break times included, came through the save unchanged.
    TDisponibilidade esperado = ExpedienteDeTeste();
    esperado.Pausa = false;
    esperado.Fechamento = H(18, 30);
    esperado.HoraCheia = true; // the old break, 12:00-13:00, stays
    QCOMPARE(Guardada(), esperado);
    QVERIFY(Caixas().Mensagens.isEmpty());
}

void tst_PrincipalConfiguracao::novoExpedienteNaGrade()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir();
    // Fetched once and used again after the save: the board is resized in place, not replaced.
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    // 08:00-17:00: 14 pixels above the first hour, one per minute, 22 below the last.
    QCOMPARE(quadro->height(), 14 + 540 + 22);

    AoAbrirDialogo<TfDiasHorarios>([](TfDiasHorarios *dialogo) {
        TCampos c;
        c.abertura = QStringLiteral("10:00");
        c.fechamento = QStringLiteral("20:00");
        c.inicioPausa = QStringLiteral("15:00");
        c.fimPausa = QStringLiteral("16:00");
        Preencher(dialogo, c);
        Filho<QPushButton>(dialogo, "btnSalvar")->click();
    });
    Acao(janela.get(), QStringLiteral("Dias e horários"))->trigger();

    // From 10:00 to 20:00 is 600 minutes, so the height grows from 576 to 636.
    QCOMPARE(quadro->height(), 14 + 600 + 22);
    const QImage imagem = quadro->grab().toImage();
    // Gives the colour of the board at a minute of the day, 20 pixels in from the right edge. The
    // window was opened without appointments, so the background shows. With one pixel per minute
    // and 14 above the first hour, 12:30 is 750 - 600 + 14 = 164 and 15:30 is 344.
    const auto cor = [&](int minuto) { return QColor(imagem.pixel(quadro->width() - 20, minuto - H(10) + 14)); };
    QCOMPARE(cor(H(12, 30)), QColor(Qt::white));     // the old break is working time now
    QCOMPARE(cor(H(15, 30)), QColor(227, 231, 235)); // the new break
    QCOMPARE(cor(H(19, 30)), QColor(Qt::white));     // past the old closing
    QCOMPARE(Guardada().Abertura, H(10));
}

void tst_PrincipalConfiguracao::falhaAoGravarReabreDiasHorarios()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir();
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    // Deleted only now because the window has already loaded its hours; the save then finds no row
    // to update.
    FJanela.Banco->ExecutarIsql(QStringLiteral("DELETE FROM PARAM_OPER_AGENDA;"));
    bool verificado = false;
    AoAbrirDialogo<TfDiasHorarios>([&](TfDiasHorarios *dialogo) {
        TCampos c;
        // An opening at 06:00 is valid with the other defaults, so the dialog accepts the input
        // and the failure comes from the database.
        c.abertura = QStringLiteral("06:00");
        Preencher(dialogo, c);
        Filho<QPushButton>(dialogo, "btnSalvar")->click();
        // Checked straight after the click: the error is reported while the dialog is still open,
        // not after it has closed.
        QCOMPARE(Caixas().Mensagens.size(), 1);
        QCOMPARE(Caixas().Mensagens[0].texto,
                 QStringLiteral("Falha ao salvar a configuração. Parâmetros da agenda ausentes."));
        QCOMPARE(Caixas().Mensagens[0].tipo, mtErro);
        QVERIFY(dialogo->isVisible());
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtAbertura")->text(), QStringLiteral("06:00"));
        verificado = true;
        Filho<QPushButton>(dialogo, "btnVoltar")->click();
    });
    Acao(janela.get(), QStringLiteral("Dias e horários"))->trigger();

    QVERIFY(verificado);
    // The window kept its hours: the grid still starts at 08:00.
    janela->Atualizar();
    // The redraw uses the hours held in memory. Had the window taken over 06:00 despite the failed
    // save, the height would be 14 + 660 + 22 = 696.
    QCOMPARE(quadro->height(), 14 + 540 + 22);
}

void tst_PrincipalConfiguracao::operacionalReabreAteGravar()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir();
    // Only the system row is removed. The working-hours row is still there and can be written,
    // which is what makes the rollback visible at the end of the test.
    FJanela.Banco->ExecutarIsql(QStringLiteral("DELETE FROM PARAM_OPER_SIST;"));
    int mostrado = 0;
    AoAbrirDialogo<TfParametrosOperacionais>([&](TfParametrosOperacionais *dialogo) {
        ++mostrado;
        // The enum value serves as the index in the combo box, so the order of its entries has to
        // follow the enum.
        Filho<QComboBox>(dialogo, "cboModo")->setCurrentIndex(maSoVisita);
        Filho<QLineEdit>(dialogo, "edtPastaBackupAdicional")->setText(QStringLiteral(" /media/copia "));
        Filho<QPushButton>(dialogo, "btnSalvar")->click();
        // Shown again after the failed store, as the user left it.
        QTimer::singleShot(0, qApp, [&] {
            // Posted while the first dialog is still handling its click, this runs only when an
            // event loop turns again, which is that of the dialog shown the second time. The
            // active modal widget is therefore the new showing.
            auto *deNovo = qobject_cast<TfParametrosOperacionais *>(QApplication::activeModalWidget());
            QVERIFY(deNovo);
            ++mostrado;
            QCOMPARE(Filho<QComboBox>(deNovo, "cboModo")->currentIndex(), int(maSoVisita));
            // The blanks at both ends must survive: the text comes back as typed and not in a
            // trimmed form.
            QCOMPARE(Filho<QLineEdit>(deNovo, "edtPastaBackupAdicional")->text(), QStringLiteral(" /media/copia "));
            Filho<QPushButton>(deNovo, "btnVoltar")->click();
        });
    });
    Acao(janela.get(), QStringLiteral("Parâmetros operacionais"))->trigger();

    // Two showings, one error between them. If the dialog were not shown again, the count would
    // stop at 1.
    QCOMPARE(mostrado, 2);
    QCOMPARE(Caixas().Mensagens.size(), 1);
    QCOMPARE(Caixas().Mensagens[0].texto,
             QStringLiteral("Falha ao salvar a configuração. Parâmetros de sistema ausentes."));
    // The working-hours row written first in the same transaction was undone too.
    FJanela.Banco->ExecutarIsql(QStringLiteral("INSERT INTO PARAM_OPER_SIST (ID) VALUES (1);"));
    // `maSoVisita` was chosen in the dialog, so finding `maAmbos` shows that the first write did
    // not remain. The system row had to be put back beforehand so that the parameters can be
    // loaded again.
    QCOMPARE(Guardada().ModoAtendimento, maAmbos);
}

void tst_PrincipalConfiguracao::concluidosSeguemOsParametros()
{
    TVigiaDeDialogo vigia;
    // Today is Friday; the concluded appointment was on Wednesday.
    const QDate quarta = Sexta.addDays(-2);
    const auto janela = Abrir({VisitaDeTeste("Ana", quarta, H(9), H(10), Concluido)});
    auto *calendario = Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario");
    // Moving the calendar does not tell the window about it, so the selection signal is emitted by
    // hand, as if the user had clicked the day.
    calendario->Atualizar(quarta, {});
    emit calendario->OnSelecionar();
    auto *lista = Filho<TListaDia>(janela.get(), "Lista");
    // Establishes that the appointment is listed under the old parameters; without this, the empty
    // list further down would prove nothing.
    QCOMPARE(lista->rowCount(), 1);

    AoAbrirDialogo<TfParametrosOperacionais>([](TfParametrosOperacionais *dialogo) {
        Filho<QLineEdit>(dialogo, "edtDiasConcluidos")->setText(QStringLiteral("2"));
        Filho<QPushButton>(dialogo, "btnSalvar")->click();
    });
    Acao(janela.get(), QStringLiteral("Parâmetros operacionais"))->trigger();

    // The list changes without selecting the day again. With a limit of 2 the appointment two days
    // back is already out, so today counts as the first of the days shown.
    QCOMPARE(lista->rowCount(), 0);
    QCOMPARE(Guardada().DiasConcluidos, 2);
    QVERIFY(Caixas().Mensagens.isEmpty());
}

void tst_PrincipalConfiguracao::dadosEmpresa_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("contato");
    QTest::addColumn<bool>("aceito");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("recusa"); // when not accepted; empty for the lengths' sentence

    // Each of the three fields is exactly at its limit, counted in code points. A check on
    // `QString::size()` would refuse this row, since the emoji takes more `QChar`s than code
    // points.
    const QString nome120 = Repetir(QStringLiteral("Salão Açaí & Cia 💇‍♀️ "), 120);
    QTest::newRow("120 no nome, com acentos e emoji")
        << nome120 << Repetir(QStringLiteral("Rua São João, 12 🏠 "), 180) << Repetir(QStringLiteral("☎ "), 80) << true << QString() << QString() << QString();
    // 124 code points as typed, 120 once the blanks at both ends are gone: the limit applies to
    // the trimmed text.
    QTest::newRow("brancos em volta não contam")
        << QStringLiteral("  ") + nome120 + QStringLiteral(" \t") << QString() << QString() << true << QString()
        << QString() << QString();
    QTest::newRow("121 no nome") << Repetir(QStringLiteral("Salão "), 121) << QString() << QString() << false
                                 << QString() << QString() << QString();
    QTest::newRow("181 no endereço") << QStringLiteral("Salão") << Repetir(QString(), 181) << QString() << false
                                     << QString() << QString() << QString();
    QTest::newRow("81 no contato") << QStringLiteral("Salão") << QString() << Repetir(QStringLiteral("☎"), 81) << false
                                   << QString() << QString() << QString();
    // No PIX key is given here, so the limit on the city holds whether or not a key needs it.
    QTest::newRow("61 na cidade") << QStringLiteral("Salão") << QString() << QString() << false << QString()
                                  << Repetir(QStringLiteral("São "), 61) << QString();
    QTest::newRow("chave PIX com cidade") << QStringLiteral("Salão Açaí") << QString() << QString() << true
                                          << QStringLiteral("contato@acai.com.br") << QStringLiteral("São João del-Rei")
                                          << QString();
    QTest::newRow("chave PIX sem cidade") << QStringLiteral("Salão Açaí") << QString() << QString() << false
                                          << QStringLiteral("contato@acai.com.br") << QString()
                                          << QStringLiteral("O código PIX precisa da cidade da empresa.");
    // The "?" tells `dadosEmpresa` to compare only the beginning of the refusal, up to "A chave
    // PIX", and to leave the reason that follows open.
    QTest::newRow("chave PIX inválida") << QStringLiteral("Salão Açaí") << QString() << QString() << false
                                        << QStringLiteral("123.456.789-00") << QStringLiteral("Recife")
                                        << QStringLiteral("?");
}

void tst_PrincipalConfiguracao::dadosEmpresa()
{
    QFETCH(QString, nome);
    QFETCH(QString, endereco);
    QFETCH(QString, contato);
    QFETCH(bool, aceito);
    QFETCH(QString, chave);
    QFETCH(QString, cidade);
    QFETCH(QString, recusa);
    TVigiaDeDialogo vigia;
    const auto janela = Abrir();
    // The dialog is a plain input box without a class of its own, so its title is what identifies
    // it. The fields are numbered in the order name, address, contact, PIX key and city.
    AoAbrirDialogo<QDialog>([&](QDialog *dialogo) {
        QCOMPARE(dialogo->windowTitle(), QStringLiteral("Dados da empresa"));
        Filho<QLineEdit>(dialogo, "edtValor1")->setText(nome);
        Filho<QLineEdit>(dialogo, "edtValor2")->setText(endereco);
        Filho<QLineEdit>(dialogo, "edtValor3")->setText(contato);
        Filho<QLineEdit>(dialogo, "edtValor4")->setText(chave);
        Filho<QLineEdit>(dialogo, "edtValor5")->setText(cidade);
        // Accepts whatever was typed; the limits are checked by the main window's code afterwards,
        // which is why a refusal arrives as a message box and not in the dialog.
        dialogo->accept();
    });
    Acao(janela.get(), QStringLiteral("Dados da empresa"))->trigger();

    TDadosEmpresaAgenda lida;
    CarregarEmpresa(lida);
    if (aceito) {
        QVERIFY(Caixas().Mensagens.isEmpty());
        // Name, address and contact are expected trimmed. The rows give key and city without outer
        // blanks, so these are compared as typed.
        QCOMPARE(lida, (TDadosEmpresaAgenda{nome.trimmed(), endereco.trimmed(), contato.trimmed(), chave, cidade}));
    } else {
        QCOMPARE(Caixas().Mensagens.size(), 1);
        const QString falha = QStringLiteral("Não foi possível concluir o cadastro da empresa. ");
        if (recusa == u"?")
            QVERIFY2(Caixas().Mensagens[0].texto.startsWith(falha + QStringLiteral("A chave PIX")),
                     qPrintable(Caixas().Mensagens[0].texto));
        else
            QCOMPARE(Caixas().Mensagens[0].texto,
                     falha + (recusa.isEmpty() ? QStringLiteral("Use até 120 caracteres no nome, 180 no endereço, 80 no "
                                                                "contato e 60 na cidade.")
                                               : recusa));
        QCOMPARE(Caixas().Mensagens[0].tipo, mtErro);
        // One bad field refuses the whole entry: the valid name must not be stored either, and the
        // record still reads as empty.
        QCOMPARE(lida, TDadosEmpresaAgenda());
    }
}

void tst_PrincipalConfiguracao::dadosEmpresaPreenchidos()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir();
    const TDadosEmpresaAgenda guardada{.NomeFantasia = QStringLiteral("Estética Lúcia"),
                                       .Endereco = QStringLiteral("Av. Paulista, 900"),
                                       .Contato = QStringLiteral("(11) 5555-0101")};
    // Stored after the window opened, so the fields can be filled only if the data is read when
    // the dialog opens.
    GravarEmpresa(guardada);
    AoAbrirDialogo<QDialog>([&](QDialog *dialogo) {
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtValor1")->text(), guardada.NomeFantasia);
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtValor2")->text(), guardada.Endereco);
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtValor3")->text(), guardada.Contato);
        // Changed and then cancelled; the comparison after the trigger shows that the edit did not
        // reach the database.
        Filho<QLineEdit>(dialogo, "edtValor1")->setText(QStringLiteral("Outro nome"));
        dialogo->reject();
    });
    Acao(janela.get(), QStringLiteral("Dados da empresa"))->trigger();

    TDadosEmpresaAgenda lida;
    CarregarEmpresa(lida);
    QCOMPARE(lida, guardada);
    QVERIFY(Caixas().Mensagens.isEmpty());
}

void tst_PrincipalConfiguracao::dadosEmpresaIlegiveis()
{
    const auto janela = Abrir();
    FJanela.Banco->PerderPaginaWeb();
    FJanela.Banco->ExecutarIsql(QStringLiteral("DROP TABLE CAD_EMPRESA;"));
    Acao(janela.get(), QStringLiteral("Dados da empresa"))->trigger();

    // No input box: the failed read is reported at once.
    QCOMPARE(Caixas().Mensagens.size(), 1);
    QVERIFY(
        Caixas().Mensagens[0].texto.startsWith(QStringLiteral("Não foi possível concluir o cadastro da empresa. ")));
    QCOMPARE(Caixas().Mensagens[0].tipo, mtErro);
}

void tst_PrincipalConfiguracao::menuAparencia()
{
    // Applied before the window is built, because the menu takes its mark from the style active at
    // that moment.
    QVERIFY(AplicarAparencia(3));
    const auto janela = Abrir();
    const QList<QAction *> itens = ItensAparencia(janela.get());
    QStringList legendas;
    for (const QAction *item : itens) {
        legendas << item->text();
        QVERIFY(item->isCheckable());
        QVERIFY(item->isEnabled());
    }
    QCOMPARE(legendas, (QStringList{"Alfazema", "Ametista", "Esmeralda", "Gelo", "Lua", "Noite", "Prata", "Quartzo",
                                    "Safira", "Turquesa"}));
    QCOMPARE(Marcados(itens), QStringList{"Esmeralda"});
}

void tst_PrincipalConfiguracao::estiloNaoListadoDesabilitado()
{
    QMenu menu;
    // Builds the menu from a given list of styles, without a main window. The names are in other
    // cases than the program uses, so matching must ignore case: "luna" enables "Lua", and "CYAN
    // NIGHT" enables "Noite".
    QActionGroup *grupo = MontarItensAparencia(&menu, {QStringLiteral("luna"), QStringLiteral("CYAN NIGHT")},
                                               QStringLiteral("cyan night"));
    QStringList habilitados;
    for (const QAction *item : grupo->actions())
        if (item->isEnabled())
            habilitados << item->text();
    QCOMPARE(habilitados, (QStringList{"Lua", "Noite"}));
    // The active style is written in a third way, "cyan night", and must still mark its item.
    QCOMPARE(Marcados(grupo->actions()), QStringList{"Noite"});

    // A disabled item cannot be chosen from the menu.
    grupo->actions()[0]->trigger();
    QCOMPARE(Marcados(grupo->actions()), QStringList{"Noite"});
}

void tst_PrincipalConfiguracao::aparenciaAtualNadaFaz()
{
    QVERIFY(AplicarAparencia(6));
    const auto janela = Abrir();
    // Position 5 is "Noite", number 6, the style already applied above.
    QAction *noite = ItensAparencia(janela.get())[5];
    noite->trigger();

    QVERIFY(janela->isVisible());
    QVERIFY(!ReinicioSolicitado());
    QVERIFY(Caixas().Mensagens.isEmpty());
    // The stored number 2 differs from the active number 6. Choosing the active item therefore
    // must be compared with the running style; a comparison with the stored number would save and
    // restart.
    QCOMPARE(CarregarAparencia(), 2); // the delivered number, untouched
    QCOMPARE(Marcados(ItensAparencia(janela.get())), QStringList{"Noite"});
}

void tst_PrincipalConfiguracao::aparenciaNaoGravada()
{
    QVERIFY(AplicarAparencia(6));
    const auto janela = Abrir();
    // The window is already open, so only storing the new number fails.
    FJanela.Banco->ExecutarIsql(QStringLiteral("DELETE FROM PARAM_OPER_SIST;"));
    ItensAparencia(janela.get())[2]->trigger();

    QCOMPARE(Caixas().Mensagens.size(), 1);
    QCOMPARE(Caixas().Mensagens[0].texto,
             QStringLiteral("Não foi possível salvar a aparência. Parâmetros de sistema ausentes."));
    // A warning, whereas the other settings report a failed save as an error.
    QCOMPARE(Caixas().Mensagens[0].tipo, mtAviso);
    QVERIFY(janela->isVisible());
    QVERIFY(!ReinicioSolicitado());
    QCOMPARE(EstiloAtivo(), QStringLiteral("Cyan Night"));
    // Triggering a checkable item moves the mark to it at once, so after the failure the mark has
    // to be put back on the active style.
    QCOMPARE(Marcados(ItensAparencia(janela.get())), QStringList{"Noite"});
}

void tst_PrincipalConfiguracao::outraAparenciaReinicia()
{
    QVERIFY(AplicarAparencia(6));
    const auto janela = Abrir();
    ItensAparencia(janela.get())[8]->trigger();

    QVERIFY(Caixas().Mensagens.isEmpty());
    // Position 8 is stored as 9, since the numbers start at 1.
    QCOMPARE(CarregarAparencia(), 9);
    // The restart is only requested here; closing the window lets the run end, and the flag tells
    // the program to start again.
    QVERIFY(ReinicioSolicitado());
    QVERIFY(!janela->isVisible());
    // The style changes only with the new run.
    QCOMPARE(EstiloAtivo(), QStringLiteral("Cyan Night"));
}

QTEST_MAIN(tst_PrincipalConfiguracao)
#include "tst_PrincipalConfiguracao.moc"
