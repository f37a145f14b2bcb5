#include "core/CalendarioIcs.h"
#include "forms/Adm_Lembretes.h"
#include "forms/Adm_RegistroTratamento.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// A Friday and the Monday after it, with the weekend of 05 and 06/12 between them.
const QDate Sexta(2026, 12, 4);
const QDate Segunda(2026, 12, 7);

// The grid of a day opening at 08:00: minute m is at y = m - 480 + 14.
QPoint NoBloco(int minuto)
{
    // For 09:30 this gives 570 - 480 + 14 = 104, halfway down a block from 09:00 to 10:00.
    return QPoint(300, minuto - H(8) + 14);
}

// Right-clicks at `ponto` and hands the context menu that opened, with its
// item captions, to `acao`, which may trigger one; the menu then closes.
void MenuDoBloco(QWidget *quadro, const QPoint &ponto, std::function<void(QMenu *, QStringList)> acao)
{
    // The menu has to be open, and the click to have returned, for the popup to be found on the
    // next line.
    QTest::mouseClick(quadro, Qt::RightButton, {}, ponto);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu, "o menu do bloco não abriu");
    QStringList itens;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            itens << a->text();
    // The menu is still open here, so the callback can read states, trigger an item or change the
    // data behind it first.
    acao(menu, itens);
    menu->close();
}

// Matches the whole caption and gives null when there is none, so callers that use the result
// directly rely on the item being in the menu.
QAction *Item(QMenu *menu, const QString &texto)
{
    for (QAction *a : menu->actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

// Ana's appointment on Friday at 09:00, with a telephone a chat can use; with
// `consentimento` >= 0 she is in the register with that code.
TVisita AnaNaSexta()
{
    TVisita ana = VisitaDeTeste("Ana", Sexta, H(9), H(10));
    ana.Telefone = QStringLiteral("(11) 98765-4321");
    return ana;
}

// Reads the register anew, so the copy has the stored ID and consent. Without Ana the test program
// aborts, as no caller could go on.
TCliente AnaGuardada()
{
    TClientes clientes;
    CarregarClientes(clientes);
    for (const TCliente &c : std::as_const(clientes))
        if (c.Nome == QStringLiteral("Ana"))
            return c;
    qFatal("Ana não está no cadastro");
}

// Takes the code as a plain int so that a test can also store one the enumeration does not name,
// such as 5.
void CadastrarAna(int consentimento)
{
    TCliente c;
    c.Nome = QStringLiteral("Ana");
    c.Telefone = QStringLiteral("(11) 98765-4321");
    c.Ativo = true;
    c.Consentimento = TConsentimento(consentimento);
    TClientes clientes{c};
    GravarClientes(clientes);
}

} // namespace

class tst_PrincipalLembretes : public QObject {
    Q_OBJECT

private slots:
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void menuAdministrativo();
    void menuDoBlocoPendente();
    void menuDoBlocoConcluido();
    void dadosDaEmpresaGuardados();
    void lembreteSoComConsentimento_data();
    void lembreteSoComConsentimento();
    void recusaDepoisDeAbrirOMenu();
    void registroDeTratamento();

private:
    TJanelaPrincipalDeTeste FJanela;
};

void tst_PrincipalLembretes::menuAdministrativo()
{
    TVigiaDeDialogo vigia;
    // Bia's visit today must not show up among the reminders; only Ana's, on Monday, should.
    const auto janela = FJanela.Abrir({VisitaDeTeste("Ana", Segunda, H(9), H(10)), VisitaDeTeste("Bia", Sexta, H(9), H(10))},
                                      Sexta, ExpedienteDeTeste());
    QDate dia;
    QStringList clientes;
    // The values are copied out while the window is open and compared after the trigger has
    // returned.
    AoAbrirDialogo<TfLembretes>([&](TfLembretes *lembretes) {
        dia = lembretes->Dia();
        clientes.clear();
        for (int i : lembretes->Linhas())
            clientes << QString::number(i);
        lembretes->reject();
    });
    auto *item = Filho<QAction>(janela.get(), "mnuLembretes");
    QCOMPARE(item->text(), QStringLiteral("Lembretes por WhatsApp"));
    QStringList menus;
    // An action lists every object it was added to; keeping only the menus shows that it sits in
    // exactly one, "Administrativo".
    for (QObject *dono : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(dono))
            menus << menu->title();
    QCOMPARE(menus, QStringList{QStringLiteral("Administrativo")});
    item->trigger();
    // Opened on Friday 04/12, the window starts on Monday 07/12 and not on one of the weekend
    // days.
    QCOMPARE(dia, Segunda);
    QCOMPARE(clientes.size(), 1);
}

void tst_PrincipalLembretes::menuDoBlocoPendente()
{
    TVisita ana = VisitaDeTeste("Ana", Sexta, H(9), H(10));
    ana.Telefone = QStringLiteral("(11) 98765-4321");
    const auto janela = FJanela.Abrir({ana}, Sexta, ExpedienteDeTeste());
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");

    QStringList itens;
    MenuDoBloco(quadro, NoBloco(H(9, 30)), [&](QMenu *menu, const QStringList &lidos) {
        itens = lidos;
        Item(menu, QStringLiteral("Enviar lembrete"))->trigger();
    });
    // A pending visit offers the two reminder items, the four confirmation marks and the export;
    // separators are left out by MenuDoBloco.
    QCOMPARE(itens, QStringList({"Enviar lembrete", "Copiar mensagem", "Não perguntado", "Lembrete enviado",
                                 "Confirmado", "Recusado", "Exportar para calendário (.ics)"}));
    QCOMPARE(FJanela.Apresentador.EnderecosAbertos.size(), 1);
    // The telephone is reduced to its digits, 11987654321, with 55 put in front.
    QCOMPARE(FJanela.Apresentador.EnderecosAbertos[0].path(), QStringLiteral("/5511987654321"));
    // Loads the book from the database on each call, so it tells what was stored. Index 0 is
    // enough, as Ana's is the only visit.
    const auto guardada = [] {
        TVisitas guardadas;
        CarregarAtendimentos(guardadas);
        return guardadas[0].Confirmacao;
    };
    // Sending the reminder is itself what sets the mark; no item for it was chosen.
    QCOMPARE(guardada(), cfLembreteEnviado);

    // The client's answer in one click; the menu shows the mark in force.
    MenuDoBloco(quadro, NoBloco(H(9, 30)), [&](QMenu *menu, const QStringList &) {
        QVERIFY(Item(menu, QStringLiteral("Lembrete enviado"))->isChecked());
        Item(menu, QStringLiteral("Confirmado"))->trigger();
    });
    QCOMPARE(guardada(), cfConfirmado);
    // The window's own copy has to follow the stored one, or the next menu would check the wrong
    // mark.
    QCOMPARE(janela->Agenda().Visitas()[0].Confirmacao, cfConfirmado);
    // The left button's behaviour is untouched: the right one selects nothing.
    QCOMPARE(janela->Selecionada(), -1);

    MenuDoBloco(quadro, NoBloco(H(9, 30)), [&](QMenu *menu, const QStringList &) {
        Item(menu, QStringLiteral("Copiar mensagem"))->trigger();
    });
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Olá, Ana!")));
}

void tst_PrincipalLembretes::menuDoBlocoConcluido()
{
    TVisita caio = VisitaDeTeste("Caio", Sexta, H(9), H(10), Concluido);
    // The report of a completed visit comes out as the DESCRIPTION of the calendar event, checked
    // below.
    caio.Relato = QStringLiteral("Feito.");
    const auto janela = FJanela.Abrir({caio}, Sexta, ExpedienteDeTeste());
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("caio")); // the extension is added
    FJanela.Apresentador.Arquivos.enqueue(arquivo);
    QStringList itens;
    MenuDoBloco(quadro, NoBloco(H(9, 30)), [&](QMenu *menu, const QStringList &lidos) {
        itens = lidos;
        Item(menu, QStringLiteral("Exportar para calendário (.ics)"))->trigger();
    });
    // Once the visit is completed, the reminder items and the confirmation marks are gone and the
    // export alone remains.
    QCOMPARE(itens, QStringList({"Exportar para calendário (.ics)"}));
    QFile ics(arquivo + QStringLiteral(".ics"));
    QVERIFY(ics.open(QIODevice::ReadOnly));
    const QByteArray texto = ics.readAll();
    TVisitas guardadas;
    CarregarAtendimentos(guardadas);
    // The UID is built from the stored ID, hence the reload.
    QVERIFY(texto.contains("UID:" + UidAtendimento(guardadas[0].ID).toUtf8()));
    QVERIFY(texto.contains("DESCRIPTION:Feito."));
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtInformacao);
}

// The company data are read on first use and kept: a change behind the
// program's back goes unseen, a failed read is tried again, and what the
// "Dados da empresa" dialog saves is what the reminder and the calendar file
// use next.
void tst_PrincipalLembretes::dadosDaEmpresaGuardados()
{
    TVigiaDeDialogo vigia;
    const auto janela = FJanela.Abrir({VisitaDeTeste("Ana", Sexta, H(9), H(10))}, Sexta, ExpedienteDeTeste());
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    const auto lembrete = [&] {
        QApplication::clipboard()->clear();
        MenuDoBloco(quadro, NoBloco(H(9, 30)),
                    [](QMenu *menu, const QStringList &) { Item(menu, QStringLiteral("Copiar mensagem"))->trigger(); });
        return QApplication::clipboard()->text();
    };

    // Unreadable at first use: reported, and nothing kept.
    FJanela.Banco->PerderPaginaWeb();
    FJanela.Banco->ExecutarIsql(QStringLiteral("ALTER TABLE CAD_EMPRESA ALTER NOME_FANTASIA TO NOME_OCULTO;"));
    QCOMPARE(lembrete(), QString());
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QVERIFY(FJanela.Apresentador.Mensagens[0].texto.startsWith(
        QStringLiteral("Não foi possível ler os dados da empresa.\n")));
    FJanela.Banco->ExecutarIsql(QStringLiteral("ALTER TABLE CAD_EMPRESA ALTER NOME_OCULTO TO NOME_FANTASIA;"));
    GravarEmpresa({.NomeFantasia = QStringLiteral("Salão Bela"), .Endereco = QStringLiteral("Rua A 1")});
    QVERIFY(lembrete().endsWith(QStringLiteral("Salão Bela")));

    FJanela.Banco->ExecutarIsql(
        QStringLiteral("UPDATE CAD_EMPRESA SET NOME_FANTASIA = 'Por fora', ENDERECO = 'Rua B 2' WHERE ID = 1;"));
    QVERIFY(lembrete().endsWith(QStringLiteral("Salão Bela")));
    AoAbrirDialogo<QDialog>([](QDialog *dialogo) {
        QCOMPARE(Filho<QLineEdit>(dialogo, "edtValor1")->text(), QStringLiteral("Salão Bela"));
        Filho<QLineEdit>(dialogo, "edtValor1")->setText(QStringLiteral("Salão Nova"));
        Filho<QLineEdit>(dialogo, "edtValor2")->setText(QStringLiteral("Rua Nova 3"));
        dialogo->accept();
    });
    for (QAction *acao : janela->findChildren<QAction *>())
        if (acao->text() == QStringLiteral("Dados da empresa"))
            acao->trigger();

    FJanela.Banco->ExecutarIsql(QStringLiteral("UPDATE CAD_EMPRESA SET ENDERECO = 'Rua C 4' WHERE ID = 1;"));
    QVERIFY(lembrete().endsWith(QStringLiteral("Salão Nova")));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ana.ics"));
    FJanela.Apresentador.Arquivos.enqueue(arquivo);
    MenuDoBloco(quadro, NoBloco(H(9, 30)), [](QMenu *menu, const QStringList &) {
        Item(menu, QStringLiteral("Exportar para calendário (.ics)"))->trigger();
    });
    QFile ics(arquivo);
    QVERIFY(ics.open(QIODevice::ReadOnly));
    QVERIFY(ics.readAll().contains("LOCATION:Rua Nova 3"));
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 2); // the failed read, then where the file went
}

void tst_PrincipalLembretes::lembreteSoComConsentimento_data()
{
    QTest::addColumn<bool>("peloBloco"); // the block's menu, else the reminders window
    QTest::addColumn<int>("guardado");   // Ana's code in the register; -1: not registered
    QTest::addColumn<QString>("motivo"); // empty: the reminder goes

    // The two reasons differ on purpose of the check: a refusal and a code that cannot be
    // understood both stop the reminder, but the user is told which it was.
    const QString recusou = QStringLiteral("Cliente recusou receber lembretes");
    const QString desconhecido = QStringLiteral("Consentimento para lembretes desconhecido no cadastro");
    // Five cases for each of the two ways, ten rows in all. A client who was never asked, or is
    // not in the register, still gets the reminder; only a refusal or an unknown code stops it.
    for (const bool bloco : {true, false}) {
        const char *caminho = bloco ? "menu do bloco" : "janela de lembretes";
        QTest::addRow("%s: recusou", caminho) << bloco << int(csRecusa) << recusou;
        QTest::addRow("%s: código desconhecido", caminho) << bloco << 5 << desconhecido;
        QTest::addRow("%s: aceitou", caminho) << bloco << int(csAceita) << "";
        QTest::addRow("%s: não perguntado", caminho) << bloco << int(csNaoPerguntado) << "";
        QTest::addRow("%s: não cadastrada", caminho) << bloco << -1 << "";
    }
}

// Whichever way the user goes, a client who may not receive reminders never
// gets to the chat's address: the item or button is disabled with the reason,
// and the window's own send stops at the same check.
void tst_PrincipalLembretes::lembreteSoComConsentimento()
{
    QFETCH(bool, peloBloco);
    QFETCH(int, guardado);
    QFETCH(QString, motivo);

    TVigiaDeDialogo vigia;
    const auto janela = FJanela.Abrir({AnaNaSexta()}, Sexta, ExpedienteDeTeste(), [guardado] {
        // With -1 nothing is registered, so Ana exists only as the name on the appointment.
        if (guardado >= 0)
            CadastrarAna(guardado);
    });
    if (peloBloco) {
        MenuDoBloco(Filho<QWidget>(janela.get(), "Quadro"), NoBloco(H(9, 30)), [&](QMenu *menu, const QStringList &) {
            for (const QString &texto : {QStringLiteral("Enviar lembrete"), QStringLiteral("Copiar mensagem")}) {
                QAction *item = Item(menu, texto);
                // Sending and copying follow the same rule: enabled exactly when there is no
                // reason against it.
                QCOMPARE(item->isEnabled(), motivo.isEmpty());
                if (!motivo.isEmpty())
                    QCOMPARE(item->toolTip(), motivo);
            }
            // Triggered in every row. A disabled QAction ignores the call, so with a reason set no
            // address may open, which the count after the branch checks.
            Item(menu, QStringLiteral("Enviar lembrete"))->trigger();
        });
    } else {
        AoAbrirDialogo<TfLembretes>([&](TfLembretes *lembretes) {
            // The window does not open on today, so Friday has to be chosen before row 0 is Ana's.
            lembretes->MostrarDia(Sexta);
            auto *tabela = Filho<QTableWidget>(lembretes, "tblLembretes");
            // The button sits inside the widget of column 7 and is found by name there; column 5
            // shows the reason, or nothing when the reminder may go.
            auto *enviar = tabela->cellWidget(0, 7)->findChild<QPushButton *>(QStringLiteral("btnEnviar"));
            QCOMPARE(enviar->isEnabled(), motivo.isEmpty());
            QCOMPARE(tabela->item(0, 5)->text(), motivo);
            QTest::mouseClick(enviar, Qt::LeftButton);
            // Calling Enviar directly goes past the disabled button, so here it is the window's
            // own check that has to refuse.
            if (!motivo.isEmpty())
                QVERIFY(!lembretes->Enviar(lembretes->Linhas()[0]));
            lembretes->reject();
        });
        Filho<QAction>(janela.get(), "mnuLembretes")->trigger();
    }
    // One address when the reminder may go, none otherwise, whichever way was taken.
    QCOMPARE(FJanela.Apresentador.EnderecosAbertos.size(), motivo.isEmpty() ? 1 : 0);
    // Only in the reminders window was a send attempted past the disabled control, so only there
    // is the message compared.
    if (!motivo.isEmpty() && !peloBloco)
        QCOMPARE(FJanela.Apresentador.Mensagens.last().texto,
                 QStringLiteral("Não foi possível enviar o lembrete: %1.").arg(motivo));
}

// The menu opened while Ana accepted; her refusal, stored at another desk
// before the item was chosen, still stops the reminder.
void tst_PrincipalLembretes::recusaDepoisDeAbrirOMenu()
{
    const auto janela =
        FJanela.Abrir({AnaNaSexta()}, Sexta, ExpedienteDeTeste(), [] { CadastrarAna(csAceita); });
    MenuDoBloco(Filho<QWidget>(janela.get(), "Quadro"), NoBloco(H(9, 30)), [&](QMenu *menu, const QStringList &) {
        QAction *enviar = Item(menu, QStringLiteral("Enviar lembrete"));
        // Proves that the menu was built while she still accepted; otherwise the disabled item
        // would stop the reminder and the later check would go untested.
        QVERIFY(enviar->isEnabled());
        // A copy read from the database stands for the other desk: the refusal is stored without
        // the open window or its menu taking part.
        TCliente outraMesa = AnaGuardada();
        GravarConsentimento(outraMesa, csRecusa);
        enviar->trigger();
    });
    // The item was enabled, so the refusal can only have been noticed by looking at the consent
    // again when it was triggered.
    QVERIFY(FJanela.Apresentador.EnderecosAbertos.isEmpty());
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].texto,
             QStringLiteral("Não foi possível enviar o lembrete: Cliente recusou receber lembretes."));
}

void tst_PrincipalLembretes::registroDeTratamento()
{
    TVigiaDeDialogo vigia;
    qint32 ana = 0;
    // Ana is registered as not asked and then refuses. Her ID is kept for the expected text, as it
    // is known only after reading her back.
    const auto janela = FJanela.Abrir({}, Sexta, ExpedienteDeTeste(), [&ana] {
        CadastrarAna(csNaoPerguntado);
        TCliente cliente = AnaGuardada();
        GravarConsentimento(cliente, csRecusa);
        ana = cliente.ID;
    });
    auto *item = Filho<QAction>(janela.get(), "mnuRegistroTratamento");
    QCOMPARE(item->text(), QStringLiteral("Registro de tratamento de dados"));
    QStringList menus;
    for (QObject *dono : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(dono))
            menus << menu->title();
    QCOMPARE(menus, QStringList{QStringLiteral("Administrativo")});
    TRegistroTratamento linhas;
    AoAbrirDialogo<TfRegistroTratamento>([&](TfRegistroTratamento *registro) {
        linhas = registro->Linhas();
        registro->reject();
    });
    item->trigger();
    // One line for the change of consent; registering Ana beforehand added none.
    QCOMPARE(linhas.size(), 1);
    // The line names the client by ID, not by name, and gives the old and the new consent in
    // words.
    QCOMPARE(linhas[0].Descricao,
             QStringLiteral("Cliente %1: consentimento para lembretes alterado de Não perguntado para Recusa.").arg(ana));
    QCOMPARE(linhas[0].Usuario, QStringLiteral("SYSDBA"));
}

QTEST_MAIN(tst_PrincipalLembretes)
#include "tst_PrincipalLembretes.moc"
