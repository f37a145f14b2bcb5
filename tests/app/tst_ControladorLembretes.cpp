// The reminders controller with no main window and no database: the block's
// menu of a pending appointment, where an unreadable register keeps the
// reminder from going and says why, and the client's confirmation set from
// it through a store that takes or refuses it.
#include "app/ControladorLembretes.h"
#include "app/Empresa.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

const QDate Sexta(2026, 12, 4);

} // namespace

class tst_ControladorLembretes : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    bool FRecusar = false;
    QWidget FDono;
    TEmpresa FEmpresa;
    std::unique_ptr<TAgenda> FAgenda;
    std::unique_ptr<TControladorLembretes> FControlador;
    int FAlteracoes = 0;

    // The block's menu of the appointment at `indice`, as it pops up.
    QMenu *Menu(int indice)
    {
        FControlador->MenuDoBloco(indice, QPoint(10, 10));
        auto *menu = FDono.findChild<QMenu *>(QStringLiteral("mnuBloco"));
        if (!menu)
            qFatal("o menu do bloco não apareceu");
        return menu;
    }

    static QStringList Itens(const QMenu *menu)
    {
        QStringList itens;
        for (const QAction *item : menu->actions())
            if (!item->isSeparator()) // the section's title too
                itens << item->text();
        return itens;
    }

    static QAction *Item(const QMenu *menu, const QString &texto)
    {
        for (QAction *item : menu->actions())
            if (item->text() == texto)
                return item;
        return nullptr;
    }

private slots:
    // Ana 09:00, pending, and Bia 14:00, concluded, on Friday, today.
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        Relogio::Fixar(QDateTime(Sexta, QTime(8, 0)));
        FRecusar = false;
        FAlteracoes = 0;
        FAgenda = std::make_unique<TAgenda>([this](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) {
            if (FRecusar)
                throw ErroAgenda(QStringLiteral("Gravação recusada."));
            alteracoes.Pendentes(visitas);
            alteracoes.Gravada();
        });
        TVisitas visitas{VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10)),
                         VisitaDeTeste(QStringLiteral("Bia"), Sexta, H(14), H(15), Concluido)};
        visitas[0].ID = 1;
        visitas[1].ID = 2;
        FAgenda->DefinirDisponibilidade(ExpedienteDeTeste());
        FAgenda->Carregar(visitas);
        FAgenda->Atualizar();
        FControlador = std::make_unique<TControladorLembretes>(*FAgenda, FEmpresa, TRelator(&FDono));
        connect(FControlador.get(), &TControladorLembretes::Alterado, this, [this] { ++FAlteracoes; });
    }

    void cleanup()
    {
        qDeleteAll(FDono.findChildren<QMenu *>());
        FControlador.reset();
        FAgenda.reset();
        FInstalado.reset();
        Relogio::Liberar();
    }

    // A pending appointment's menu offers the reminder and the confirmation;
    // a register that cannot be read disables sending and copying, its
    // sentence as their tip. A finished one offers only the calendar file.
    void menuDoBloco()
    {
        QMenu *pendente = Menu(0);
        QCOMPARE(Itens(pendente), (QStringList{QStringLiteral("Enviar lembrete"), QStringLiteral("Copiar mensagem"),
                                              TextoConfirmacao[0],
                                              TextoConfirmacao[1], TextoConfirmacao[2], TextoConfirmacao[3],
                                              QStringLiteral("Exportar para calendário (.ics)")}));
        for (const char *texto : {"Enviar lembrete", "Copiar mensagem"}) {
            const QAction *item = Item(pendente, QString::fromUtf8(texto));
            QVERIFY(!item->isEnabled());
            QCOMPARE(item->toolTip(), QStringLiteral("Não foi possível ler o cadastro de clientes: Nenhuma base da "
                                                     "Agenda foi aberta."));
        }
        QVERIFY(pendente->toolTipsVisible());
        QVERIFY(Item(pendente, TextoConfirmacao[cfNaoPerguntado])->isChecked());
        pendente->close();
        delete pendente;

        QMenu *concluido = Menu(1);
        QCOMPARE(Itens(concluido), QStringList{QStringLiteral("Exportar para calendário (.ics)")});
        QVERIFY(FApresentador.Mensagens.isEmpty());
    }

    void confirmacao_data()
    {
        QTest::addColumn<bool>("recusar");
        QTest::addColumn<int>("confirmacao");
        QTest::addColumn<int>("alteracoes");
        QTest::addColumn<QStringList>("mensagens");

        QTest::newRow("gravada") << false << int(cfConfirmado) << 1 << QStringList();
        QTest::newRow("recusada") << true << int(cfNaoPerguntado) << 0
                                  << QStringList{QStringLiteral("Não foi possível salvar a agenda local. Gravação "
                                                                "recusada.")};
    }

    // The client's answer chosen in the menu is stored at once; a refusal
    // leaves the appointment as it was and is told.
    void confirmacao()
    {
        QFETCH(bool, recusar);
        QFETCH(int, confirmacao);
        QFETCH(int, alteracoes);
        QFETCH(QStringList, mensagens);
        FRecusar = recusar;
        QMenu *menu = Menu(0);
        Item(menu, TextoConfirmacao[cfConfirmado])->trigger();
        QCOMPARE(int(FAgenda->Visitas()[0].Confirmacao), confirmacao);
        QCOMPARE(FAlteracoes, alteracoes);
        QStringList textos;
        for (const auto &m : FApresentador.Mensagens)
            textos << m.texto;
        QCOMPARE(textos, mensagens);
    }
};

QTEST_MAIN(tst_ControladorLembretes)
#include "tst_ControladorLembretes.moc"
