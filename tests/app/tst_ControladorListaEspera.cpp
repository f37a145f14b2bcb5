// The waiting-list controller with no main window: the time a change freed
// is offered to the entries it fits, and the one the user books is asked of
// whoever books appointments; a time already past offers nothing; booking a
// waiting client asks to take the entry off the list.
#include "app/ControladorListaEspera.h"
#include "app/Empresa.h"
#include "core/Relogio.h"
#include "forms/OfertaEspera.h"
#include "storage/ListaEsperaBanco.h"
#include "storage/DM_Base.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QDate Segunda(2026, 12, 7);

} // namespace

class tst_ControladorListaEspera : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    std::unique_ptr<BancoDeTeste> FBanco;
    QWidget FDono;
    TEmpresa FEmpresa;
    std::unique_ptr<TAgenda> FAgenda;
    std::unique_ptr<TControladorListaEspera> FControlador;
    QList<TVisita> FPedidos;
    qint32 FBia = 0;

    // Ana waits for 60 minutes, then Caio for 30, then Bia for 45, any time.
    void GravarLista()
    {
        TClientes clientes;
        for (const auto &[nome, telefone] : {std::pair{"Ana Souza", "(11) 98888-0001"},
                                             std::pair{"Caio Reis", "(11) 98888-0003"},
                                             std::pair{"Bia Lima", "(11) 98888-0002"}}) {
            TCliente c;
            c.Nome = QString::fromUtf8(nome);
            c.Telefone = QString::fromUtf8(telefone);
            c.Ativo = true;
            clientes << c;
        }
        GravarClientes(clientes);
        FBia = clientes[2].ID;
        TServicos servicos(1);
        servicos[0].Nome = QStringLiteral("Corte");
        servicos[0].Ativo = true;
        GravarServicos(servicos);
        for (int i = 0; i < clientes.size(); ++i) {
            TEntradaEspera e;
            e.IDCliente = clientes[i].ID;
            e.IDServico = servicos[0].ID;
            e.Duracao = QList<int>{60, 30, 45}[i];
            GravarEntradaEspera(e);
        }
    }

    static QStringList Esperando()
    {
        QStringList nomes;
        for (const TEntradaEspera &e : CarregarListaEspera())
            nomes << e.Cliente;
        return nomes;
    }

private slots:
    // Today is Monday, 10:00: 13:00-14:00 and 14:45-17:00 are booked, and
    // the 14:00-14:45 between them was just cancelled.
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        Relogio::Fixar(QDateTime(Segunda, QTime(10, 0)));
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->Abrir();
        GravarLista();
        FAgenda = std::make_unique<TAgenda>([](TVisitas &, TAlteracoes<TVisita> &) {});
        FAgenda->DefinirDisponibilidade(ExpedienteDeTeste());
        FAgenda->Carregar({VisitaDeTeste(QStringLiteral("X"), Segunda, H(13), H(14)),
                           VisitaDeTeste(QStringLiteral("Y"), Segunda, H(14), H(14, 45), Cancelado),
                           VisitaDeTeste(QStringLiteral("Z"), Segunda, H(14, 45), H(17))});
        FAgenda->Atualizar();
        FControlador = std::make_unique<TControladorListaEspera>(*FAgenda, FEmpresa, TRelator(&FDono));
        FPedidos.clear();
        connect(FControlador.get(), &TControladorListaEspera::AgendamentoPedido, this,
                [this](const TVisita &proposta) { FPedidos.append(proposta); });
    }

    void cleanup()
    {
        FControlador.reset();
        FAgenda.reset();
        FInstalado.reset();
        Relogio::Liberar();
    }

    void cleanupTestCase()
    {
        FBanco.reset();
        EncerrarBibliotecasCliente();
    }

    // The entries the freed 45 minutes fit, in order of entry; the chosen
    // one comes back as the appointment to book, at the time freed.
    void ofertaPedeAgendamento()
    {
        TVigiaDeDialogo vigia(15000);
        QStringList oferecidos;
        TRoteiro roteiro;
        roteiro.Quando<TfOfertaEspera>([&](TfOfertaEspera *oferta) {
            auto *clientes = Filho<QTreeWidget>(oferta, "lstClientes");
            for (int i = 0; i < clientes->topLevelItemCount(); ++i)
                oferecidos << clientes->topLevelItem(i)->text(0);
            clientes->setCurrentItem(clientes->topLevelItem(1));
            Filho<QPushButton>(oferta, "btnAgendar")->click();
        });
        FControlador->OferecerHorarioLiberado(FAgenda->Visitas()[1]);
        QVERIFY(roteiro.Cumprido());
        QCOMPARE(oferecidos, (QStringList{"Caio Reis", "Bia Lima"}));
        QCOMPARE(FPedidos.size(), 1);
        const TVisita &pedido = FPedidos[0];
        QCOMPARE(pedido.Cliente, QStringLiteral("Bia Lima"));
        QCOMPARE(pedido.IdCliente, FBia);
        QCOMPARE(pedido.Servico, QStringLiteral("Corte"));
        QCOMPARE(pedido.Dia, Segunda);
        QCOMPARE(pedido.Inicio, H(14));
        QCOMPARE(pedido.Fim, H(14, 45));
        QVERIFY(FApresentador.Mensagens.isEmpty());
        // Only booked is the entry asked about; the offer left the list alone.
        QCOMPARE(Esperando(), (QStringList{"Ana Souza", "Caio Reis", "Bia Lima"}));
    }

    // A time that has ended frees nothing: the list is not even read, so an
    // unreadable one says nothing. One that has not ended is offered, and the
    // unreadable list is told after the change's own success.
    void horarioPassado_data()
    {
        QTest::addColumn<QTime>("agora");
        QTest::addColumn<bool>("oferecido");

        QTest::newRow("terminou agora") << QTime(14, 45) << false;
        QTest::newRow("terminou antes") << QTime(16, 0) << false;
        QTest::newRow("ainda não terminou") << QTime(14, 44) << true;
    }

    void horarioPassado()
    {
        QFETCH(QTime, agora);
        QFETCH(bool, oferecido);
        Relogio::Fixar(QDateTime(Segunda, agora));
        FBanco->ExecutarIsql(QStringLiteral("ALTER TABLE MOD_LISTA_ESPERA DROP OBSERVACAO;"));
        FControlador->OferecerHorarioLiberado(FAgenda->Visitas()[1]);
        QCOMPARE(FApresentador.Mensagens.size(), oferecido ? 1 : 0);
        if (oferecido)
            QVERIFY2(FApresentador.Mensagens[0].texto.startsWith(
                         QStringLiteral("A mudança foi gravada, mas não foi possível ler a lista de espera para "
                                        "oferecer o horário liberado. ")),
                     qPrintable(FApresentador.Mensagens[0].texto));
        QVERIFY(FPedidos.isEmpty());
    }

    // Booking a waiting client asks for each entry the booking answers.
    void retirarDaEspera_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("esperando");

        QTest::newRow("sim") << int(mrSim) << QStringList{"Ana Souza", "Caio Reis"};
        QTest::newRow("não") << int(mrNao) << QStringList{"Ana Souza", "Caio Reis", "Bia Lima"};
    }

    void retirarDaEspera()
    {
        QFETCH(int, resposta);
        QFETCH(QStringList, esperando);
        TVisita bia = VisitaDeTeste(QStringLiteral("Bia Lima"), Segunda, H(14), H(14, 45));
        bia.Telefone = QStringLiteral("(11) 98888-0002");
        FApresentador.Respostas.enqueue(resposta);
        FControlador->RetirarDaEspera(bia);
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto, QStringLiteral("Remover Bia Lima da lista de espera?"));
        QCOMPARE(Esperando(), esperando);
    }
};

QTEST_MAIN(tst_ControladorListaEspera)
#include "tst_ControladorListaEspera.moc"
