#include "forms/Mod_Agendamento.h"

#include "core/Relogio.h"
#include "forms/Mod_Repeticao.h"
#include "forms/Sel_Clientes.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <QScopeGuard>
#include <memory>

namespace {

// Today is a Saturday; the book's appointments lie in the week before.
const QDate Hoje(2024, 5, 18);
// Wednesday serves as the working day and Sunday as the day off under the setting 62 used further
// down.
const QDate Quarta(2024, 5, 15);
const QDate Domingo(2024, 5, 19);

// Times are minutes since midnight, so 540 to 600 is 09:00 to 10:00. Each booking built here gets
// the ID 1, so the tests tell bookings apart by their index in the book.
TVisita Atendimento(const QString &cliente, const QString &telefone, const QDate &dia, int inicio, int fim)
{
    TVisita v;
    v.ID = 1;
    v.Cliente = cliente;
    v.Telefone = telefone;
    v.Servico = QStringLiteral("Corte");
    v.Dia = dia;
    v.Inicio = inicio;
    v.Fim = fim;
    v.TipoAtendimento = taEstabelecimento;
    return v;
}

// 0 and 1 lie inside the working hours of Wednesday; 2 and 3 were stored as
// exceptions (after closing, and on a Sunday).
const TVisitas Agenda{
    Atendimento("Ana Paula", "1111", Quarta, 540, 600),
    Atendimento("Bruno", "2222", Quarta, 660, 720),
    Atendimento("Ana Paula", "1111", Quarta, 1080, 1140),
    Atendimento("Bruno", "2222", Domingo, 600, 660),
};

// Of these five the editor offers two, Ana Paula and Bruno: Carla fails on the first flag, Davi on
// the second, and the fifth repeats Ana's name and phone but for case. Its different address would
// show up in localizarCliente if the wrong one of the pair were kept.
const TClientes Clientes{
    {1, "Ana Paula", "1111", "Rua A, 1", 0, true, false},
    {2, "Bruno", "2222", "", 0, true, false},
    {3, "Carla", "3333", "Rua C, 3", 0, false, false},   // deactivated
    {4, "Davi", "4444", "Rua D, 4", 0, true, true},      // deleted
    {5, "ana paula", "1111", "Outra rua", 0, true, false}, // same entry text as Ana's
};

// The tests pick Corte as entry 1 of the service list. Antigo has its first flag off, so a booking
// that names it is shown as a one-off service with that name as the description.
const TServicos Servicos{
    {1, "Corte", 0, true, false},
    {2, "Escova", 0, true, false},
    {3, "Antigo", 0, false, false},
};

// An empty text means the editor has no objection; the tests compare with QString() for that.
QString Aviso(QWidget *editor)
{
    return Filho<QLabel>(editor, "lblAviso")->text();
}

QStringList Entradas(QComboBox *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->itemText(i);
    return textos;
}

QStringList Entradas(QListWidget *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text();
    return textos;
}

// As the user picks an entry of a drop-down list.
void Escolher(QComboBox *lista, int entrada)
{
    // setCurrentIndex alone does not emit activated, which Qt keeps for choices made by the user,
    // so the signal is sent by hand for handlers tied to it.
    lista->setCurrentIndex(entrada);
    emit lista->activated(entrada);
}

// The key goes where the keyboard would send it: the focused control.
void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = {})
{
    // Needs an active window: without one focusWidget() is null and the key has nowhere to go.
    // Abrir waits for the activation for this reason.
    QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
}

// A new appointment as the main window prepares it: Wednesday 14:00-14:45.
TVisita NovaVisita(const TDisponibilidade &d)
{
    TVisita v;
    v.Dia = Quarta;
    v.Inicio = 840;
    v.Fim = 885;
    // The place comes from the availability, so a test that changes the preferred place or the
    // mode must pass the same d here and to Abrir.
    v.TipoAtendimento = TipoSugerido(d);
    return v;
}

} // namespace

class tst_Mod_Agendamento : public QObject {
    Q_OBJECT

private:
    // Opens the editor as the main window does, shown and active, over a
    // book holding `agenda`; the book lives until the next opening.
    std::unique_ptr<TfAgendamento> Abrir(int indice, const TVisita &visita, bool remarcar = false,
                                         const TDisponibilidade &d = {}, const TVisitas &agenda = Agenda);

    // One book shared by the tests and reloaded by Abrir. The callback has an empty body, so
    // whatever the book passes to it goes no further.
    TAgenda FAgenda{[](TVisitas &, TAlteracoes<TVisita> &) {}};

private slots:
    // Qt Test runs these slots in the order declared and feeds a test from the _data slot of the
    // same name where there is one. Abrir is declared outside this section, so it is not taken for
    // a test.
    void initTestCase();
    void cleanupTestCase();

    void modos_data();
    void modos();
    void ordemDasConferencias();
    void listaDeClientes();
    void clienteDesativado();
    void clienteRenomeado();
    void localizarCliente();
    void servicoDoAtendimento_data();
    void servicoDoAtendimento();
    void locais_data();
    void locais();
    void sugestoes();
    void margens();
    void repetir();
    void foraDoExpediente_data();
    void foraDoExpediente();
    void remarcar_data();
    void remarcar();
    void enterAvanca();
    void realceDeixaOCampo();
    void escFechaListaPrimeiro();
    void faltasDoCliente();
};

std::unique_ptr<TfAgendamento> tst_Mod_Agendamento::Abrir(int indice, const TVisita &visita, bool remarcar,
                                                          const TDisponibilidade &d, const TVisitas &agenda)
{
    // Bookings and availability are replaced on each opening, but the margins are not touched
    // here; margens clears those itself. An editor is prepared with this same book, so an earlier
    // one should no longer be in use when the next is opened.
    FAgenda.Carregar(agenda);
    FAgenda.DefinirDisponibilidade(d);
    auto editor = std::make_unique<TfAgendamento>(nullptr);
    // An index of -1 stands for a new booking. From 0 up it is the position in agenda of the
    // booking being edited, and visita must then be that same booking.
    editor->Preparar(FAgenda, indice, visita, remarcar);
    editor->SugerirClientes(Clientes);
    editor->SugerirServicos(Servicos);
    editor->show();
    // This only warns and the test goes on; a missing activation then tends to show up as a failed
    // focus or key check.
    if (!QTest::qWaitForWindowActive(editor.get()))
        qWarning("o editor não ficou ativo");
    return editor;
}

void tst_Mod_Agendamento::initTestCase()
{
    // Saturday at 10:00. With the real clock the days proposed in remarcar would move with the
    // calendar.
    Relogio::Fixar(QDateTime(Hoje, QTime(10, 0)));
}

void tst_Mod_Agendamento::cleanupTestCase()
{
    Relogio::Liberar();
}

void tst_Mod_Agendamento::modos_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("remarcar");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("dataLivre");
    QTest::addColumn<bool>("cadastroLivre");
    QTest::addColumn<QString>("foco");
    // Read by QTEST in modos, which looks the column up by name, so no QFETCH variable exists for
    // it.
    QTest::addColumn<bool>("repetir");

    // A new booking leaves everything open. Editing locks only the day, while rescheduling frees
    // the day, locks client, service and place, and therefore starts with the focus on the day.
    QTest::newRow("novo") << -1 << false << "Novo agendamento" << true << true << "cboCliente" << true;
    QTest::newRow("editar") << 0 << false << "Editar atendimento" << false << true << "cboCliente" << false;
    QTest::newRow("remarcar") << 0 << true << "Remarcar atendimento" << true << false << "dtpDia" << false;
}

void tst_Mod_Agendamento::modos()
{
    QFETCH(int, indice);
    QFETCH(bool, remarcar);
    QFETCH(QString, titulo);
    QFETCH(bool, dataLivre);
    QFETCH(bool, cadastroLivre);
    QFETCH(QString, foco);

    // The index is tested first, so Agenda is not read at -1.
    const auto editor = Abrir(indice, indice < 0 ? NovaVisita({}) : Agenda[indice], remarcar);
    QCOMPARE(editor->windowTitle(), titulo);
    QCOMPARE(Filho<QLabel>(editor.get(), "lblTitulo")->text(), titulo);
    QCOMPARE(Filho<QDateEdit>(editor.get(), "dtpDia")->isEnabled(), dataLivre);
    for (const char *lista : {"cboCliente", "cboServico", "cboTipoAtendimento"})
        QCOMPARE(Filho<QComboBox>(editor.get(), lista)->isEnabled(), cadastroLivre);
    QCOMPARE(Filho<QPushButton>(editor.get(), "btnLocalizarCliente")->isEnabled(), cadastroLivre);
    for (const char *edicao : {"edtTelefone", "edtServico", "edtEndereco"})
        QCOMPARE(Filho<QLineEdit>(editor.get(), edicao)->isReadOnly(), !cadastroLivre);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // Only a new appointment becomes a series.
    QTEST(Filho<QPushButton>(editor.get(), "btnRepetir")->isEnabled(), "repetir");

    // F3 opens the picker except when rescheduling.
    TVigiaDeDialogo vigia;
    bool abriu = false;
    // Queued before F3, because the modal picker holds Tecla until it is closed; the timer then
    // fires inside the picker's own event loop and rejects it.
    QTimer::singleShot(0, qApp, [&abriu] {
        if (auto *seletor = qobject_cast<TfSelecionarCliente *>(QApplication::activeModalWidget())) {
            abriu = true;
            seletor->reject();
        }
    });
    Tecla(Qt::Key_F3);
    // When F3 opens nothing, the timer is still pending. It runs here, while abriu, which it
    // captured by reference, still exists.
    QCoreApplication::processEvents();
    QCOMPARE(abriu, cadastroLivre);
}

// Starting with every field wrong, each save names the first fault; mending
// it brings up the next one, until the appointment is taken.
void tst_Mod_Agendamento::ordemDasConferencias()
{
    TDisponibilidade d;
    d.AtendimentoPreferido = taVisitaExterna;
    const auto editor = Abrir(-1, NovaVisita(d), false, d);
    auto *cliente = Filho<QComboBox>(editor.get(), "cboCliente");
    auto *telefone = Filho<QLineEdit>(editor.get(), "edtTelefone");
    auto *descricao = Filho<QLineEdit>(editor.get(), "edtServico");
    auto *endereco = Filho<QLineEdit>(editor.get(), "edtEndereco");
    auto *inicio = Filho<QLineEdit>(editor.get(), "edtInicio");
    auto *fim = Filho<QLineEdit>(editor.get(), "edtFim");
    inicio->setText("8:00");
    fim->setText("24:00");

    const auto salvar = [&editor] {
        Tecla(Qt::Key_F12);
        return Aviso(editor.get());
    };
    QCOMPARE(cliente->currentIndex(), -1);
    QCOMPARE(salvar(), "Selecione um cliente.");

    Escolher(cliente, 1); // Bruno, who has no address
    QCOMPARE(telefone->text(), "2222");
    telefone->setText("   ");
    const QString preencha = "Preencha cliente, telefone, serviço e data.";
    QCOMPARE(salvar(), preencha);
    telefone->setText(" 2222-0000 ");
    QCOMPARE(salvar(), preencha); // one-off service without a description
    descricao->setText(" Corte masculino ");
    QCOMPARE(salvar(), "Informe o endereço da visita externa.");
    endereco->setText(" Rua B, 2 ");

    const QString formato = "Informe início e fim no formato HH:MM, entre 00:00 e 23:59.";
    QCOMPARE(salvar(), formato);
    inicio->setText("08:00");
    QCOMPARE(salvar(), formato);
    fim->setText("08:00");
    QCOMPARE(salvar(), "O horário de fim precisa ser posterior ao início no mesmo dia.");
    fim->setText("09:30");
    QCOMPARE(salvar(), "Conflito com Ana Paula, das 09:00 às 10:00. Ajuste o horário.");
    QVERIFY(editor->isVisible());

    // Touching Ana's end and Bruno's start is no conflict.
    inicio->setText("10:00");
    fim->setText("11:00");
    QCOMPARE(salvar(), QString());
    QCOMPARE(editor->result(), int(QDialog::Accepted));

    TVisita esperado = NovaVisita(d);
    esperado.IdCliente = 2; // the register's key goes with the chosen client
    esperado.Cliente = "Bruno";
    esperado.Telefone = "2222-0000";
    esperado.Servico = "Corte masculino";
    esperado.Endereco = "Rua B, 2";
    esperado.Inicio = 600;
    esperado.Fim = 660;
    QCOMPARE(editor->Visita, esperado);
}

void tst_Mod_Agendamento::listaDeClientes()
{
    const auto editor = Abrir(-1, NovaVisita({}));
    auto *cliente = Filho<QComboBox>(editor.get(), "cboCliente");
    // Only active clients, and of two entries equal but for case only the first.
    QCOMPARE(Entradas(cliente), (QStringList{"Ana Paula — 1111", "Bruno — 2222"}));
    QCOMPARE(Aviso(editor.get()), QString());

    // With no client to offer the editor says so at once, and saving keeps this notice instead of
    // asking for a client to be selected.
    editor->SugerirClientes({});
    QCOMPARE(Aviso(editor.get()), "Cadastre ou reative um cliente em Cadastros > Clientes.");
    Tecla(Qt::Key_F12);
    QCOMPARE(Aviso(editor.get()), "Cadastre ou reative um cliente em Cadastros > Clientes.");
}

// An appointment linked to its register entry shows the entry as it is now,
// renamed since; saved, it keeps the link and takes the entry's name.
void tst_Mod_Agendamento::clienteRenomeado()
{
    TVisita visita = Atendimento("Bruno Antigo", "2222-0", Quarta, 900, 960);
    visita.IdCliente = 2;
    TVisitas agenda = Agenda;
    agenda.append(visita);
    const auto editor = Abrir(int(agenda.size()) - 1, visita, false, {}, agenda);
    QCOMPARE(Filho<QComboBox>(editor.get(), "cboCliente")->currentText(), "Bruno — 2222");
    Tecla(Qt::Key_F12);
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(editor->Visita.IdCliente, 2);
    QCOMPARE(editor->Visita.Cliente, "Bruno");
}

void tst_Mod_Agendamento::clienteDesativado()
{
    TVisita visita = Atendimento("Carla", "3333", Quarta, 900, 960);
    visita.TipoAtendimento = taVisitaExterna;
    visita.Endereco = "Rua Nova, 9";
    TVisitas agenda = Agenda;
    // Appended to the four bookings of Agenda, so its index is 4. 900 to 960 is 15:00 to 16:00,
    // which meets no other booking on Wednesday.
    agenda.append(visita);
    const auto editor = Abrir(agenda.size() - 1, visita, false, {}, agenda);
    auto *cliente = Filho<QComboBox>(editor.get(), "cboCliente");
    // A stored client who is no longer offered stays as a marked entry of this booking. The mark
    // must not reach the saved name, which the comparison with visita at the end would show.
    QCOMPARE(cliente->currentText(), "Carla — 3333 (neste agendamento)");

    // The picker offers the active clients only.
    TVigiaDeDialogo vigia;
    QStringList oferecidos;
    // Set up before F3, since the picker holds Tecla until the handler rejects it; oferecidos is
    // therefore filled when Tecla returns. Rejecting must leave Carla chosen.
    AoAbrirDialogo<TfSelecionarCliente>([&oferecidos](TfSelecionarCliente *seletor) {
        const QAbstractItemModel *linhas = seletor->findChild<QTableView *>("dbgConsulta")->model();
        for (int linha = 0; linha < linhas->rowCount(); ++linha)
            oferecidos << linhas->index(linha, 0).data().toString();
        seletor->reject();
    });
    Tecla(Qt::Key_F3);
    QCOMPARE(oferecidos, (QStringList{"Ana Paula", "Bruno"}));
    QCOMPARE(cliente->currentText(), "Carla — 3333 (neste agendamento)");

    // The offscreen platform gives the focus back to the editor only when asked.
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    Tecla(Qt::Key_F12);
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(editor->Visita, visita);
}

void tst_Mod_Agendamento::localizarCliente()
{
    const auto editor = Abrir(-1, NovaVisita({}));
    // The focus starts away from the client list, so that ending there is the result of picking a
    // client.
    Filho<QLineEdit>(editor.get(), "edtTelefone")->setFocus();
    TVigiaDeDialogo vigia;
    AoAbrirDialogo<TfSelecionarCliente>([](TfSelecionarCliente *seletor) {
        auto *pesquisa = seletor->findChild<QLineEdit *>("edtPesquisa");
        // The capitals must still find Ana Paula, so the search may not depend on case. F12 in the
        // picker takes the row found.
        pesquisa->setText("PAULA");
        QTest::keyClick(pesquisa, Qt::Key_F12);
    });
    QTest::mouseClick(Filho<QPushButton>(editor.get(), "btnLocalizarCliente"), Qt::LeftButton);

    auto *cliente = Filho<QComboBox>(editor.get(), "cboCliente");
    QCOMPARE(cliente->currentText(), "Ana Paula — 1111");
    QCOMPARE(Filho<QLineEdit>(editor.get(), "edtTelefone")->text(), "1111");
    // Her own address and not "Outra rua": the picker leads to the entry kept in the list, not to
    // the duplicate.
    QCOMPARE(Filho<QLineEdit>(editor.get(), "edtEndereco")->text(), "Rua A, 1");
    QCOMPARE(editor->focusWidget(), cliente);
}

// A client's recent no-shows follow the name in the list and in the picker,
// and the picker still finds the client by the list entry.
void tst_Mod_Agendamento::faltasDoCliente()
{
    const auto editor = Abrir(-1, NovaVisita({}));
    // Replaces the clients given by Abrir. The key is built from the name in capitals and must
    // still meet the entry "Ana Paula", so the match may not depend on case.
    editor->SugerirClientes(Clientes, {{ChaveContato(QStringLiteral("ANA PAULA"), QStringLiteral("1111")), 2}});
    auto *cliente = Filho<QComboBox>(editor.get(), "cboCliente");
    QCOMPARE(cliente->itemText(0), QStringLiteral("Ana Paula — 1111 · 2 faltas em 12 meses"));
    QCOMPARE(cliente->itemText(1), QStringLiteral("Bruno — 2222"));
    // No real count is -1, so a picker that never opened fails the check below.
    int faltas = -1;
    TVigiaDeDialogo vigia;
    AoAbrirDialogo<TfSelecionarCliente>([&faltas](TfSelecionarCliente *seletor) {
        // Row 0 is Ana and column 2 holds her count. F12 with nothing typed in the search takes
        // that first row.
        faltas = seletor->findChild<QTableView *>("dbgConsulta")->model()->index(0, 2).data().toInt();
        QTest::keyClick(seletor->findChild<QLineEdit *>("edtPesquisa"), Qt::Key_F12);
    });
    QTest::mouseClick(Filho<QPushButton>(editor.get(), "btnLocalizarCliente"), Qt::LeftButton);
    QCOMPARE(faltas, 2);
    QCOMPARE(cliente->currentIndex(), 0);
}

void tst_Mod_Agendamento::servicoDoAtendimento_data()
{
    QTest::addColumn<QString>("servico");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("descricao");

    // The register is searched without regard to case and its spelling wins: "ESCOVA" is saved as
    // "Escova".
    QTest::newRow("do cadastro, outra caixa") << "ESCOVA" << "Escova" << QString();
    // A service that is no longer offered is not lost: the booking keeps its name as the
    // description of a one-off service.
    QTest::newRow("removido do cadastro") << "Antigo" << "Serviço avulso" << "Antigo";
    QTest::newRow("avulso") << "Lavagem" << "Serviço avulso" << "Lavagem";
}

void tst_Mod_Agendamento::servicoDoAtendimento()
{
    QFETCH(QString, servico);
    QFETCH(QString, escolhido);
    QFETCH(QString, descricao);

    TVisitas agenda = Agenda;
    agenda[0].Servico = servico;
    const auto editor = Abrir(0, agenda[0], false, {}, agenda);
    QCOMPARE(Filho<QComboBox>(editor.get(), "cboServico")->currentText(), escolhido);
    auto *edicao = Filho<QLineEdit>(editor.get(), "edtServico");
    QCOMPARE(edicao->text(), descricao);
    QCOMPARE(edicao->isVisible(), escolhido == "Serviço avulso");
    QCOMPARE(Filho<QLabel>(editor.get(), "lblServicoAvulso")->isVisible(), edicao->isVisible());

    Tecla(Qt::Key_F12);
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    // The expected service is the description for a one-off and the name in the list otherwise;
    // opening and saving must not lose either.
    QCOMPARE(editor->Visita.Servico, descricao.isEmpty() ? escolhido : descricao);
}

void tst_Mod_Agendamento::locais_data()
{
    QTest::addColumn<TModoAtendimento>("modo");
    QTest::addColumn<bool>("existente");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("endereco");

    const QString externa = TextoTipoAtendimento[taVisitaExterna];
    const QString local = TextoTipoAtendimento[taEstabelecimento];
    const QString legenda = "&Local do atendimento";
    // Ana's register address, or the address stored with the external visit.
    QTest::newRow("ambos, novo") << maAmbos << false << QStringList{externa, local} << local << legenda << "";
    // With a single place there is nothing to choose, so the list is hidden and its only entry
    // becomes the caption.
    QTest::newRow("só estabelecimento, novo")
        << maSoEstabelecimento << false << QStringList{local} << local << local << "";
    QTest::newRow("só visita, novo") << maSoVisita << false << QStringList{externa} << externa << externa
                                     << "Rua A, 1";
    // A stored external visit keeps its place on offer although the mode allows only the premises.
    // Both entries appear, and the booking can be saved as it was.
    QTest::newRow("só estabelecimento, visita externa guardada")
        << maSoEstabelecimento << true << QStringList{externa, local} << externa << legenda << "Rua X, 10";
}

void tst_Mod_Agendamento::locais()
{
    QFETCH(TModoAtendimento, modo);
    QFETCH(bool, existente);
    QFETCH(QStringList, entradas);
    QFETCH(QString, escolhido);
    QFETCH(QString, rotulo);
    QFETCH(QString, endereco);

    TDisponibilidade d;
    d.ModoAtendimento = modo;
    // The changed copy is loaded only for an existing booking; a new one is opened over the plain
    // Agenda.
    TVisitas agenda = Agenda;
    agenda[0].TipoAtendimento = taVisitaExterna;
    agenda[0].Endereco = "Rua X, 10";
    const auto editor = existente ? Abrir(0, agenda[0], false, d, agenda) : Abrir(-1, NovaVisita(d), false, d);

    auto *lista = Filho<QComboBox>(editor.get(), "cboTipoAtendimento");
    QCOMPARE(Entradas(lista), entradas);
    QCOMPARE(lista->currentText(), escolhido);
    QCOMPARE(lista->isVisible(), entradas.size() > 1);
    QCOMPARE(Filho<QLabel>(editor.get(), "lblTipoAtendimento")->text(), rotulo);
    const bool externa = escolhido == TextoTipoAtendimento[taVisitaExterna];
    QCOMPARE(Filho<QLineEdit>(editor.get(), "edtEndereco")->isVisible(), externa);
    QCOMPARE(Filho<QLabel>(editor.get(), "lblEndereco")->isVisible(), externa);

    // A new booking needs a client and a service before it can be saved; choosing Ana also brings
    // in her register address.
    if (!existente) {
        Escolher(Filho<QComboBox>(editor.get(), "cboCliente"), 0); // Ana, of Rua A
        Escolher(Filho<QComboBox>(editor.get(), "cboServico"), 1);
    }
    Tecla(Qt::Key_F12);
    QCOMPARE(Aviso(editor.get()), QString());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(editor->Visita.TipoAtendimento, externa ? taVisitaExterna : taEstabelecimento);
    // At the premises the address is saved empty, even though Ana has one in the register.
    QCOMPARE(editor->Visita.Endereco, endereco);
}

void tst_Mod_Agendamento::sugestoes()
{
    // Ana's 09:00-10:00 is being edited, so its own time is offered.
    const auto editor = Abrir(0, Agenda[0]);
    auto *lista = Filho<QListWidget>(editor.get(), "lstHorarios");
    auto *duracao = Filho<QLineEdit>(editor.get(), "edtDuracao");
    auto *estado = Filho<QLabel>(editor.get(), "lblEstadoHorarios");
    QCOMPARE(Filho<QLabel>(editor.get(), "lblSugestoes")->text(), "Horários livres · horários seguidos");
    QCOMPARE(duracao->text(), "60");
    // Hourly slots from 08:00 to 17:00. 11:00 belongs to Bruno and 12:00 to 13:00 is the break,
    // which leaves three slots before it and four after.
    QCOMPARE(Entradas(lista), (QStringList{"08:00 - 09:00", "09:00 - 10:00", "10:00 - 11:00", "13:00 - 14:00",
                                           "14:00 - 15:00", "15:00 - 16:00", "16:00 - 17:00"}));
    QVERIFY(lista->isVisible());
    QCOMPARE(estado->text(), QString());

    lista->setFocus();
    // Rows count from zero, so 3 is "13:00 - 14:00"; selecting it fills both time fields.
    lista->setCurrentRow(3);
    QCOMPARE(Filho<QLineEdit>(editor.get(), "edtInicio")->text(), "13:00");
    QCOMPARE(Filho<QLineEdit>(editor.get(), "edtFim")->text(), "14:00");

    // Zero lies below the accepted range, so the list gives way to the explanation.
    duracao->setText("0");
    QVERIFY(!lista->isVisible());
    QCOMPARE(estado->text(), "Informe a duração de 1 a 1439 minutos.");
    // 240 minutes fit only from 13:00 to 17:00. The morning has 180 free minutes at most, from
    // 08:00 until Bruno at 11:00.
    duracao->setText("240");
    QCOMPARE(Entradas(lista), (QStringList{"13:00 - 17:00"}));
}

// With 30 minutes of travel, a visit keeps them from Ana's and Bruno's
// appointments at the premises: the free slots leave them out, they follow the
// place chosen, and a save refused only by the travel says so.
void tst_Mod_Agendamento::margens()
{
    TDisponibilidade d;
    d.AtendimentoPreferido = taVisitaExterna;
    d.Deslocamento = 30;
    // Set before Abrir, so the first list of slots already counts the 30 minutes.
    FAgenda.DefinirMargens(MargensDe(Servicos, d));
    // FAgenda is shared with the other tests and Abrir does not clear the margins. The guard does,
    // even when a failed QCOMPARE returns early. Being declared before editor, it runs after the
    // editor is gone.
    const auto semMargens = qScopeGuard([this] { FAgenda.DefinirMargens({}); });
    const auto editor = Abrir(-1, NovaVisita(d), false, d);
    auto *lista = Filho<QListWidget>(editor.get(), "lstHorarios");
    auto *local = Filho<QComboBox>(editor.get(), "cboTipoAtendimento");
    Escolher(Filho<QComboBox>(editor.get(), "cboCliente"), 0); // Ana, of Rua A
    Escolher(Filho<QComboBox>(editor.get(), "cboServico"), 1);
    QCOMPARE(local->currentData().toInt(), int(taVisitaExterna));
    // The visit takes 45 minutes. Before Ana only 08:00 to 08:30 is left, and between Ana and
    // Bruno the two margins use up the whole hour from 10:00 to 11:00. The afternoon holds five
    // visits; a sixth from 16:45 would end at 17:30, after closing.
    QCOMPARE(Entradas(lista), (QStringList{"13:00 - 13:45", "13:45 - 14:30", "14:30 - 15:15", "15:15 - 16:00",
                                           "16:00 - 16:45"}));

    // This overlaps nobody but starts the minute Ana ends, so only the travel time stands against
    // it.
    Filho<QLineEdit>(editor.get(), "edtInicio")->setText("10:00");
    Filho<QLineEdit>(editor.get(), "edtFim")->setText("10:45");
    Tecla(Qt::Key_F12);
    QCOMPARE(Aviso(editor.get()), "O intervalo de deslocamento de 30 min entre visitas não cabe entre este "
                                  "atendimento e o de Ana Paula (09:00 - 10:00).");
    QVERIFY(editor->isVisible());

    // At the premises nothing travels: Ana's end is free again.
    local->setCurrentIndex(local->findData(int(taEstabelecimento)));
    QVERIFY(Entradas(lista).contains("10:00 - 10:45"));
    Tecla(Qt::Key_F12);
    QCOMPARE(Aviso(editor.get()), QString());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
}

void tst_Mod_Agendamento::foraDoExpediente_data()
{
    QTest::addColumn<bool>("permitir");
    QTest::addColumn<TDiasSemana>("dias");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    // The answer queued for the question; 0 in the rows where no question is expected.
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("pergunta");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<bool>("salvo");

    // With this value Wednesday has working hours and Sunday has none.
    const TDiasSemana semana = 62;
    // Closes the question asked when exceptions are allowed; semExcecao goes into the notice shown
    // when they are not.
    const QString rotina = "\nConfira a rotina em Configurações > Dias e horários."
                           "\n\nDeseja salvar somente este agendamento como exceção?";
    const QString semExcecao = "\nOs parâmetros operacionais não permitem exceções. ";
    const QString expediente = "O expediente deste dia vai de 08:00 a 17:00.";

    // Stored times that are left alone are not checked against the working hours again: 18:00 to
    // 19:00 is saved without a question even though exceptions are off.
    QTest::newRow("guardado fora, horário intacto") << false << semana << 2 << "18:00" << "19:00" << 0
                                                     << QString() << QString() << true;
    // One minute more makes it a new choice, so the question comes, and answering no keeps the
    // editor open.
    QTest::newRow("guardado fora, um minuto a mais, Enter") << true << semana << 2 << "18:00" << "19:01"
        << int(mrNao) << expediente + rotina << QString() << false;
    // Yes to the question saves the booking although 07:00 to 08:00 ends just as the day opens.
    QTest::newRow("antes da abertura, Sim") << true << semana << 0 << "07:00" << "08:00" << int(mrSim)
                                            << expediente + rotina << QString() << true;
    // The start lies inside the working hours; running past 17:00 at the end is enough for a
    // refusal.
    QTest::newRow("depois do fechamento, sem exceções") << false << semana << 0 << "16:30" << "17:30" << 0
        << QString() << expediente + semExcecao + "Escolha um horário livre dentro do expediente." << false;
    // 12:30 to 13:30 lies within 08:00 to 17:00 and is refused for the break alone, with a notice
    // of its own.
    QTest::newRow("no intervalo, sem exceções") << false << semana << 0 << "12:30" << "13:30" << 0 << QString()
        << "O horário escolhido coincide com o intervalo de 12:00 a 13:00." + semExcecao
               + "Escolha um horário livre antes ou depois do intervalo."
        << false;
    // The end moves from 11:00 to 11:30 because unchanged times would pass. The notice points to
    // the next working day, Monday the 20th.
    QTest::newRow("domingo, sem exceções") << false << semana << 3 << "10:00" << "11:30" << 0 << QString()
        << "Não há expediente configurado para domingo (19/05/2024)." + semExcecao
               + "Consulte os horários de 20/05/2024."
        << false;
    // With no working day in the week there is no date to point to, so the notice ends with
    // general advice instead.
    QTest::newRow("nenhum dia de trabalho") << false << TDiasSemana(0) << 3 << "10:00" << "11:30" << 0
        << QString()
        << "Não há expediente configurado para domingo (19/05/2024)." + semExcecao + "Escolha um dia de trabalho."
        << false;
}

void tst_Mod_Agendamento::foraDoExpediente()
{
    QFETCH(bool, permitir);
    QFETCH(TDiasSemana, dias);
    QFETCH(int, indice);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(int, resposta);
    QFETCH(QString, pergunta);
    QFETCH(QString, aviso);
    QFETCH(bool, salvo);

    // Each row has its own presenter, so messages count from zero. The answer is queued beforehand
    // because the question comes up while Tecla is still running.
    TApresentadorFila caixas;
    caixas.Respostas.enqueue(resposta);
    const TApresentadorInstalado instalado(caixas);
    TDisponibilidade d;
    d.PermitirForaExpediente = permitir;
    d.Dias = dias;
    const auto editor = Abrir(indice, Agenda[indice], false, d);
    Filho<QLineEdit>(editor.get(), "edtInicio")->setText(inicio);
    Filho<QLineEdit>(editor.get(), "edtFim")->setText(fim);
    Tecla(Qt::Key_F12);

    if (pergunta.isEmpty()) {
        QVERIFY(caixas.Mensagens.isEmpty());
    } else {
        QCOMPARE(caixas.Mensagens.size(), 1);
        const TApresentadorFila::TMensagem &feita = caixas.Mensagens.first();
        QCOMPARE(feita.texto, pergunta);
        QCOMPARE(feita.tipo, mtConfirmacao);
        QCOMPARE(feita.botoes, mbSim | mbNao);
        QCOMPARE(BotaoPadrao(feita.botoes), mbNao); // what Enter answers
    }
    QCOMPARE(Aviso(editor.get()), aviso);
    // Acceptance and visibility are checked as opposites: a refused save must leave the editor
    // open for another try.
    QCOMPARE(editor->result() == QDialog::Accepted, salvo);
    QCOMPARE(editor->isVisible(), !salvo);
}

void tst_Mod_Agendamento::remarcar_data()
{
    QTest::addColumn<TDiasSemana>("dias");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QDate>("proposto");

    // Today is Saturday the 18th.
    QTest::newRow("mês passado: primeiro dia útil de hoje em diante")
        << TDiasSemana(62) << QDate(2024, 4, 10) << QDate(2024, 5, 20);
    // For a booking still to come the search starts on the day after it, so Tuesday the 21st gives
    // Wednesday the 22nd and not its own day again.
    QTest::newRow("próxima terça: quarta") << TDiasSemana(62) << QDate(2024, 5, 21) << QDate(2024, 5, 22);
    // No working day can be found, so the booking keeps its own day.
    QTest::newRow("sem dia de trabalho: o próprio dia")
        << TDiasSemana(0) << QDate(2024, 5, 21) << QDate(2024, 5, 21);
}

void tst_Mod_Agendamento::remarcar()
{
    QFETCH(TDiasSemana, dias);
    QFETCH(QDate, dia);
    QFETCH(QDate, proposto);

    TApresentadorFila caixas;
    // A yes is ready in case the save asks about a day without working hours, as the last row
    // might.
    caixas.Respostas.enqueue(mrSim);
    const TApresentadorInstalado instalado(caixas);
    TDisponibilidade d;
    d.Dias = dias;
    TVisitas agenda = Agenda;
    // Bruno's 11:00 to 12:00 moves to the row's day and becomes an external visit with an address,
    // so the comparison at the end covers the address too.
    agenda[1].Dia = dia;
    agenda[1].TipoAtendimento = taVisitaExterna;
    agenda[1].Endereco = "Rua B, 2";
    const auto editor = Abrir(1, agenda[1], true, d, agenda);
    QCOMPARE(Filho<QDateEdit>(editor.get(), "dtpDia")->date(), proposto);

    // Only the day and the times change.
    Filho<QLineEdit>(editor.get(), "edtTelefone")->setText("9999");
    Tecla(Qt::Key_F12);
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    // setText also works on a read-only field, so "9999" did reach the control; the saved booking
    // must still carry the stored phone.
    TVisita esperado = agenda[1];
    esperado.Dia = proposto;
    QCOMPARE(editor->Visita, esperado);
}

// "Repetir…" passes the editor's own checks first; the series accepted in
// its dialog closes the editor with the request in place of one booking.
void tst_Mod_Agendamento::repetir()
{
    TVigiaDeDialogo vigia;
    const auto editor = Abrir(-1, NovaVisita({}));
    auto *repetir = Filho<QPushButton>(editor.get(), "btnRepetir");
    Capturar(*editor, QStringLiteral("editor-novo"));
    repetir->click();
    QCOMPARE(Aviso(editor.get()), "Selecione um cliente.");
    QVERIFY(editor->isVisible());

    Escolher(Filho<QComboBox>(editor.get(), "cboCliente"), 1); // Bruno
    Escolher(Filho<QComboBox>(editor.get(), "cboServico"), 1); // Corte
    // Set up before the click, which returns only after the series dialog has closed.
    AoAbrirDialogo<TfRepeticao>([](TfRepeticao *dialogo) {
        Filho<QSpinBox>(dialogo, "spnVezes")->setValue(4);
        Filho<QPushButton>(dialogo, "btnAgendar")->click();
    });
    repetir->click();
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    // Must hold before the next line dereferences the request; a single booking would leave it
    // empty.
    QVERIFY(editor->PedidoSerie().has_value());
    const TPedidoSerie &pedido = *editor->PedidoSerie();
    QCOMPARE(pedido.Serie.Inicio, Quarta);
    QCOMPARE(pedido.Serie.HoraInicio, 840);
    QCOMPARE(pedido.Serie.HoraFim, 885);
    QCOMPARE(pedido.Escolhidas.size(), 4);
    // The series runs weekly: the fourth booking falls three weeks after the first, 15 May plus 21
    // days, on 5 June.
    QCOMPARE(pedido.Escolhidas.last().Dia, Quarta.addDays(21));
    QCOMPARE(editor->Visita.Cliente, "Bruno");
}

void tst_Mod_Agendamento::enterAvanca()
{
    const auto editor = Abrir(0, Agenda[0]);
    auto *telefone = Filho<QLineEdit>(editor.get(), "edtTelefone");
    telefone->setFocus();

    // Return together with Shift is no step forward, so the focus has to stay on the phone.
    Tecla(Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), telefone);
    Tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Filho<QComboBox>(editor.get(), "cboServico"));
    // The keypad's Enter has a key code of its own, so it is tried apart from Return.
    Tecla(Qt::Key_Enter, Qt::KeypadModifier);
    // The description is hidden for a register service, so the place comes next.
    QCOMPARE(QApplication::focusWidget(), Filho<QComboBox>(editor.get(), "cboTipoAtendimento"));
    QVERIFY(editor->isVisible());

    // On a button Enter is the button's own.
    auto *voltar = Filho<QPushButton>(editor.get(), "btnVoltar");
    voltar->setFocus();
    Tecla(Qt::Key_Return);
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QVERIFY(!editor->isVisible());
}

void tst_Mod_Agendamento::realceDeixaOCampo()
{
    const auto editor = Abrir(0, Agenda[0]);
    auto *telefone = Filho<QLineEdit>(editor.get(), "edtTelefone");
    // Read while the phone has no focus, since editing starts on cboCliente; taken later, this
    // would be the highlight colour and the last check would prove nothing.
    const QColor fundo = telefone->palette().color(QPalette::Base);
    const QColor realce = telefone->palette().color(QPalette::ToolTipBase);
    telefone->setFocus();
    QCOMPARE(telefone->palette().color(QPalette::Base), realce);

    // Another window comes to the front and the editor back: the field stays lit.
    QWidget outra;
    outra.show();
    outra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    QCOMPARE(QApplication::focusWidget(), telefone);
    QCOMPARE(telefone->palette().color(QPalette::Base), realce);

    // Leaving it gives its own colour back.
    Tecla(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != telefone);
    QCOMPARE(telefone->palette().color(QPalette::Base), fundo);
}

void tst_Mod_Agendamento::escFechaListaPrimeiro()
{
    const auto editor = Abrir(0, Agenda[0]);
    auto *servico = Filho<QComboBox>(editor.get(), "cboServico");
    servico->setFocus();
    servico->showPopup();
    // The popup may need some turns of the event loop to appear or go away, so both changes are
    // waited for rather than checked at once.
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));

    Tecla(Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    QVERIFY(editor->isVisible());

    // No popup is left to take the key, so this one reaches the editor and closes it as a
    // rejection.
    Tecla(Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Rejected));
}

// QTEST_MAIN creates the QApplication that the widgets need. The .moc included after it carries
// the meta-object code, which a Q_OBJECT class declared in a .cpp file needs to link.
QTEST_MAIN(tst_Mod_Agendamento)
#include "tst_Mod_Agendamento.moc"
