// The history controller with no main window, over a store in memory: the
// history opens on the shown day, reading back the older days its period
// reaches only when it reaches them; a record opened from it steps through
// its list with the browsing keys, one opened alone does not.
#include "app/ControladorHistorico.h"
#include "app/Empresa.h"
#include "core/Relogio.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/HistoricoDeTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {

const QDate Hoje(2026, 3, 20);
const QDate Dia = DiaDoHistorico;

} // namespace

class tst_ControladorHistorico : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    QWidget FDono;
    TEmpresa FEmpresa;
    QList<QPair<QDate, QDate>> FLeituras; // each reading asked of the store, as [desde, ate)
    std::unique_ptr<TAgenda> FAgenda;
    std::unique_ptr<TControladorHistorico> FControlador;

private slots:
    void init()
    {
        Relogio::Fixar(QDateTime(Hoje, QTime(10, 0)));
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FAgenda = std::make_unique<TAgenda>([](TVisitas &, TAlteracoes<TVisita> &) {},
                                            [this](const QDate &desde, const QDate &ate) {
                                                FLeituras << qMakePair(desde, ate);
                                                TVisitas lidas;
                                                for (const TVisita &v : AtendimentosDoHistorico())
                                                    if ((!desde.isValid() || v.Dia >= desde) && v.Dia < ate)
                                                        lidas << v;
                                                return lidas;
                                            });
        FAgenda->DefinirDisponibilidade(ExpedienteDeTeste());
        const QDate desde = TAgenda::InicioDaPrimeiraTela(Dia);
        TVisitas primeiraTela;
        for (const TVisita &v : AtendimentosDoHistorico())
            if (v.Dia >= desde)
                primeiraTela << v;
        FAgenda->Carregar(primeiraTela, desde);
        FAgenda->MostrarDia(Dia);
        FLeituras.clear();
        FControlador = std::make_unique<TControladorHistorico>(*FAgenda, FEmpresa, &FDono);
    }

    void cleanup()
    {
        FControlador.reset();
        FAgenda.reset();
        FInstalado.reset();
    }

    void abrir_data()
    {
        QTest::addColumn<bool>("somenteCancelados");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QStringList>("clientes");
        QTest::addColumn<bool>("leuAnteriores");

        QTest::newRow("do menu") << false << QDate(2026, 2, 13) << QStringLiteral("Todas")
                                 << QStringList{"Davi", "Ana", "Bruno", "Carla"} << true;
        QTest::newRow("cancelados do dia")
            << true << Dia << QStringLiteral("Cancelado") << QStringList{"Davi", "Bruno"} << false;
    }

    void abrir()
    {
        QFETCH(bool, somenteCancelados);
        QFETCH(QDate, desde);
        QFETCH(QString, situacao);
        QFETCH(QStringList, clientes);
        QFETCH(bool, leuAnteriores);
        TVigiaDeDialogo vigia;
        const QDate carregadoDesde = FAgenda->CarregadoDesde();

        TRoteiro roteiro;
        roteiro.Quando<TfHistorico>([&](TfHistorico *historico) {
            QCOMPARE(Filho<QDateEdit>(historico, "dtpDesde")->date(), desde);
            QCOMPARE(Filho<QDateEdit>(historico, "dtpAte")->date(), Dia);
            QCOMPARE(Filho<QComboBox>(historico, "cboSituacao")->currentText(), situacao);
            QCOMPARE(ClientesDoHistorico(historico), clientes);
            historico->reject();
        });
        FControlador->Abrir(somenteCancelados);
        QVERIFY(roteiro.Cumprido());

        QCOMPARE(FLeituras.size(), leuAnteriores ? 1 : 0);
        if (leuAnteriores) {
            QVERIFY(FLeituras[0].first <= desde);
            QCOMPARE(FLeituras[0].second, carregadoDesde);
        }
        QVERIFY(FApresentador.Mensagens.isEmpty());
    }

    // From the history, Down and Up close the record on the next and the
    // previous of the list; Esc ends the browsing, which the history's
    // selection follows.
    void navegarPeloHistorico()
    {
        TVigiaDeDialogo vigia(10000);
        QStringList vistos;
        TRoteiro roteiro;
        roteiro.Quando<TfHistorico>([](TfHistorico *historico) {
            auto *lista = Filho<QTreeView>(historico, "lstAtendimentos");
            lista->setCurrentIndex(lista->model()->index(0, 0));
            QTimer::singleShot(0, historico, [historico] {
                QTest::mouseClick(Filho<QPushButton>(historico, "btnAbrir"), Qt::LeftButton);
            });
        });
        for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Escape})
            roteiro.Quando<TAgendamentoForm>([&vistos, tecla](TAgendamentoForm *registro) {
                vistos << ClienteDoRegistro(registro);
                QTest::keyClick(registro, tecla);
            });
        roteiro.Quando<TfHistorico>([&vistos](TfHistorico *historico) {
            QCOMPARE(vistos, QStringList({"Davi", "Ana", "Bruno", "Ana"}));
            const auto *lista = Filho<QTreeView>(historico, "lstAtendimentos");
            QCOMPARE(lista->selectionModel()->selectedRows().first().row(), 1);
            historico->reject();
        });
        FControlador->Abrir(false);
        QVERIFY(roteiro.Cumprido());
    }

    // Opened alone, the record shows one appointment: a browsing key does not
    // close it, and once closed no other opens.
    void registroSozinho()
    {
        TVigiaDeDialogo vigia;
        QStringList vistos;
        TRoteiro roteiro;
        roteiro.Quando<TAgendamentoForm>([&vistos](TAgendamentoForm *registro) {
            vistos << ClienteDoRegistro(registro);
            QTest::keyClick(registro, Qt::Key_Down);
            QVERIFY(registro->isVisible());
            registro->reject();
        });
        FControlador->ConsultarRegistro(0);
        QVERIFY(roteiro.Cumprido());
        QCOMPARE(vistos, QStringList{"Ana"});
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(tst_ControladorHistorico)
#include "tst_ControladorHistorico.moc"
