#include "app/ListaDia.h"
#include "app/Principal.h"
#include "core/Relogio.h"
#include "forms/CalendarioMensal.h"
#include "forms/Mod_Agendamento.h"
#include "forms/MotivoCancelamento.h"
#include "forms/RegistroAtendimento.h"
#include "forms/SelecaoAgendamento.h"
#include "forms/SelecaoGrade.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// The weekdays matter as well as the dates: 04/12/2026 is a Friday and 07/12/2026 the Monday after
// it, so rescheduling from one to the other crosses a weekend.
const QDate Sexta(2026, 12, 4);
const QDate Segunda(2026, 12, 7);

// Every cell of the day list, row by row: what the day shows.
QStringList Linhas(const TfPrincipal &janela)
{
    // The cells of a row are joined with a bar, so an empty last column leaves a bar at the end.
    // Checks such as endsWith("|Concluído|") depend on this and on the column order.
    const auto *lista = Filho<TListaDia>(&janela, "Lista");
    QStringList linhas;
    for (int linha = 0; linha < lista->rowCount(); ++linha) {
        QStringList celulas;
        for (int coluna = 0; coluna < lista->columnCount(); ++coluna)
            celulas << lista->index(linha, coluna).data().toString();
        linhas << celulas.join(u'|');
    }
    return linhas;
}

QString Status(const TfPrincipal &janela)
{
    // Returns the text exactly as shown, so callers compare the wording too, singular, plural and
    // empty day included.
    return Filho<QLabel>(&janela, "pnlStatusDia")->text();
}

TVisitas Guardadas()
{
    // Loads into a new list on each call, so a later call sees writes made in between, and a
    // change to the returned list stays out of the database until it is stored.
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    return visitas;
}

void Acionar(const TfPrincipal &janela, const char *acao)
{
    // trigger() runs the connected slots before it returns and does nothing on a disabled action.
    // A test that expects dialogs therefore notices a disabled action through Cumprido().
    Filho<QAction>(&janela, acao)->trigger();
}

// The grid point of `minuto` on a day whose axis starts at 08:00.
QPoint PontoDaGrade(int minuto)
{
    // One pixel stands for one minute, below a top margin of 14. For 09:30 that is 570 - 480 + 14,
    // so y is 104. The x of 300 is the same for all callers.
    return {300, minuto - H(8) + 14};
}

void Clicar(QWidget *botao)
{
    // Sends a press and a release to the middle of the widget, so a disabled button does not
    // react, unlike a direct call of click().
    QTest::mouseClick(botao, Qt::LeftButton);
}

// As the user picks an entry of a drop-down list.
void Escolher(QComboBox *lista, const QString &inicio)
{
    // A prefix is enough, since an entry may carry more text after the name. findText gives -1
    // when nothing matches. The check then leaves this helper only, and the calling step carries
    // on with the old entry.
    const int entrada = lista->findText(inicio, Qt::MatchStartsWith);
    QVERIFY(entrada >= 0);
    lista->setCurrentIndex(entrada);
    // setCurrentIndex changes the entry but does not emit activated, which Qt keeps for a choice
    // made by the user. Without this emit, code connected to activated would not run.
    emit lista->activated(entrada);
}

void Digitar(QLineEdit *campo, const QString &texto)
{
    // The field may already hold a proposed or stored value, and typing without clearing it would
    // add to that text. Real key events also pass through validators and input masks, which
    // setText would partly skip.
    campo->clear();
    QTest::keyClicks(campo, texto);
}

// Picks the entry of `cliente` in the choice dialog and goes on.
void EscolherNaSelecao(TSelecaoAgendamentoForm *selecao, const QString &cliente)
{
    // Entries read like "09:00 · Ana · Corte", so the client name is searched inside the text. It
    // must match exactly one entry, or the wrong appointment could be picked without notice.
    const QList<QListWidgetItem *> entradas = selecao->Opcoes->findItems(cliente, Qt::MatchContains);
    QCOMPARE(entradas.size(), 1);
    selecao->Opcoes->setCurrentItem(entradas.first());
    Clicar(selecao->Continuar);
}

// Stores Ana's weekly series of three, 09:00 to 10:00, from Friday on.
void GravarSerieDaAna()
{
    TVisitas visitas;
    TAlteracoes<TVisita> alteracoes;
    TSerie serie;
    serie.Regra = {frSemanal, 1, 0, 3, {}};
    serie.Inicio = Sexta;
    serie.HoraInicio = H(9);
    serie.HoraFim = H(10);
    serie.Total = 3;
    for (int numero = 1; numero <= 3; ++numero) {
        alteracoes.Marcar(visitas, visitas.size());
        visitas.append(VisitaDeTeste(QStringLiteral("Ana"), Sexta.addDays(7 * (numero - 1)), H(9), H(10)));
        visitas.last().Serie = {0, numero, 3};
    }
    GravarSerie(visitas, alteracoes, serie);
}

} // namespace

class tst_PrincipalAcoes : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;

    // Today is Friday 04/12/2026.
    std::unique_ptr<TfPrincipal> Abrir(const TVisitas &visitas, bool exibirConcluidos = true)
    {
        // The caller owns the window. Passing false for exibirConcluidos opens it with finished
        // appointments hidden, which is what the second row of concluir needs.
        return FJanela.Abrir(visitas, Sexta, ExpedienteDeTeste(exibirConcluidos));
    }

    // Selects on the grid the appointment at `minuto`.
    static void SelecionarNaGrade(TfPrincipal &janela, int minuto)
    {
        // Any minute inside the appointment will do. A minute between appointments leaves nothing
        // selected, which escolhaPreSeleciona relies on.
        QTest::mouseClick(Filho<QWidget>(&janela, "Quadro"), Qt::LeftButton, {}, PontoDaGrade(minuto));
    }

private slots:
    // Runs before each data row too, not just before each test function. Tests that expect exactly
    // one message need the presenter to be empty at this point.
    void init() { FJanela.Iniciar(); }
    // Runs after the test function has returned, so the window held by its local unique_ptr is
    // already destroyed when the fixture closes.
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void novoNoF2();
    void cadastroIlegivelAbreEditorSemSugestoes_data();
    void cadastroIlegivelAbreEditorSemSugestoes();
    void editarNoMesmoDia();
    void remarcarLevaAoNovoDia();
    void concluir_data();
    void concluir();
    void cancelar();
    void cancelarNaSerie_data();
    void cancelarNaSerie();
    void excecaoNaSerie_data();
    void excecaoNaSerie();
    void registrarFalta_data();
    void registrarFalta();
    void faltaAntesDoHorario();
    void serieRecusadaAvisa();
    void duploCliqueEmConcluidoMostraRegistro();
    void escolhaPreSeleciona_data();
    void escolhaPreSeleciona();
    void diaSemAlteraveis();
    void falhaNaGravacaoDesfaz_data();
    void falhaNaGravacaoDesfaz();
    void horarioTomadoEmOutroComputador();
    void atendimentoAlteradoEmOutroComputador();
};

void tst_PrincipalAcoes::novoNoF2()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10))});
    janela->activateWindow();
    // Qt delivers a window's shortcuts only while that window is active, so the key press below
    // has to wait for activation, which the window system may grant late.
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));

    TRoteiro roteiro;
    roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
        QCOMPARE(editor->windowTitle(), QStringLiteral("Novo agendamento"));
        // Proposed: the opening of the shown day, for the usual duration.
        QCOMPARE(Filho<QDateEdit>(editor, "dtpDia")->date(), Sexta);
        // With the opening at 08:00 and a usual duration of 45 minutes the proposal ends at 08:45.
        // It stays clear of Ana's 09:00, so it can be saved without touching the times.
        QCOMPARE(Filho<QLineEdit>(editor, "edtInicio")->text(), QStringLiteral("08:00"));
        QCOMPARE(Filho<QLineEdit>(editor, "edtFim")->text(), QStringLiteral("08:45"));
        Escolher(Filho<QComboBox>(editor, "cboCliente"), QStringLiteral("Marina Exemplo"));
        Escolher(Filho<QComboBox>(editor, "cboServico"), QStringLiteral("Orientação"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    QTest::keyClick(Filho<QWidget>(janela.get(), "Quadro"), Qt::Key_F2);
    // Fails if the key opened no editor, which the checks inside the step could not report because
    // they would never have run.
    QVERIFY(roteiro.Cumprido());

    const TVisitas guardadas = Guardadas();
    QCOMPARE(guardadas.size(), 2);
    // The new appointment starts at 08:00, before Ana's 09:00, yet is read back second. The loaded
    // list is thus not ordered by time, and the higher ID shows that this is the new row.
    QVERIFY(guardadas[1].ID > guardadas[0].ID);
    QCOMPARE(guardadas[1].Cliente, QStringLiteral("Marina Exemplo"));
    QCOMPARE(guardadas[1].Dia, Sexta);
    QCOMPARE(guardadas[1].Inicio, H(8));
    QCOMPARE(guardadas[1].Estado, Agendado);
    QCOMPARE(Status(*janela), QStringLiteral("2 compromissos"));
    // Index 1 is also the place of the new appointment in guardadas, not its place by time of day.
    QCOMPARE(janela->Selecionada(), 1);
    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
}

void tst_PrincipalAcoes::cadastroIlegivelAbreEditorSemSugestoes_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("lista");     // the list left without suggestions
    QTest::addColumn<QString>("sugestao"); // a register entry it would otherwise offer
    QTest::addColumn<QString>("noEditor"); // how the editor's warning area begins

    QTest::newRow("clientes") << "CAD_CLIENTES" << "Não foi possível carregar o cadastro de clientes. \n"
                              << "cboCliente" << "Marina Exemplo"
                              << "O cadastro de clientes não pôde ser lido agora. ";
    QTest::newRow("serviços") << "CAD_SERVICOS"
                              << "Não foi possível carregar os serviços. Você ainda pode descrever um serviço "
                                 "avulso.\n"
                              << "cboServico" << "Orientação" << "";
}

void tst_PrincipalAcoes::cadastroIlegivelAbreEditorSemSugestoes()
{
    QFETCH(QString, tabela);
    QFETCH(QString, aviso);
    QFETCH(QString, lista);
    QFETCH(QString, sugestao);
    QFETCH(QString, noEditor);
    const auto janela = Abrir({});
    FJanela.Banco->PerderTabela(tabela);
    TVigiaDeDialogo vigia; // counts from here: the database work above is slow

    int posicao = 0;
    QString avisoNoEditor;
    TRoteiro roteiro;
    roteiro.Quando<TfAgendamento>([&](TfAgendamento *editor) {
        posicao = Filho<QComboBox>(editor, lista.toLatin1().constData())->findText(sugestao, Qt::MatchStartsWith);
        avisoNoEditor = Filho<QLabel>(editor, "lblAviso")->text();
        editor->reject();
    });
    Acionar(*janela, "actNovo");
    QVERIFY(roteiro.Cumprido());

    QCOMPARE(posicao, -1);
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtAviso);
    const QString &texto = FJanela.Apresentador.Mensagens[0].texto;
    QVERIFY2(texto.startsWith(aviso) && texto.size() > aviso.size(), qPrintable(texto));
    // The clients exist: the editor never asks for one to be registered.
    QVERIFY2((noEditor.isEmpty() || avisoNoEditor.startsWith(noEditor)) && !avisoNoEditor.contains(u"Cadastre"),
             qPrintable(avisoNoEditor));
    QCOMPARE(Guardadas().size(), 0);
}

void tst_PrincipalAcoes::editarNoMesmoDia()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)), VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(14), H(15))});

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([](TSelecaoAgendamentoForm *selecao) {
        QCOMPARE(selecao->windowTitle(), QStringLiteral("Editar atendimento"));
        EscolherNaSelecao(selecao, QStringLiteral("Bia"));
    });
    // Steps are queued in the order the dialogs appear: first the choice of the appointment, then
    // the editor, here under the same title.
    roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
        QCOMPARE(editor->windowTitle(), QStringLiteral("Editar atendimento"));
        // The new start of 15:00 equals the old end, so the appointment is briefly empty until the
        // end becomes 16:30. Saving comes only after both fields are typed.
        Digitar(Filho<QLineEdit>(editor, "edtInicio"), QStringLiteral("15:00"));
        Digitar(Filho<QLineEdit>(editor, "edtFim"), QStringLiteral("16:30"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    Acionar(*janela, "actEditar");
    QVERIFY(roteiro.Cumprido());

    const TVisitas guardadas = Guardadas();
    QCOMPARE(guardadas.size(), 2);
    QCOMPARE(guardadas[1].Inicio, H(15));
    QCOMPARE(guardadas[1].Fim, H(16, 30));
    // section() keeps fields 0 and 1, the time and the client, so the test does not depend on the
    // later columns. Bia is the last row because she still starts after Ana.
    QCOMPARE(Linhas(*janela).last().section(u'|', 0, 1), QStringLiteral("15:00 - 16:30|Bia"));
    QCOMPARE(janela->Selecionada(), 1);
}

void tst_PrincipalAcoes::remarcarLevaAoNovoDia()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10))});

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>(
        [](TSelecaoAgendamentoForm *selecao) { EscolherNaSelecao(selecao, QStringLiteral("Ana")); });
    roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
        QCOMPARE(editor->windowTitle(), QStringLiteral("Remarcar atendimento"));
        // The date is set directly instead of typed, since the typing of a date depends on the
        // display format and the section under the cursor.
        Filho<QDateEdit>(editor, "dtpDia")->setDate(Segunda);
        Digitar(Filho<QLineEdit>(editor, "edtInicio"), QStringLiteral("10:00"));
        Digitar(Filho<QLineEdit>(editor, "edtFim"), QStringLiteral("11:00"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    Acionar(*janela, "actRemarcar");
    QVERIFY(roteiro.Cumprido());

    QCOMPARE(Guardadas().first().Dia, Segunda);
    // The window follows the appointment: the calendar moves from Friday to Monday, and the list
    // and the selection below belong to the new day.
    QCOMPARE(Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario")->DataSelecionada(), Segunda);
    QCOMPARE(Linhas(*janela).size(), 1);
    QVERIFY(Linhas(*janela).first().startsWith(QStringLiteral("10:00 - 11:00|Ana|")));
    QCOMPARE(janela->Selecionada(), 0);
}

void tst_PrincipalAcoes::concluir_data()
{
    QTest::addColumn<bool>("exibirConcluidos");

    QTest::newRow("concluídos à vista") << true;
    // What is stored must be the same in both rows. Only the list, the status text and the
    // selection differ.
    QTest::newRow("concluídos ocultos") << false;
}

void tst_PrincipalAcoes::concluir()
{
    QFETCH(bool, exibirConcluidos);
    TVigiaDeDialogo vigia;
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10))}, exibirConcluidos);

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([](TSelecaoAgendamentoForm *selecao) {
        QCOMPARE(selecao->windowTitle(), QStringLiteral("Concluir atendimento"));
        EscolherNaSelecao(selecao, QStringLiteral("Ana"));
    });
    roteiro.Quando<TAgendamentoForm>([](TAgendamentoForm *registro) {
        QCOMPARE(registro->windowTitle(), QStringLiteral("Concluir atendimento"));
        QTest::keyClicks(Filho<QPlainTextEdit>(registro, "Relato"), QStringLiteral("Corte feito."));
        Clicar(Filho<QPushButton>(registro, "btnConcluir"));
    });
    Acionar(*janela, "actConcluir");
    QVERIFY(roteiro.Cumprido());

    const TVisita guardada = Guardadas().first();
    QCOMPARE(guardada.Estado, Concluido);
    QCOMPARE(guardada.Relato, QStringLiteral("Corte feito."));
    // The step typed a report but no real start or end, so the record must say that it has no real
    // times instead of taking over the planned 09:00 to 10:00.
    QVERIFY(!guardada.TemHorarioReal);
    if (exibirConcluidos) {
        // The bar after the state shows that the last column is empty. An appointment still in
        // view keeps the selection.
        QVERIFY(Linhas(*janela).first().endsWith(QStringLiteral("|Concluído|")));
        QCOMPARE(janela->Selecionada(), 0);
    } else {
        // Once finished, the only appointment drops out of the day, so the day counts as empty and
        // the selection must fall back to -1 instead of pointing at a hidden row.
        QCOMPARE(Linhas(*janela), QStringList());
        QCOMPARE(Status(*janela), QStringLiteral("Nenhum compromisso neste dia."));
        QCOMPARE(janela->Selecionada(), -1);
    }
}

void tst_PrincipalAcoes::cancelar()
{
    TVigiaDeDialogo vigia;
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10))});

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([](TSelecaoAgendamentoForm *selecao) {
        QCOMPARE(selecao->windowTitle(), QStringLiteral("Cancelar atendimento"));
        EscolherNaSelecao(selecao, QStringLiteral("Ana"));
    });
    roteiro.Quando<TfMotivoCancelamento>([](TfMotivoCancelamento *motivo) {
        QCOMPARE(Filho<QLabel>(motivo, "lblCliente")->text(), QStringLiteral("Ana"));
        // The spaces around the reason are deliberate: the stored text checked below has none, so
        // the reason is trimmed on its way to the database.
        QTest::keyClicks(Filho<QLineEdit>(motivo, "edtMotivo"), QStringLiteral(" Cliente viajou "));
        Clicar(Filho<QPushButton>(motivo, "btnConfirmar"));
    });
    const auto *calendario = Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario");
    // The cells hold consecutive days, so the distance from the first cell's date is the index.
    // With a first cell of 29/11/2026, Friday 04/12 would be cell 5.
    const size_t celula = size_t(calendario->Resumo()[0].Data.daysTo(Sexta));
    // Checked before the action as well, so that the 0 afterwards proves a recount and not a cell
    // that was empty from the start.
    QCOMPARE(calendario->Resumo()[celula].Quantidade, 1);
    Acionar(*janela, "actCancelar");
    QVERIFY(roteiro.Cumprido());
    QCOMPARE(calendario->Resumo()[celula].Quantidade, 0); // counted again as soon as it is stored

    const TVisita guardada = Guardadas().first();
    QCOMPARE(guardada.Estado, Cancelado);
    QCOMPARE(guardada.MotivoCancelamento, QStringLiteral("Cliente viajou"));
    // A cancelled appointment stays in the day list with its state, although it no longer counts
    // in the calendar cell.
    QVERIFY(Linhas(*janela).first().endsWith(QStringLiteral("|Cancelado|")));
    QCOMPARE(Filho<QLabel>(janela.get(), "lblCanceladosDia")->text(), QStringLiteral("01 cancelamento"));
    QCOMPARE(Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario")->DataSelecionada(), Sexta);
}

void tst_PrincipalAcoes::cancelarNaSerie_data()
{
    QTest::addColumn<int>("escolha");
    QTest::addColumn<QList<int>>("estados");
    QTest::addColumn<QString>("dano"); // what a damaged file holds instead of the first one's place
    QTest::addColumn<QString>("qual");
    const QString primeiro = QStringLiteral("Este é o atendimento 1 de 3 de uma série.");
    QTest::newRow("desistir") << -1 << QList<int>{Agendado, Agendado, Agendado} << QString() << primeiro;
    QTest::newRow("somente este") << 0 << QList<int>{Cancelado, Agendado, Agendado} << QString() << primeiro;
    QTest::newRow("este e os seguintes") << 1 << QList<int>{Cancelado, Cancelado, Cancelado} << QString() << primeiro;
    // The place is counted among the appointments the series holds, whatever
    // numbers a damaged file keeps for it.
    QTest::newRow("números gravados 0 de 0") << 0 << QList<int>{Cancelado, Agendado, Agendado}
                                            << "UPDATE CAD_SERIE SET TOTAL = 0; UPDATE MOD_ATENDIMENTO_SERIE SET "
                                               "OCORRENCIA = 0 WHERE OCORRENCIA = 1;"
                                            << primeiro;
}

// Cancelling an occurrence of a series asks how far it goes, naming its
// place in the series (none that cannot be); giving up cancels nothing.
void tst_PrincipalAcoes::cancelarNaSerie()
{
    QFETCH(int, escolha);
    QFETCH(QList<int>, estados);
    QFETCH(QString, dano);
    QFETCH(QString, qual);
    TVigiaDeDialogo vigia;
    const auto janela = FJanela.Abrir({}, Sexta, ExpedienteDeTeste(), [&] {
        GravarSerieDaAna();
        if (!dano.isEmpty())
            FJanela.Banco->ExecutarIsql(dano);
    });
    FJanela.Apresentador.Escolhas.enqueue(escolha);

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>(
        [](TSelecaoAgendamentoForm *selecao) { EscolherNaSelecao(selecao, QStringLiteral("Ana")); });
    if (escolha >= 0)
        roteiro.Quando<TfMotivoCancelamento>([](TfMotivoCancelamento *motivo) {
            QTest::keyClicks(Filho<QLineEdit>(motivo, "edtMotivo"), QStringLiteral("Mudou de cidade"));
            Clicar(Filho<QPushButton>(motivo, "btnConfirmar"));
        });
    Acionar(*janela, "actCancelar");
    QVERIFY(roteiro.Cumprido());
    QCOMPARE(FJanela.Apresentador.Perguntas.size(), 1);
    QCOMPARE(FJanela.Apresentador.Perguntas[0].first,
             qual + QStringLiteral(" Cancelar somente este, este e os seguintes ou toda a série? Os atendimentos já "
                                   "concluídos ou cancelados não mudam."));
    QCOMPARE(FJanela.Apresentador.Perguntas[0].second,
             (QStringList{"Somente este", "Este e os seguintes", "Toda a série"}));
    QList<int> guardados;
    for (const TVisita &v : Guardadas())
        guardados.append(v.Estado);
    QCOMPARE(guardados, estados);
}

void tst_PrincipalAcoes::excecaoNaSerie_data()
{
    QTest::addColumn<int>("escolha");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("pergunta");
    QTest::addColumn<QList<int>>("inicios");
    const QString umSo = QStringLiteral("O horário escolhido coincide com o intervalo de 12:00 a 13:00.\nConfira a "
                                        "rotina em Configurações > Dias e horários.\n\nDeseja salvar somente este "
                                        "agendamento como exceção?");
    const QString todos = QStringLiteral(
        "3 atendimentos da série ficam fora do expediente:\n"
        "1º, 04/12/2026, das 12:00 às 13:00: O horário escolhido coincide com o intervalo de 12:00 a 13:00.\n"
        "2º, 11/12/2026, das 12:00 às 13:00: O horário escolhido coincide com o intervalo de 12:00 a 13:00.\n"
        "3º, 18/12/2026, das 12:00 às 13:00: O horário escolhido coincide com o intervalo de 12:00 a 13:00.\n"
        "Confira a rotina em Configurações > Dias e horários.\n\nDeseja salvar os 3 como exceção?");
    QTest::newRow("somente este, como exceção") << 0 << int(mrSim) << umSo << QList<int>{H(12), H(9), H(9)};
    QTest::newRow("toda a série, como exceção") << 2 << int(mrSim) << todos << QList<int>{H(12), H(12), H(12)};
    QTest::newRow("toda a série, sem a exceção") << 2 << int(mrNao) << todos << QList<int>{H(9), H(9), H(9)};
}

// Moving an occurrence of a series into the break: the scope is asked
// first, and the exception question names every occurrence the change puts
// outside the hours; an exception for one never reaches the others.
void tst_PrincipalAcoes::excecaoNaSerie()
{
    QFETCH(int, escolha);
    QFETCH(int, resposta);
    QFETCH(QString, pergunta);
    QFETCH(QList<int>, inicios);
    TVigiaDeDialogo vigia;
    const auto janela = FJanela.Abrir({}, Sexta, ExpedienteDeTeste(), GravarSerieDaAna);
    FJanela.Apresentador.Escolhas.enqueue(escolha);
    FJanela.Apresentador.Respostas.enqueue(resposta);

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>(
        [](TSelecaoAgendamentoForm *selecao) { EscolherNaSelecao(selecao, QStringLiteral("Ana")); });
    roteiro.Quando<TfAgendamento>([this](TfAgendamento *editor) {
        QCOMPARE(FJanela.Apresentador.Perguntas.size(), 1); // the scope came first
        Digitar(Filho<QLineEdit>(editor, "edtInicio"), QStringLiteral("12:00"));
        Digitar(Filho<QLineEdit>(editor, "edtFim"), QStringLiteral("13:00"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
        if (editor->isVisible())
            editor->reject(); // the single question answered Não keeps the editor open
    });
    Acionar(*janela, "actEditar");
    QVERIFY(roteiro.Cumprido());
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].texto, pergunta);
    QList<int> guardados;
    for (const TVisita &v : Guardadas())
        guardados.append(v.Inicio);
    QCOMPARE(guardados, inicios);
}

void tst_PrincipalAcoes::registrarFalta_data()
{
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("estado");
    QTest::newRow("confirmada") << H(9) << int(mrSim) << int(NaoCompareceu);
    QTest::newRow("desistiu") << H(9) << int(mrNao) << int(Agendado);
}

// "Não compareceu" asks, then records the no-show.
void tst_PrincipalAcoes::registrarFalta()
{
    QFETCH(int, inicio);
    QFETCH(int, resposta);
    QFETCH(int, estado);
    TVigiaDeDialogo vigia;
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, inicio, inicio + 60)});
    FJanela.Apresentador.Respostas.enqueue(resposta);
    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>(
        [](TSelecaoAgendamentoForm *selecao) { EscolherNaSelecao(selecao, QStringLiteral("Ana")); });
    Acionar(*janela, "actFalta");
    QVERIFY(roteiro.Cumprido());
    const auto &mensagens = FJanela.Apresentador.Mensagens;
    QCOMPARE(mensagens.size(), 1);
    QCOMPARE(mensagens[0].texto, QStringLiteral("Registrar que Ana não compareceu ao atendimento de 04/12/2026 às %1?")
                                     .arg(FormatarHora(inicio)));
    QCOMPARE(int(Guardadas()[0].Estado), estado);
}

// An appointment that has not started is not offered for a no-show: with
// others to choose from, a line under the list says why it is missing; with
// none, a warning gives the rule's sentence alone, before any question.
void tst_PrincipalAcoes::faltaAntesDoHorario()
{
    TVigiaDeDialogo vigia;
    {
        const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(14), H(15))});
        Acionar(*janela, "actFalta");
        const auto &mensagens = FJanela.Apresentador.Mensagens;
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0].tipo, mtAviso);
        QCOMPARE(mensagens[0].texto,
                 QStringLiteral("A falta só pode ser registrada a partir do horário do atendimento, 04/12/2026 às 14:00."));
        QCOMPARE(Guardadas()[0].Estado, Agendado);
    }
    FJanela.Encerrar();
    FJanela.Iniciar();
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)),
                               VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(14), H(15))});
    QStringList oferecidas;
    QString observacao;
    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([&](TSelecaoAgendamentoForm *selecao) {
        for (int linha = 0; linha < selecao->Opcoes->count(); ++linha)
            oferecidas << selecao->Opcoes->item(linha)->text();
        observacao = Filho<QLabel>(selecao, "lblObservacao")->text();
        selecao->reject();
    });
    Acionar(*janela, "actFalta");
    QVERIFY(roteiro.Cumprido());
    QCOMPARE(oferecidas, QStringList{QStringLiteral("09:00 · Ana · Corte")});
    QCOMPARE(observacao, QStringLiteral("Os atendimentos que ainda não começaram não aparecem aqui."));
    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
}

// A series change that one occurrence cannot take is the book's rule saying
// no: a warning with that sentence alone, not a failure to save.
void tst_PrincipalAcoes::serieRecusadaAvisa()
{
    TVigiaDeDialogo vigia;
    const auto janela = FJanela.Abrir({VisitaDeTeste(QStringLiteral("Bia"), Sexta.addDays(14), H(10), H(11))}, Sexta, ExpedienteDeTeste(), GravarSerieDaAna);
    FJanela.Apresentador.Escolhas.enqueue(2); // toda a série
    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>(
        [](TSelecaoAgendamentoForm *selecao) { EscolherNaSelecao(selecao, QStringLiteral("Ana")); });
    roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
        Digitar(Filho<QLineEdit>(editor, "edtInicio"), QStringLiteral("10:00"));
        Digitar(Filho<QLineEdit>(editor, "edtFim"), QStringLiteral("11:00"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    Acionar(*janela, "actEditar");
    QVERIFY(roteiro.Cumprido());
    const auto &mensagens = FJanela.Apresentador.Mensagens;
    QCOMPARE(mensagens.size(), 1);
    QCOMPARE(mensagens[0].tipo, mtAviso);
    QVERIFY2(mensagens[0].texto.startsWith(QStringLiteral("O 3º atendimento da série não pode ir para 18/12/2026, das "
                                                          "10:00 às 11:00: "))
                 && mensagens[0].texto.endsWith(QStringLiteral(" Nada foi alterado.")),
             qPrintable(mensagens[0].texto));
    for (const TVisita &v : Guardadas())
        QVERIFY(v.Cliente == u"Bia" || v.Inicio == H(9));
}

void tst_PrincipalAcoes::duploCliqueEmConcluidoMostraRegistro()
{
    TVigiaDeDialogo vigia;
    TVisita concluida = VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10), Concluido);
    concluida.Relato = QStringLiteral("Corte feito.");
    const auto janela = Abrir({concluida});

    TRoteiro roteiro;
    roteiro.Quando<TAgendamentoForm>([](TAgendamentoForm *registro) {
        QCOMPARE(registro->windowTitle(), QStringLiteral("Registro do atendimento"));
        QVERIFY(Filho<QPlainTextEdit>(registro, "Relato")->isReadOnly());
        // findChild returns null when there is no such child, which is the expected result here: a
        // finished record offers no button to finish it again.
        QVERIFY(!registro->findChild<QPushButton *>(QStringLiteral("btnConcluir")));
        Clicar(Filho<QPushButton>(registro, "btnVoltar"));
    });
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    // The click selects the appointment before the double click opens it. Both land at y 104,
    // halfway through Ana's hour, which spans 74 to 134.
    QTest::mouseClick(quadro, Qt::LeftButton, {}, PontoDaGrade(H(9, 30)));
    QTest::mouseDClick(quadro, Qt::LeftButton, {}, PontoDaGrade(H(9, 30)));
    QVERIFY(roteiro.Cumprido());
}

void tst_PrincipalAcoes::escolhaPreSeleciona_data()
{
    QTest::addColumn<int>("minuto");  // where the grid is clicked first
    QTest::addColumn<QString>("escolhida"); // empty: no entry chosen

    // 11:30 lies inside Caio's 11:00 to 12:00, and as his appointment is still pending it comes
    // already chosen in the dialog.
    QTest::newRow("pendente selecionado") << H(11, 30) << "11:00 · Caio · Corte";
    // 10:30 hits Bia, who can be selected on the grid but is not offered for rescheduling. No
    // other entry may be chosen in her place.
    QTest::newRow("concluído selecionado") << H(10, 30) << "";
    QTest::newRow("nada selecionado (clique na pausa)") << H(12, 30) << "";
}

void tst_PrincipalAcoes::escolhaPreSeleciona()
{
    QFETCH(int, minuto);
    QFETCH(QString, escolhida);
    TVigiaDeDialogo vigia;
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)),
                               VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(10), H(11), Concluido),
                               VisitaDeTeste(QStringLiteral("Caio"), Sexta, H(11), H(12)),
                               VisitaDeTeste(QStringLiteral("Davi"), Sexta, H(13), H(14), Cancelado)});
    SelecionarNaGrade(*janela, minuto);

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>([&](TSelecaoAgendamentoForm *selecao) {
        QStringList entradas;
        for (int linha = 0; linha < selecao->Opcoes->count(); ++linha)
            entradas << selecao->Opcoes->item(linha)->text();
        // Bia is finished and Davi cancelled, so only two of the four appointments are offered,
        // ordered by time.
        QCOMPARE(entradas, QStringList({QStringLiteral("09:00 · Ana · Corte"), QStringLiteral("11:00 · Caio · Corte")}));
        const QList<QListWidgetItem *> escolhidas = selecao->Opcoes->selectedItems();
        // Uses the selected items and not the current one, since a list widget can have a current
        // item while nothing is selected.
        QCOMPARE(escolhidas.isEmpty() ? QString() : escolhidas.first()->text(), escolhida);
        // Without a chosen entry the user cannot go on, so a rescheduling never starts on an
        // appointment nobody picked.
        QCOMPARE(selecao->Continuar->isEnabled(), !escolhida.isEmpty());
        selecao->reject();
    });
    Acionar(*janela, "actRemarcar");
    QVERIFY(roteiro.Cumprido());
    QCOMPARE(Guardadas().size(), 4);
}

void tst_PrincipalAcoes::diaSemAlteraveis()
{
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(10), H(11), Concluido),
                               VisitaDeTeste(QStringLiteral("Davi"), Sexta, H(13), H(14), Cancelado)});

    for (const char *acao : {"actEditar", "actRemarcar", "actConcluir", "actCancelar"}) {
        // Emptied in each round so that size 1 and index 0 refer to the action just triggered and
        // not to an earlier one.
        FJanela.Apresentador.Mensagens.clear();
        Acionar(*janela, acao); // a dialog opened here would block the test
        QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
        QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtInformacao);
        QCOMPARE(FJanela.Apresentador.Mensagens[0].texto,
                 QStringLiteral("Não há atendimentos agendados para 04/12/2026. Escolha outro dia ou faça um novo "
                                "agendamento."));
    }
}

void tst_PrincipalAcoes::falhaNaGravacaoDesfaz_data()
{
    QTest::addColumn<QString>("acao");

    QTest::newRow("novo") << "actNovo";
    QTest::newRow("edição") << "actEditar";
    QTest::newRow("conclusão") << "actConcluir";
    QTest::newRow("cancelamento") << "actCancelar";
}

void tst_PrincipalAcoes::falhaNaGravacaoDesfaz()
{
    QFETCH(QString, acao);
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)), VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(14), H(15))});
    // Selects Ana before the snapshots, so the list, the status and the grid image are taken with
    // the selection the failed action must leave in place.
    SelecionarNaGrade(*janela, H(9, 30));
    const QStringList linhas = Linhas(*janela);
    const QString status = Status(*janela);
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    // The image catches what the texts cannot, such as the highlight or a block left at its new
    // place. It must be taken before the action, at the same window size as the later one.
    const QImage grade = quadro->grab().toImage();
    // The database refuses every write of the changed row.
    FJanela.Banco->RecusarGravacao(QStringLiteral("MOD_ATENDIMENTOS"),
                                   QStringLiteral("NEW.CLIENTE IN ('Ana', 'Rafael Exemplo')"));
    TVigiaDeDialogo vigia; // counts from here: the database work above is slow

    // The script depends on the action: a new appointment needs only the editor, and the other
    // three start with the choice dialog followed by their own form.
    TRoteiro roteiro;
    if (acao != u"actNovo")
        roteiro.Quando<TSelecaoAgendamentoForm>(
            [](TSelecaoAgendamentoForm *selecao) { EscolherNaSelecao(selecao, QStringLiteral("Ana")); });
    if (acao == u"actNovo" || acao == u"actEditar")
        roteiro.Quando<TfAgendamento>([](TfAgendamento *editor) {
            // Edit and new both write Rafael as the client, while finishing and cancelling keep
            // Ana. The refusal therefore names both clients, and the other rows stay writable.
            Escolher(Filho<QComboBox>(editor, "cboCliente"), QStringLiteral("Rafael Exemplo"));
            Escolher(Filho<QComboBox>(editor, "cboServico"), QStringLiteral("Orientação"));
            // 10:00 to 11:00 is free between Ana's 09:00 to 10:00 and Bia's 14:00 to 15:00, so no
            // conflict stops the save and the refusal comes from the database.
            Digitar(Filho<QLineEdit>(editor, "edtInicio"), QStringLiteral("10:00"));
            Digitar(Filho<QLineEdit>(editor, "edtFim"), QStringLiteral("11:00"));
            Clicar(Filho<QPushButton>(editor, "btnSalvar"));
        });
    if (acao == u"actConcluir")
        roteiro.Quando<TAgendamentoForm>([](TAgendamentoForm *registro) {
            QTest::keyClicks(Filho<QLineEdit>(registro, "InicioReal"), QStringLiteral("09:05"));
            QTest::keyClicks(Filho<QLineEdit>(registro, "FimReal"), QStringLiteral("09:55"));
            Clicar(Filho<QPushButton>(registro, "btnConcluir"));
        });
    if (acao == u"actCancelar")
        roteiro.Quando<TfMotivoCancelamento>([](TfMotivoCancelamento *motivo) {
            QTest::keyClicks(Filho<QLineEdit>(motivo, "edtMotivo"), QStringLiteral("Desistiu"));
            Clicar(Filho<QPushButton>(motivo, "btnConfirmar"));
        });
    Acionar(*janela, acao.toLatin1().constData());
    QVERIFY(roteiro.Cumprido());

    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtErro);
    const QString &texto = FJanela.Apresentador.Mensagens[0].texto;
    // Both parts are required: the sentence for the user and the text of the database's own
    // refusal.
    QVERIFY2(texto.startsWith(QStringLiteral("Não foi possível salvar a agenda local. "))
                 && texto.contains(BancoDeTeste::Recusa),
             qPrintable(texto));
    // The day shows what it showed before, selection included ...
    QCOMPARE(Linhas(*janela), linhas);
    QCOMPARE(Status(*janela), status);
    QCOMPARE(janela->Selecionada(), 0);
    QCOMPARE(quadro->grab().toImage(), grade);
    // ... and so does memory: the day rebuilt from it is the same.
    janela->Atualizar();
    QCOMPARE(Linhas(*janela), linhas);
    // Compares all stored appointments with those in memory, so a change left on another day or in
    // a field the list does not show would also be found.
    QCOMPARE(Guardadas(), janela->Agenda().Visitas());
}

// Another desk books 10:00 after this window read the day: this desk's
// booking of the same time is refused with the conflict sentence in the
// editor's warning area, the editor stays open with what was typed and the
// grid behind it shows the other desk's appointment; another time then saves.
void tst_PrincipalAcoes::horarioTomadoEmOutroComputador()
{
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10))});
    TVisitas outraMesa{VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(10), H(11))};
    GravarAtendimentos(outraMesa);
    TVigiaDeDialogo vigia;

    TRoteiro roteiro;
    roteiro.Quando<TfAgendamento>([&janela](TfAgendamento *editor) {
        Escolher(Filho<QComboBox>(editor, "cboCliente"), QStringLiteral("Rafael Exemplo"));
        Escolher(Filho<QComboBox>(editor, "cboServico"), QStringLiteral("Orientação"));
        Digitar(Filho<QLineEdit>(editor, "edtInicio"), QStringLiteral("10:15"));
        Digitar(Filho<QLineEdit>(editor, "edtFim"), QStringLiteral("10:45"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));

        QVERIFY(editor->isVisible());
        QCOMPARE(Filho<QLabel>(editor, "lblAviso")->text(),
                 QStringLiteral("Conflito com Bia, das 10:00 às 11:00. Ajuste o horário."));
        QCOMPARE(Filho<QComboBox>(editor, "cboCliente")->currentText().section(u' ', 0, 1),
                 QStringLiteral("Rafael Exemplo"));
        QVERIFY(Filho<QComboBox>(editor, "cboServico")->currentText().startsWith(u"Orientação"));
        QCOMPARE(Filho<QLineEdit>(editor, "edtInicio")->text(), QStringLiteral("10:15"));
        QCOMPARE(Status(*janela), QStringLiteral("2 compromissos"));
        Capturar(*editor, QStringLiteral("editor-horario-tomado"));

        Digitar(Filho<QLineEdit>(editor, "edtInicio"), QStringLiteral("11:00"));
        Digitar(Filho<QLineEdit>(editor, "edtFim"), QStringLiteral("11:30"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));
    });
    Acionar(*janela, "actNovo");
    QVERIFY(roteiro.Cumprido());

    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
    QCOMPARE(Status(*janela), QStringLiteral("3 compromissos"));
    QCOMPARE(Guardadas(), janela->Agenda().Visitas());
    QCOMPARE(Guardadas().last().Inicio, H(11));
}

// Another desk changes Ana's appointment after this window read the day:
// this desk's edit of it is refused with the sentence in the editor, never
// written over the other change unseen; the editor keeps what was typed, the
// grid shows what the other desk did, and going back leaves it so.
void tst_PrincipalAcoes::atendimentoAlteradoEmOutroComputador()
{
    const auto janela = Abrir({VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10))});
    TVisitas outraMesa = Guardadas();
    outraMesa[0].Servico = QStringLiteral("Da outra mesa");
    GravarAtendimentos(outraMesa);
    TVigiaDeDialogo vigia;

    TRoteiro roteiro;
    roteiro.Quando<TSelecaoAgendamentoForm>(
        [](TSelecaoAgendamentoForm *selecao) { EscolherNaSelecao(selecao, QStringLiteral("Ana")); });
    roteiro.Quando<TfAgendamento>([&janela](TfAgendamento *editor) {
        Escolher(Filho<QComboBox>(editor, "cboServico"), QStringLiteral("Orientação"));
        Clicar(Filho<QPushButton>(editor, "btnSalvar"));

        QVERIFY(editor->isVisible());
        QCOMPARE(Filho<QLabel>(editor, "lblAviso")->text(),
                 QStringLiteral("Este atendimento foi alterado em outro computador. A agenda foi atualizada."));
        QVERIFY(Filho<QComboBox>(editor, "cboServico")->currentText().startsWith(u"Orientação"));
        QCOMPARE(janela->Agenda().Visitas()[0].Servico, QStringLiteral("Da outra mesa"));
        Clicar(Filho<QPushButton>(editor, "btnVoltar"));
    });
    Acionar(*janela, "actEditar");
    QVERIFY(roteiro.Cumprido());

    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
    QCOMPARE(Guardadas()[0].Servico, QStringLiteral("Da outra mesa"));
    QCOMPARE(Guardadas(), janela->Agenda().Visitas());
}

// Defines main() with the application object that widgets need. The moc output is included below
// because a class with Q_OBJECT declared in a source file needs its generated code in the same
// unit.
QTEST_MAIN(tst_PrincipalAcoes)
#include "tst_PrincipalAcoes.moc"
