#include "core/ModeloLembrete.h"
#include "core/Relogio.h"
#include "forms/Adm_Lembretes.h"
#include "forms/Aparencia.h"
#include "forms/Cfg_ModeloLembrete.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/RegistroTratamentoBanco.h"
#include "tests/apoio/AparenciasDeTeste.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ContrasteDeTeste.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// These are real weekdays: the window works out the next working day and writes the day's name, so
// the dates must agree with the calendar.
const QDate Sexta(2026, 12, 4);
const QDate Sabado(2026, 12, 5);
const QDate Segunda(2026, 12, 7);

// Times are minutes since midnight: 14 * 60 is 840, shown as 14:00, and the visit ends 45 minutes
// later, at 885 or 14:45.
TVisita Visita(const QString &cliente, const QString &telefone, const QDate &dia, int inicio,
               TEstado estado = Agendado)
{
    TVisita v = VisitaDeTeste(cliente, dia, inicio, inicio + 45, estado);
    v.Telefone = telefone;
    // The ampersand is deliberate: unless it is percent-encoded in the address, it would end the
    // text parameter in the middle of the message.
    v.Servico = QStringLiteral("Banho & tosa");
    return v;
}

// The key is not set here; the tests read it from the same list after GravarClientes has stored
// it.
TCliente Cliente(const QString &nome, const QString &telefone, TConsentimento consentimento)
{
    TCliente c;
    c.Nome = nome;
    c.Telefone = telefone;
    c.Ativo = true;
    c.Consentimento = consentimento;
    return c;
}

// Works for columns 0 to 5, which hold text items. Columns 6 and 7 hold widgets instead, and the
// row must exist because the item is used without a check.
QString Celula(const TfLembretes &janela, int linha, int coluna)
{
    return janela.findChild<QTableWidget *>(QStringLiteral("tblLembretes"))->item(linha, coluna)->text();
}

// Column 7 holds one container widget per row, with the buttons as its children, so the search by
// name is limited to that row.
QPushButton *Botao(const TfLembretes &janela, int linha, const char *nome)
{
    auto *tabela = janela.findChild<QTableWidget *>(QStringLiteral("tblLembretes"));
    return tabela->cellWidget(linha, 7)->findChild<QPushButton *>(QLatin1String(nome));
}

QComboBox *Confirmacao(const TfLembretes &janela, int linha)
{
    auto *tabela = janela.findChild<QTableWidget *>(QStringLiteral("tblLembretes"));
    return qobject_cast<QComboBox *>(tabela->cellWidget(linha, 6));
}

// The confirmation as stored, read back from the database.
TConfirmacao ConfirmacaoGuardada(qint32 id)
{
    // A fresh list is loaded instead of asking FAgenda, so a change made only in memory would not
    // satisfy the tests.
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    for (const TVisita &v : visitas)
        if (v.ID == id)
            return v.Confirmacao;
    // An id that is not found yields a value the callers never expect, so their comparison fails.
    return TConfirmacao(-1);
}

// Cuts the message out of the encoded address and decodes it only afterwards. The order matters:
// "Bia & Cia #1" must still be in its encoded form when the query is cut at the question mark.
QString TextoDoEndereco(const QUrl &endereco)
{
    const QByteArray consulta = endereco.toEncoded().split('?').value(1);
    // Skips the five characters of "text=", which must therefore be the first parameter.
    return QUrl::fromPercentEncoding(consulta.mid(int(qstrlen("text="))));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// data row as well. The presenter is declared before the object that installs it, so it is
// destroyed after it.
class tst_Adm_Lembretes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void proximoDiaUtilEmOrdem();
    void motivoLegivel_data();
    void motivoLegivel();
    void enviarMarcaLembrete();
    void navegadorAusente();
    void copiar();
    void editarModelo();
    void atalhosDoModelo_data();
    void atalhosDoModelo();
    void recusaDoCadastro_data();
    void recusaDoCadastro();
    void consentimentoPelaJanela();

private:
    std::unique_ptr<TfLembretes> Abrir();

    // Held by pointer so that cleanupTestCase can close it at a chosen moment, before the client
    // library is shut down.
    std::unique_ptr<BancoDeTeste> FBanco;
    // Reads the store as the main window's book does: the first screen's
    // days, older ones when the window goes to them.
    TAgenda FAgenda{[](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); },
                    [](const QDate &desde, const QDate &ate) {
                        TVisitas visitas;
                        CarregarAtendimentos(visitas, desde, ate);
                        return visitas;
                    }};
    QString FEmpresa;
    // Template files are written here, so no test touches a user's own settings, and the folder is
    // deleted with the test object.
    QTemporaryDir FPasta;
    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
};

void tst_Adm_Lembretes::initTestCase()
{
    FBanco = std::make_unique<BancoDeTeste>();
    // Leaves the six visits below as the only ones, since the tests count rows exactly.
    FBanco->ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;"));
    FBanco->Abrir();
    GravarEmpresa({.NomeFantasia = QStringLiteral("Pet Feliz"), .Endereco = QStringLiteral("Av. Central, 100")});
    // Bia is stored before Ana although her visit is later, so the order on screen has to come
    // from the time. Caio (done) and Davi (cancelled) share the Monday but must not be listed,
    // Duda is on a day that is not worked, and Eva is one day too late.
    TVisitas gravar{
        Visita(QStringLiteral("Bia & Cia #1"), QStringLiteral("(11) 98765-4321"), Segunda, 14 * 60),
        Visita(QStringLiteral("Ana"), QStringLiteral("98765-4321"), Segunda, 9 * 60),
        Visita(QStringLiteral("Caio"), QStringLiteral("(11) 98765-4321"), Segunda, 10 * 60, Concluido),
        Visita(QStringLiteral("Davi"), QStringLiteral("(11) 98765-4321"), Segunda, 11 * 60, Cancelado),
        Visita(QStringLiteral("Duda"), QStringLiteral("(21) 3456-7890"), Sabado, 9 * 60),
        Visita(QStringLiteral("Eva"), QStringLiteral("(11) 98765-4321"), Segunda.addDays(1), 9 * 60),
    };
    GravarAtendimentos(gravar);

    // What the main window hands over: the stored book and company data.
    FAgenda.Carregar();
    TDadosEmpresaAgenda empresa;
    CarregarEmpresa(empresa);
    FEmpresa = empresa.NomeFantasia;
    // The next working day depends on this, so it is set before a window opens. 62 is 2 + 4 + 8 +
    // 16 + 32: bits 1 to 5 are set, while bits 0 and 6, the weekend, are clear.
    TDisponibilidade disponibilidade;
    disponibilidade.Dias = 62; // Monday to Friday
    FAgenda.DefinirDisponibilidade(disponibilidade);
}

void tst_Adm_Lembretes::init()
{
    Relogio::Fixar(QDateTime(Sexta, QTime(17, 30)));
    // The presenter is emptied by assignment and then installed, so counts such as one opened
    // address refer to the current test alone.
    FApresentador = TApresentadorFila();
    FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
}

void tst_Adm_Lembretes::cleanup()
{
    // The presenter is taken out and the clock released after a failed test too, because Qt Test
    // calls cleanup either way.
    FInstalado.reset();
    Relogio::Liberar();
}

void tst_Adm_Lembretes::cleanupTestCase()
{
    FBanco.reset();
    EncerrarBibliotecasCliente();
}

// Each call builds a new window over the same book and the same template file, so opening a second
// one shows what the first left behind.
std::unique_ptr<TfLembretes> tst_Adm_Lembretes::Abrir()
{
    return std::make_unique<TfLembretes>(nullptr, FAgenda, FEmpresa,
                                         FPasta.filePath(QStringLiteral("Lembretes.ini")),
                                         [](const std::function<void()> &mudanca) {
                                             // The change is run at once and reported as done, so
                                             // these tests do not cover a change that fails to be
                                             // stored.
                                             mudanca();
                                             return true;
                                         });
}

void tst_Adm_Lembretes::proximoDiaUtilEmOrdem()
{
    auto janela = Abrir();
    // On a Friday the reminders are for Monday: the weekend is not worked.
    QCOMPARE(janela->Dia(), Segunda);
    // Ana at 09:00 and Bia at 14:00; the other two Monday visits are left out by their state.
    QCOMPARE(janela->Linhas().size(), 2);
    QCOMPARE(Celula(*janela, 0, 0), QStringLiteral("09:00"));
    QCOMPARE(Celula(*janela, 0, 1), QStringLiteral("Ana"));
    // "98765-4321" has nine digits and no area code, so no address can be built. Sending is
    // disabled, but the text can still be copied and delivered another way.
    QCOMPARE(Celula(*janela, 0, 5), QStringLiteral("Telefone sem DDD"));
    QVERIFY(!Botao(*janela, 0, "btnEnviar")->isEnabled());
    QVERIFY(Botao(*janela, 0, "btnCopiar")->isEnabled());
    QCOMPARE(Celula(*janela, 1, 1), QStringLiteral("Bia & Cia #1"));
    QCOMPARE(Celula(*janela, 1, 4), QStringLiteral("No estabelecimento"));
    QVERIFY(Botao(*janela, 1, "btnEnviar")->isEnabled());
    QCOMPARE(Filho<QLabel>(janela.get(), "lblResumo")->text(),
             QStringLiteral("2 atendimentos agendados para segunda-feira."));

    // Any other day through the picker, appointments out of hours included.
    janela->MostrarDia(Sabado);
    QCOMPARE(janela->Linhas().size(), 1);
    QCOMPARE(Celula(*janela, 0, 1), QStringLiteral("Duda"));
    QCOMPARE(Filho<QLabel>(janela.get(), "lblResumo")->text(), QStringLiteral("1 atendimento agendado para sábado."));
    // Today is a valid choice too; with no visits the table is empty and the summary has a wording
    // of its own.
    janela->MostrarDia(Sexta);
    QCOMPARE(janela->Linhas().size(), 0);
    QCOMPARE(Filho<QLabel>(janela.get(), "lblResumo")->text(),
             QStringLiteral("Nenhum atendimento agendado para sexta-feira."));
}

void tst_Adm_Lembretes::motivoLegivel_data()
{
    LinhasDeAparencia(true);
}

// Why a reminder cannot go is written in maroon, or a tone of it that reads
// on the list under the appearance in use.
void tst_Adm_Lembretes::motivoLegivel()
{
    QFETCH(int, aparencia);
    // Row 0 keeps the look already in use; higher numbers are applied first.
    if (aparencia > 0)
        QVERIFY(AplicarAparencia(aparencia));
    // A failed QVERIFY returns from the function, so the plain style is restored by a guard and
    // not by a last statement.
    const auto simples = qScopeGuard([] { AplicarEstiloSimples(); });
    auto janela = Abrir();
    const auto *tabela = janela->findChild<QTableWidget *>(QStringLiteral("tblLembretes"));
    const QTableWidgetItem *motivo = tabela->item(0, 5);
    QCOMPARE(motivo->text(), QStringLiteral("Telefone sem DDD"));
    const QColor cor = motivo->foreground().color();
    // Tests the hue without fixing one colour: (128, 0, 0) passes with 128 > 40, a lighter (255,
    // 128, 128) with 255 > 168, while a grey fails.
    QVERIFY(cor.red() > cor.green() + 40);
    const double contraste = ContrasteWcag(cor, tabela->palette().color(QPalette::Base));
    // 4.5 to 1 is the WCAG AA minimum for text of normal size.
    QVERIFY2(contraste >= 4.5, qPrintable(QStringLiteral("contraste %1").arg(contraste)));
}

// Sending marks the reminder as sent in the store; the client's answer, set
// in one choice, outweighs a later reminder.
void tst_Adm_Lembretes::enviarMarcaLembrete()
{
    // Linhas gives positions in FAgenda.Visitas(), not database keys. Row 1 is Bia, and her
    // position is still usable after this first window is gone.
    const int indice = [&] {
        auto janela = Abrir();
        return janela->Linhas()[1];
    }();
    // The key is needed as well, because the database is read by key and not by position.
    const qint32 id = FAgenda.Visitas()[indice].ID;
    {
        auto janela = Abrir();
        QCOMPARE(Confirmacao(*janela, 1)->currentText(), QStringLiteral("Não perguntado"));
        QTest::mouseClick(Botao(*janela, 1, "btnEnviar"), Qt::LeftButton);
        QCOMPARE(FApresentador.EnderecosAbertos.size(), 1);
        const QUrl endereco = FApresentador.EnderecosAbertos[0];
        QCOMPARE(endereco.host(), QStringLiteral("wa.me"));
        // The digits of "(11) 98765-4321" are kept and the country code 55 is put in front.
        QCOMPARE(endereco.path(), QStringLiteral("/5511987654321"));
        QCOMPARE(TextoDoEndereco(endereco),
                 QStringLiteral("Olá, Bia & Cia #1!\nLembramos do seu atendimento de Banho & tosa:\n"
                                "segunda-feira, 07/12/2026, às 14:00\nLocal: No estabelecimento\n\nPet Feliz"));
        QCOMPARE(Confirmacao(*janela, 1)->currentText(), QStringLiteral("Lembrete enviado"));
        QVERIFY(FApresentador.Mensagens.isEmpty());
    }
    QCOMPARE(ConfirmacaoGuardada(id), cfLembreteEnviado);

    // A second window shows that the mark outlives the first one and does not exist only in its
    // combo box.
    auto janela = Abrir();
    QCOMPARE(Confirmacao(*janela, 1)->currentText(), QStringLiteral("Lembrete enviado"));
    QCOMPARE(Celula(*janela, 0, 5), QStringLiteral("Telefone sem DDD"));
    // One key press moves the choice from "Lembrete enviado" to the next item, "Confirmado", and
    // this alone stores it; no save button is involved.
    QTest::keyClick(Confirmacao(*janela, 1), Qt::Key_Down);
    QCOMPARE(ConfirmacaoGuardada(id), cfConfirmado);
    // Sending again succeeds, yet the stored answer is not lowered to "Lembrete enviado".
    QVERIFY(janela->Enviar(indice));
    QCOMPARE(Confirmacao(*janela, 1)->currentText(), QStringLiteral("Confirmado"));
    QCOMPARE(ConfirmacaoGuardada(id), cfConfirmado);

    // Puts Bia back as she was: navegadorAusente runs next on the same database and expects "Não
    // perguntado".
    QVERIFY(janela->Confirmar(indice, cfNaoPerguntado));
    QCOMPARE(ConfirmacaoGuardada(id), cfNaoPerguntado);
}

void tst_Adm_Lembretes::navegadorAusente()
{
    auto janela = Abrir();
    // The next attempt to open an address will report failure.
    FApresentador.RespostasNavegador.enqueue(false);
    // The reminder is marked only after the browser has opened, so a failure leaves the
    // confirmation untouched.
    QVERIFY(!janela->Enviar(janela->Linhas()[1]));
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QVERIFY(FApresentador.Mensagens[0].texto.startsWith(QStringLiteral("Não foi possível abrir o navegador.")));
    QCOMPARE(Confirmacao(*janela, 1)->currentText(), QStringLiteral("Não perguntado"));

    // A telephone that cannot be read never reaches the browser.
    QVERIFY(!janela->Enviar(janela->Linhas()[0]));
    // The one address is the failed attempt above, which the presenter also records; Ana's call
    // added none.
    QCOMPARE(FApresentador.EnderecosAbertos.size(), 1);
    QCOMPARE(FApresentador.Mensagens.last().texto,
             QStringLiteral("Não foi possível enviar o lembrete: Telefone sem DDD."));
}

void tst_Adm_Lembretes::copiar()
{
    auto janela = Abrir();
    // Emptied first, so the text checked below can only come from this click.
    QApplication::clipboard()->clear();
    QTest::mouseClick(Botao(*janela, 0, "btnCopiar"), Qt::LeftButton);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Olá, Ana!\n")));
    QVERIFY(FApresentador.EnderecosAbertos.isEmpty());
}

void tst_Adm_Lembretes::editarModelo()
{
    TVigiaDeDialogo vigia;
    const QString arquivo = FPasta.filePath(QStringLiteral("Lembretes.ini"));
    // Without a file the dialog starts from the default template, which is checked first.
    QFile::remove(arquivo);
    auto janela = Abrir();

    // An empty template is refused inside the dialog, which stays open; then
    // a new one is saved and used at once.
    bool recusou = false;
    // Registered before the click on btnModelo, because the dialog is worked and closed by the
    // time that click returns.
    AoAbrirDialogo<TfModeloLembrete>([&](TfModeloLembrete *dialogo) {
        auto *texto = dialogo->findChild<QPlainTextEdit *>(QStringLiteral("edtModelo"));
        QCOMPARE(texto->toPlainText(), ModeloLembretePadrao());
        // Spaces and a line break count as empty.
        texto->setPlainText(QStringLiteral("  \n"));
        QTest::mouseClick(dialogo->findChild<QPushButton *>(QStringLiteral("btnSalvar")), Qt::LeftButton);
        // Kept in a flag and checked outside, which also proves that the dialog was opened at all.
        recusou = dialogo->isVisible()
            && dialogo->findChild<QLabel *>(QStringLiteral("lblAviso"))->text() == u"Escreva o texto da mensagem.";
        // {outro} is no known field; it has to come out unchanged in the message and must not be
        // dropped or refused.
        texto->setPlainText(QStringLiteral("{cliente}, até {dia} às {hora}. {outro}"));
        QTest::mouseClick(dialogo->findChild<QPushButton *>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    });
    QTest::mouseClick(janela->findChild<QPushButton *>(QStringLiteral("btnModelo")), Qt::LeftButton);
    QVERIFY(recusou);
    QVERIFY(QFile::exists(arquivo));
    QCOMPARE(LerModeloLembrete(arquivo), QStringLiteral("{cliente}, até {dia} às {hora}. {outro}"));

    // The window that was already open uses the new text, with no need to reopen it.
    QTest::mouseClick(Botao(*janela, 0, "btnCopiar"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Ana, até segunda-feira, 07/12/2026 às 09:00. {outro}"));
    // The later tests open their windows on this same path and should find the default template
    // again.
    QFile::remove(arquivo);
}

void tst_Adm_Lembretes::atalhosDoModelo_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificador");
    QTest::addColumn<bool>("salva");

    QTest::newRow("Alt+S do Salvar") << int(Qt::Key_S) << int(Qt::AltModifier) << true;
    QTest::newRow("F12") << int(Qt::Key_F12) << int(Qt::NoModifier) << true;
    // Cancelling leaves no file behind, which is how the test tells it from saving.
    QTest::newRow("Alt+C do Cancelar") << int(Qt::Key_C) << int(Qt::AltModifier) << false;
}

// The buttons answer to their underlined letters while the text has the
// focus, and no letter of a shortcut lands in the message.
void tst_Adm_Lembretes::atalhosDoModelo()
{
    QFETCH(int, tecla);
    QFETCH(int, modificador);
    QFETCH(bool, salva);

    // A separate file that must not exist at the start, since its existence is the proof of
    // saving.
    const QString arquivo = FPasta.filePath(QStringLiteral("Atalhos.ini"));
    QFile::remove(arquivo);
    TfModeloLembrete dialogo(nullptr, arquivo);
    dialogo.show();
    // Shortcuts reach only an active window, so the keys are sent after the window system has
    // activated it.
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    auto *texto = Filho<QPlainTextEdit>(&dialogo, "edtModelo");
    texto->setPlainText(QStringLiteral("Olá {cliente}"));
    texto->setFocus();
    QTest::keyClick(texto, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
    // A mnemonic presses its button the animated way, a moment later.
    QTRY_VERIFY(!dialogo.isVisible());
    QCOMPARE(texto->toPlainText(), QStringLiteral("Olá {cliente}"));
    QCOMPARE(dialogo.result(), salva ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(QFile::exists(arquivo), salva);
}

void tst_Adm_Lembretes::recusaDoCadastro_data()
{
    LinhasDeAparencia(true);
}

// Bia refused reminders in the register: her row stays listed, faded but
// readable, says why, and nothing can be sent or copied for her, not even
// through the window's own Enviar; Ana, never asked, is counted.
void tst_Adm_Lembretes::recusaDoCadastro()
{
    QFETCH(int, aparencia);
    if (aparencia > 0)
        QVERIFY(AplicarAparencia(aparencia));
    const auto simples = qScopeGuard([] { AplicarEstiloSimples(); });
    // Names and telephones repeat those of the stored visits. Zeca has no visit and is there to
    // show that the count covers the listed day, not the whole register.
    TClientes clientes{Cliente(QStringLiteral("Bia & Cia #1"), QStringLiteral("(11) 98765-4321"), csRecusa),
                       Cliente(QStringLiteral("Ana"), QStringLiteral("98765-4321"), csNaoPerguntado),
                       Cliente(QStringLiteral("Zeca"), QStringLiteral("(11) 3333-4444"), csNaoPerguntado)};
    FBanco->ExecutarIsql(QStringLiteral("DELETE FROM CAD_CLIENTES;"));
    GravarClientes(clientes);
    // Runs on early returns too, so no client entry leaks into the next appearance or test.
    const auto limpar = qScopeGuard([this] { FBanco->ExecutarIsql(QStringLiteral("DELETE FROM CAD_CLIENTES;")); });
    auto janela = Abrir();
    const auto *tabela = janela->findChild<QTableWidget *>(QStringLiteral("tblLembretes"));
    const QString recusou = QStringLiteral("Cliente recusou receber lembretes");

    QCOMPARE(Celula(*janela, 1, 1), QStringLiteral("Bia & Cia #1"));
    QCOMPARE(Celula(*janela, 1, 5), recusou);
    for (const char *botao : {"btnEnviar", "btnCopiar"}) {
        QVERIFY(!Botao(*janela, 1, botao)->isEnabled());
        QCOMPARE(Botao(*janela, 1, botao)->toolTip(), recusou);
    }
    const QColor texto = tabela->palette().color(QPalette::Text);
    const QColor fundo = tabela->palette().color(QPalette::Base);
    // Only the six text columns are checked. Each must differ from the normal text colour and
    // still reach the contrast limit.
    for (int coluna = 0; coluna < 6; ++coluna) {
        const QColor cor = tabela->item(1, coluna)->foreground().color();
        QVERIFY2(cor != texto, qPrintable(QString::number(coluna)));
        QVERIFY(ContrasteWcag(cor, fundo) >= 4.5);
        // Ana's row keeps the default colour, which means no brush, except for column 5, where her
        // own reason is painted.
        QCOMPARE(tabela->item(0, coluna)->foreground().style(), coluna == 5 ? Qt::SolidPattern : Qt::NoBrush);
    }
    // Zeca is not booked on this day: only Ana counts.
    QCOMPARE(Filho<QLabel>(janela.get(), "lblNaoPerguntados")->text(),
             QStringLiteral("1 cliente ainda não foi perguntado sobre lembretes."));

    QApplication::clipboard()->clear();
    // Called directly, so the disabled button does not help: the method itself must refuse. Copiar
    // refuses silently, which is why there is one message and not two.
    QVERIFY(!janela->Enviar(janela->Linhas()[1]));
    janela->Copiar(janela->Linhas()[1]);
    QVERIFY(FApresentador.EnderecosAbertos.isEmpty());
    QCOMPARE(QApplication::clipboard()->text(), QString());
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QCOMPARE(FApresentador.Mensagens[0].texto,
             QStringLiteral("Não foi possível enviar o lembrete: Cliente recusou receber lembretes."));
}

// The answer given from the window goes to the register with its line in
// the record; a one-off client has no entry to answer for; and a refusal
// stored elsewhere after the list was filled stops the next send.
void tst_Adm_Lembretes::consentimentoPelaJanela()
{
    TClientes clientes{Cliente(QStringLiteral("Bia & Cia #1"), QStringLiteral("(11) 98765-4321"), csRecusa),
                       Cliente(QStringLiteral("Ana"), QStringLiteral("98765-4321"), csNaoPerguntado)};
    FBanco->ExecutarIsql(QStringLiteral("DELETE FROM CAD_CLIENTES;"));
    GravarClientes(clientes);
    // The treatment record is emptied as well, because this test compares all of its lines.
    const auto limpar = qScopeGuard([this] {
        FBanco->ExecutarIsql(QStringLiteral("DELETE FROM CAD_CLIENTES; DELETE FROM SIST_REGISTRO_TRATAMENTO;"));
    });
    auto janela = Abrir();
    auto *tabela = janela->findChild<QTableWidget *>(QStringLiteral("tblLembretes"));
    auto *aceita = Filho<QPushButton>(janela.get(), "btnClienteAceita");
    auto *recusa = Filho<QPushButton>(janela.get(), "btnClienteRecusa");
    auto *naoPerguntados = Filho<QLabel>(janela.get(), "lblNaoPerguntados");
    // Reads the record again at each call, so it can be compared after each step.
    const auto linhas = [] {
        QStringList textos;
        for (const TLinhaTratamento &l : CarregarRegistroTratamento())
            textos << l.Descricao;
        return textos;
    };

    // The two answer buttons follow the current row. Ana was never asked, so both are open to her.
    tabela->setCurrentCell(0, 1); // Ana
    QVERIFY(aceita->isEnabled() && recusa->isEnabled());
    recusa->click();
    QCOMPARE(Celula(*janela, 0, 5), QStringLiteral("Cliente recusou receber lembretes"));
    QVERIFY(!Botao(*janela, 0, "btnCopiar")->isEnabled());
    // Bia's refusal counts as an answer, so nobody is left to ask and the label is empty.
    QCOMPARE(naoPerguntados->text(), QString());
    // The list is refreshed after an answer but keeps its current row; otherwise the next answer
    // could go to another client.
    QCOMPARE(tabela->currentRow(), 0);
    QVERIFY(aceita->isEnabled() && !recusa->isEnabled());

    tabela->setCurrentCell(1, 1); // Bia
    aceita->click();
    QCOMPARE(Celula(*janela, 1, 5), QString());
    QTest::mouseClick(Botao(*janela, 1, "btnEnviar"), Qt::LeftButton);
    QCOMPARE(FApresentador.EnderecosAbertos.size(), 1);
    // One line per change in the order made, each with the old and the new value: Ana first, then
    // Bia.
    QCOMPARE(linhas(), (QStringList{
                           QStringLiteral("Cliente %1: consentimento para lembretes alterado de Não perguntado para Recusa.")
                               .arg(clientes[1].ID),
                           QStringLiteral("Cliente %1: consentimento para lembretes alterado de Recusa para Aceita.")
                               .arg(clientes[0].ID)}));
    QVERIFY(FApresentador.Mensagens.isEmpty());

    // Another desk stores Bia's refusal while the window is open.
    TClientes outraMesa;
    // A list of its own, loaded now, plays the other computer; the window is not told of what is
    // stored through it.
    CarregarClientes(outraMesa);
    QCOMPARE(outraMesa[0].Nome, QStringLiteral("Bia & Cia #1"));
    GravarConsentimento(outraMesa[0], csRecusa);
    // The row still shows an acceptance, so Enviar has to look at the stored consent before
    // sending. It also brings the row up to date.
    QVERIFY(!janela->Enviar(janela->Linhas()[1]));
    QCOMPARE(FApresentador.EnderecosAbertos.size(), 1);
    QCOMPARE(Celula(*janela, 1, 5), QStringLiteral("Cliente recusou receber lembretes"));

    // Answering from a stale list is refused and the list read again.
    tabela->setCurrentCell(1, 1);
    // The window still shows a refusal, so its accept button is enabled, while the register now
    // says not asked.
    GravarConsentimento(outraMesa[0], csNaoPerguntado);
    aceita->click();
    QCOMPARE(FApresentador.Mensagens.last().tipo, mtAviso);
    QVERIFY(FApresentador.Mensagens.last().texto.contains(QStringLiteral("alterado em outro computador")));
    QCOMPARE(Celula(*janela, 1, 5), QString());
    // The reminder mark belongs to the visit and is not affected by changes of consent.
    QCOMPARE(Confirmacao(*janela, 1)->currentText(), QStringLiteral("Lembrete enviado"));
    QCOMPARE(naoPerguntados->text(), QStringLiteral("1 cliente ainda não foi perguntado sobre lembretes."));
    // Ana's refusal, Bia's acceptance and the two changes from the other desk make four; the
    // refused answer wrote none.
    QCOMPARE(linhas().size(), 4);

    // Duda, on Saturday, is a one-off name: she may be sent reminders, and
    // there is no entry to answer for.
    janela->MostrarDia(Sabado);
    tabela->setCurrentCell(0, 1);
    QVERIFY(Botao(*janela, 0, "btnEnviar")->isEnabled());
    QVERIFY(!aceita->isEnabled() && !recusa->isEnabled());
    QCOMPARE(aceita->toolTip(), QStringLiteral("Este cliente não está no cadastro de clientes."));
}

// The class is declared in a .cpp, so its generated meta-object code has to be included here for
// the slots to be found.
QTEST_MAIN(tst_Adm_Lembretes)
#include "tst_Adm_Lembretes.moc"
