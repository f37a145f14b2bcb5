#include "Adm_Lembretes.h"
#include "CalendarioIcs.h"
#include "DialogoDeTeste.h"
#include "JanelaPrincipalDeTeste.h"

#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>

namespace {

const QDate Sexta(2026, 12, 4);
const QDate Segunda(2026, 12, 7);

// The grid of a day opening at 08:00: minute m is at y = m - 480 + 14.
QPoint NoBloco(int minuto)
{
    return QPoint(300, minuto - H(8) + 14);
}

// Right-clicks at `ponto` and hands the context menu that opened, with its
// item captions, to `acao`, which may trigger one; the menu then closes.
void MenuDoBloco(QWidget *quadro, const QPoint &ponto, std::function<void(QMenu *, QStringList)> acao)
{
    QTest::mouseClick(quadro, Qt::RightButton, {}, ponto);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu, "o menu do bloco não abriu");
    QStringList itens;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            itens << a->text();
    acao(menu, itens);
    menu->close();
}

QAction *Item(QMenu *menu, const QString &texto)
{
    for (QAction *a : menu->actions())
        if (a->text() == texto)
            return a;
    return nullptr;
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

private:
    TJanelaPrincipalDeTeste FJanela;
};

void tst_PrincipalLembretes::menuAdministrativo()
{
    TVigiaDeDialogo vigia;
    const auto janela = FJanela.Abrir({VisitaDeTeste("Ana", Segunda, H(9), H(10)), VisitaDeTeste("Bia", Sexta, H(9), H(10))},
                                      Sexta, ExpedienteDeTeste());
    QDate dia;
    QStringList clientes;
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
    for (QObject *dono : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(dono))
            menus << menu->title();
    QCOMPARE(menus, QStringList{QStringLiteral("Administrativo")});
    item->trigger();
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
    QCOMPARE(itens, QStringList({"Enviar lembrete", "Copiar mensagem", "Exportar para calendário (.ics)"}));
    QCOMPARE(FJanela.Apresentador.EnderecosAbertos.size(), 1);
    QCOMPARE(FJanela.Apresentador.EnderecosAbertos[0].path(), QStringLiteral("/5511987654321"));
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
    QCOMPARE(itens, QStringList({"Exportar para calendário (.ics)"}));
    QFile ics(arquivo + QStringLiteral(".ics"));
    QVERIFY(ics.open(QIODevice::ReadOnly));
    const QByteArray texto = ics.readAll();
    TVisitas guardadas;
    CarregarAtendimentos(guardadas);
    QVERIFY(texto.contains("UID:" + UidAtendimento(guardadas[0].ID).toUtf8()));
    QVERIFY(texto.contains("DESCRIPTION:Feito."));
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtInformacao);
}

QTEST_MAIN(tst_PrincipalLembretes)
#include "tst_PrincipalLembretes.moc"
