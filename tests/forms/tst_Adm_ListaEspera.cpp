// The waiting-list window over a store in memory: an entry is included
// through the editor, changed and deleted after asking, and the editor
// refuses what cannot be stored.
#include "forms/Adm_ListaEspera.h"
#include "forms/Mod_ListaEspera.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/DialogoDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The key is part of the telephone, so 3 gives "(11) 98888-0003"; a one-digit key keeps the number
// at its usual length.
TCliente Cliente(qint32 id, const QString &nome, bool ativo)
{
    TCliente c;
    c.ID = id;
    c.Nome = nome;
    c.Telefone = QStringLiteral("(11) 98888-000%1").arg(id);
    c.Ativo = ativo;
    return c;
}

// The inactive client sits in the middle on purpose: once she is left out, Caio is at position 1
// but has key 3, so confusing position and key shows up.
const TClientes Clientes{Cliente(1, QStringLiteral("Ana Souza"), true), Cliente(2, QStringLiteral("Bia Lima"), false),
                         Cliente(3, QStringLiteral("Caio Reis"), true)};
// Key 7 at position 0, again so that the two cannot be mistaken for each other.
TServicos Servicos()
{
    TServico s;
    s.ID = 7;
    s.Nome = QStringLiteral("Corte");
    s.Ativo = true;
    return {s};
}

// The store: keys from 1 on, entry times one minute apart.
struct TLojaEspera {
    TListaEspera Entradas;
    qint32 Chave = 0;

    // The functions keep a pointer to this store, so it must outlive the window that receives
    // them. Loading hands out a copy, and changes come back only through the other two.
    TAcessoListaEspera Acesso()
    {
        return {[this] { return Entradas; },
                [this](TEntradaEspera &e) {
                    // Key 0 means a new entry. The new key and time are written into the caller's
                    // entry before it is stored; with key 1 the time is 09:01. Any other key
                    // replaces the entry that has it, and an unknown key changes nothing.
                    if (e.ID == 0) {
                        e.ID = ++Chave;
                        e.Criada = QDateTime(QDate(2026, 12, 1), QTime(9, Chave));
                        Entradas.append(e);
                    } else {
                        for (TEntradaEspera &guardada : Entradas)
                            if (guardada.ID == e.ID)
                                guardada = e;
                    }
                },
                [this](qint32 id) { Entradas.removeIf([id](const TEntradaEspera &e) { return e.ID == id; }); }};
    }
};

// The starting values for a new entry: 45 minutes, and 62 for Monday to Friday. The editor must
// carry both into the store when the user leaves them alone.
TEntradaEspera Nova()
{
    TEntradaEspera e;
    e.Duracao = 45;
    e.Dias = 62;
    return e;
}

QTreeWidget *Lista(const TfListaEspera &janela)
{
    return janela.findChild<QTreeWidget *>(QStringLiteral("lstEntradas"));
}

void Clicar(const QObject &janela, const char *botao)
{
    // click() returns after the connected code has run, so the store can be checked on the next
    // line.
    janela.findChild<QPushButton *>(QLatin1String(botao))->click();
}

} // namespace

class tst_Adm_ListaEspera : public QObject {
    Q_OBJECT

private slots:
    void incluirAlterarExcluir();
    void editorRecusa_data();
    void editorRecusa();
    void valoresDanificados_data();
    void valoresDanificados();
    void profissionalPreferido_data();
    void profissionalPreferido();
};

void tst_Adm_ListaEspera::valoresDanificados_data()
{
    // Columns of the list: client, service with its duration, weekdays, part of the day, dates.
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<int>("duracao");
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QStringList>("mostrado"); // columns 0, 1 and 4
    QTest::newRow("inteira") << "Ana Souza" << 45 << QDate(2027, 1, 10) << QDate(2027, 3, 1)
                             << QStringList{"Ana Souza", "Corte (45 min)", "10/01/2027 a 01/03/2027"};
    QTest::newRow("cliente vazio") << "" << 45 << QDate() << QDate() << QStringList{"Desconhecido", "Corte (45 min)", "Sem prazo"};
    QTest::newRow("100000 min") << "Ana Souza" << 100000 << QDate() << QDate()
                                << QStringList{"Ana Souza", "Corte (duração inválida)", "Sem prazo"};
    QTest::newRow("-30 min") << "Ana Souza" << -30 << QDate() << QDate()
                             << QStringList{"Ana Souza", "Corte (duração inválida)", "Sem prazo"};
    QTest::newRow("fim antes do início") << "Ana Souza" << 45 << QDate(2027, 3, 1) << QDate(2027, 1, 10)
                                         << QStringList{"Ana Souza", "Corte (45 min)", "Prazo inválido"};
}

// What a damaged file holds is shown guarded, never as if it were an entry's.
void tst_Adm_ListaEspera::valoresDanificados()
{
    QFETCH(QString, cliente);
    QFETCH(int, duracao);
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QStringList, mostrado);
    TLojaEspera loja;
    TEntradaEspera e = Nova();
    e.ID = 1;
    e.Cliente = cliente;
    e.Servico = QStringLiteral("Corte");
    e.Duracao = duracao;
    e.De = de;
    e.Ate = ate;
    loja.Entradas << e;
    TfListaEspera janela(nullptr);
    janela.Preparar(loja.Acesso(), Clientes, Servicos(), Nova(), QString());
    const QTreeWidgetItem *item = Lista(janela)->topLevelItem(0);
    QVERIFY(item);
    QCOMPARE((QStringList{item->text(0), item->text(1), item->text(4)}), mostrado);
}

void tst_Adm_ListaEspera::incluirAlterarExcluir()
{
    TVigiaDeDialogo vigia;
    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);
    TLojaEspera loja;
    TfListaEspera janela(nullptr);
    janela.Preparar(loja.Acesso(), Clientes, Servicos(), Nova(), QString());
    QCOMPARE(Lista(janela)->topLevelItemCount(), 0);

    // The inactive client is not offered: the second item is Caio.
    AoAbrirDialogo<TfEntradaEspera>([](TfEntradaEspera *editor) {
        editor->findChild<QComboBox *>(QStringLiteral("cboCliente"))->setCurrentIndex(1);
        editor->findChild<QComboBox *>(QStringLiteral("cboServico"))->setCurrentIndex(0);
        // The period value doubles as the position in the box, so the items must stay in the order
        // of the enumeration.
        editor->findChild<QComboBox *>(QStringLiteral("cboPeriodo"))->setCurrentIndex(peTarde);
        // Only the end date is ticked; the start stays open and is stored as a null date.
        editor->findChild<QCheckBox *>(QStringLiteral("chkAte"))->setChecked(true);
        editor->findChild<QDateEdit *>(QStringLiteral("dtpAte"))->setDate(QDate(2026, 12, 31));
        Clicar(*editor, "btnSalvar");
    });
    Clicar(janela, "btnIncluir");
    QCOMPARE(loja.Entradas.size(), 1);
    const TEntradaEspera &gravada = loja.Entradas[0];
    QCOMPARE(gravada.IDCliente, 3);
    QCOMPARE(gravada.Cliente, QStringLiteral("Caio Reis"));
    QCOMPARE(gravada.IDServico, 7);
    QCOMPARE(gravada.Duracao, 45);
    QCOMPARE(gravada.Dias, TDiasSemana(62));
    QCOMPARE(gravada.Periodo, peTarde);
    QCOMPARE(gravada.De, QDate());
    QCOMPARE(gravada.Ate, QDate(2026, 12, 31));
    const QTreeWidgetItem *linha = Lista(janela)->topLevelItem(0);
    QCOMPARE(linha->text(0), QStringLiteral("Caio Reis"));
    QCOMPARE(linha->text(1), QStringLiteral("Corte (45 min)"));
    QCOMPARE(linha->text(2), QStringLiteral("Seg, Ter, Qua, Qui, Sex"));
    QCOMPARE(linha->text(3), QStringLiteral("Tarde"));
    QCOMPARE(linha->text(4), QStringLiteral("Até 31/12/2026"));

    // Nothing is selected here, so the entry just included must be the current one for the change
    // to reach it.
    AoAbrirDialogo<TfEntradaEspera>([](TfEntradaEspera *editor) {
        editor->findChild<QLineEdit *>(QStringLiteral("edtObservacao"))->setText(QStringLiteral("Só às sextas."));
        Clicar(*editor, "btnSalvar");
    });
    Clicar(janela, "btnAlterar");
    // Still one entry: the editor kept its key, and the store replaced it instead of adding
    // another.
    QCOMPARE(loja.Entradas.size(), 1);
    QCOMPARE(loja.Entradas[0].Observacao, QStringLiteral("Só às sextas."));
    QCOMPARE(loja.Entradas[0].IDCliente, 3);

    // The first click is answered with no and must leave the entry in place; the second is
    // answered with yes.
    fila.Respostas << mrNao << mrSim;
    Clicar(janela, "btnExcluir");
    QCOMPARE(loja.Entradas.size(), 1);
    Clicar(janela, "btnExcluir");
    QCOMPARE(fila.Mensagens.last().texto, QStringLiteral("Excluir Caio Reis da lista de espera?"));
    QVERIFY(loja.Entradas.isEmpty());
    QCOMPARE(Lista(janela)->topLevelItemCount(), 0);
}

// Each row spoils one field and leaves the others valid. The client is a position in the box,
// where -1 means no choice, and an empty message means the entry must be accepted.
void tst_Adm_ListaEspera::editorRecusa_data()
{
    QTest::addColumn<int>("cliente");
    QTest::addColumn<TDiasSemana>("dias");
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("sem cliente") << -1 << TDiasSemana(62) << QDate() << QDate()
                                 << "Escolha o cliente que espera por um horário.";
    QTest::newRow("sem dia") << 0 << TDiasSemana(0) << QDate() << QDate()
                             << "Marque ao menos um dia da semana em que o cliente pode vir.";
    QTest::newRow("até antes de de") << 0 << TDiasSemana(62) << QDate(2026, 12, 10) << QDate(2026, 12, 9)
                                     << "A data final não pode ser anterior à data inicial.";
    // The limit itself: equal dates are a valid period of one day.
    QTest::newRow("de e até no mesmo dia") << 0 << TDiasSemana(62) << QDate(2026, 12, 10) << QDate(2026, 12, 10)
                                           << QString();
}

void tst_Adm_ListaEspera::editorRecusa()
{
    QFETCH(int, cliente);
    QFETCH(TDiasSemana, dias);
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QString, mensagem);

    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);
    TfEntradaEspera editor(nullptr);
    TEntradaEspera entrada = Nova();
    // A valid service, so that a refusal can only come from the field under test.
    entrada.IDServico = 7;
    entrada.Dias = dias;
    entrada.De = de;
    entrada.Ate = ate;
    editor.Preparar(entrada, Clientes, Servicos());
    editor.findChild<QComboBox *>(QStringLiteral("cboCliente"))->setCurrentIndex(cliente);
    // Shown first, because staying visible is the proof that a refused editor did not close.
    editor.show();
    editor.accept();
    if (mensagem.isEmpty()) {
        QVERIFY(fila.Mensagens.isEmpty());
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // Both dates must come back as given, including the start, which incluirAlterarExcluir
        // leaves open.
        QCOMPARE(editor.Entrada().De, de);
        QCOMPARE(editor.Entrada().Ate, ate);
    } else {
        QCOMPARE(fila.Mensagens.size(), 1);
        QCOMPARE(fila.Mensagens[0].texto, mensagem);
        QVERIFY(editor.isVisible());
    }
}

// With more than one active professional the editor offers "Qualquer
// profissional" and those who perform the chosen service: the first one
// performs every service, Bia only "Corte", Caio only "Barba".
void tst_Adm_ListaEspera::profissionalPreferido_data()
{
    QTest::addColumn<bool>("varios");
    QTest::addColumn<qint32>("preferido"); // the entry's, when it opens
    QTest::addColumn<int>("servico");      // the entry of the service chosen
    QTest::addColumn<QStringList>("oferecidos");
    QTest::addColumn<int>("escolha"); // the entry of the professional chosen, -1 to leave it
    QTest::addColumn<qint32>("gravado");
    QTest::newRow("um ativo: sem a escolha") << false << qint32(1) << 0 << QStringList{} << -1 << qint32(1);
    QTest::newRow("Corte, Bia") << true << qint32(0) << 0
                                << QStringList{"Qualquer profissional", "Salão", "Bia Ramos"} << 2 << qint32(2);
    QTest::newRow("abre com a preferida") << true << qint32(2) << 0
                                          << QStringList{"Qualquer profissional", "Salão", "Bia Ramos"} << -1
                                          << qint32(2);
    QTest::newRow("Barba: Bia não faz, fica qualquer")
        << true << qint32(2) << 1 << QStringList{"Qualquer profissional", "Salão", "Caio Lima"} << -1 << qint32(0);
    QTest::newRow("qualquer") << true << qint32(3) << 1
                              << QStringList{"Qualquer profissional", "Salão", "Caio Lima"} << 0 << qint32(0);
}

void tst_Adm_ListaEspera::profissionalPreferido()
{
    QFETCH(bool, varios);
    QFETCH(qint32, preferido);
    QFETCH(int, servico);
    QFETCH(QStringList, oferecidos);
    QFETCH(int, escolha);
    QFETCH(qint32, gravado);
    TServicos servicos = Servicos();
    TServico barba = servicos.first();
    barba.ID = 8;
    barba.Nome = QStringLiteral("Barba");
    servicos.append(barba);
    TProfissional primeiro;
    primeiro.ID = 1;
    primeiro.Nome = QStringLiteral("Salão");
    primeiro.Ativo = true;
    TProfissional bia = primeiro;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia Ramos");
    bia.Ativo = varios;
    bia.TodosServicos = false;
    bia.Servicos = {7};
    TProfissional caio = bia;
    caio.ID = 3;
    caio.Nome = QStringLiteral("Caio Lima");
    caio.Servicos = {8};

    TfEntradaEspera editor(nullptr);
    TEntradaEspera entrada = Nova();
    entrada.IDCliente = 1;
    entrada.IDServico = 7;
    entrada.IdProfissional = preferido;
    editor.Preparar(entrada, Clientes, servicos, {primeiro, bia, caio});
    editor.show();
    auto *profissional = editor.findChild<QComboBox *>(QStringLiteral("cboProfissional"));
    QCOMPARE(profissional->isVisible(), varios);
    editor.findChild<QComboBox *>(QStringLiteral("cboServico"))->setCurrentIndex(servico);
    if (varios) {
        QStringList textos;
        for (int i = 0; i < profissional->count(); ++i)
            textos << profissional->itemText(i);
        QCOMPARE(textos, oferecidos);
    }
    if (escolha >= 0)
        profissional->setCurrentIndex(escolha);
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.Entrada().IdProfissional, gravado);
}

QTEST_MAIN(tst_Adm_ListaEspera)
#include "tst_Adm_ListaEspera.moc"
