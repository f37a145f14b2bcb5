// The live-link controller with no main window, on the run's private server:
// the link's state reaches its signal, another desk's appointment is taken
// into the book and signalled, a change of the parameters has them read
// again, and while a window is open over the book the news wait for it.
#include "app/ControladorLigacao.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/EsquemaBanco.h"
#include "storage/DM_Base.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QDialog>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(TEstadoLigacao)

namespace {

const QDate Dia(2031, 3, 10);

} // namespace

class tst_ControladorLigacao : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;
    std::unique_ptr<TAgenda> FOutraMesa, FMesa;
    std::unique_ptr<TControladorLigacao> FControlador;
    QList<TEstadoLigacao> FEstados;
    int FMudancas = 0;
    int FLeiturasConfiguracao = 0;

    void Iniciar()
    {
        FControlador->Iniciar();
        QTRY_VERIFY_WITH_TIMEOUT(!FEstados.isEmpty() && FEstados.last() == TEstadoLigacao::AoVivo, 5000);
    }

private slots:
    void initTestCase()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        AbrirBancoServidor(ServidorDeTeste::Alvo(FBanco->Arquivo()), BancoDeTeste::Biblioteca());
        Relogio::Fixar(QDateTime(Dia, QTime(8, 0)));
    }

    void init()
    {
        FOutraMesa = MesaDeTeste(Dia);
        FMesa = MesaDeTeste(Dia);
        FEstados.clear();
        FMudancas = FLeiturasConfiguracao = 0;
        FControlador = std::make_unique<TControladorLigacao>(*FMesa, [this] { ++FLeiturasConfiguracao; });
        connect(FControlador.get(), &TControladorLigacao::EstadoMudou, this,
                [this](TEstadoLigacao estado) { FEstados << estado; });
        connect(FControlador.get(), &TControladorLigacao::AgendaMudou, this, [this] { ++FMudancas; });
    }

    void cleanup()
    {
        FControlador.reset();
        FMesa.reset();
        FOutraMesa.reset();
    }

    void cleanupTestCase()
    {
        Relogio::Liberar();
        EncerrarBibliotecasCliente();
        FBanco.reset();
    }

    // Nothing is live before the link is up, and then it is.
    void estadoChegaAoSinal()
    {
        QVERIFY(FEstados.isEmpty());
        Iniciar();
        QVERIFY(!FEstados.contains(TEstadoLigacao::SemServidor));
        QCOMPARE(FMudancas, 0);
    }

    // The other desk's booking shows in this book, signalled; the settings
    // are not read again for it, and are for a change of the parameters.
    void outraMesa()
    {
        Iniciar();
        FOutraMesa->Criar(VisitaDeTeste(QStringLiteral("Da outra mesa"), Dia, H(9), H(10)));
        QTRY_VERIFY_WITH_TIMEOUT(FMudancas > 0, 5000);
        QVERIFY(IndiceDe(*FMesa, QStringLiteral("Da outra mesa")) >= 0);
        QCOMPARE(FLeiturasConfiguracao, 0);

        const int antes = FMudancas;
        TDisponibilidade disponibilidade = ExpedienteDeTeste();
        disponibilidade.Fechamento = H(19);
        GravarParametros(disponibilidade, QString());
        QTRY_COMPARE_WITH_TIMEOUT(FLeiturasConfiguracao, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(FMudancas > antes, 5000);
    }

    // A window open over the book holds the news back; once it closes, a
    // check brings them in.
    void esperaAJanelaAberta()
    {
        Iniciar();
        QDialog aberta;
        aberta.setModal(true);
        aberta.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &aberta);

        FOutraMesa->Criar(VisitaDeTeste(QStringLiteral("Durante a janela"), Dia, H(11), H(12)));
        FControlador->Verificar();
        // The live link brings the change well within this time.
        QTest::qWait(1500);
        QCOMPARE(FMudancas, 0);
        QCOMPARE(IndiceDe(*FMesa, QStringLiteral("Durante a janela")), -1);

        aberta.close();
        FControlador->Verificar();
        QTRY_VERIFY_WITH_TIMEOUT(FMudancas > 0, 5000);
        QVERIFY(IndiceDe(*FMesa, QStringLiteral("Durante a janela")) >= 0);
    }
};

QTEST_MAIN(tst_ControladorLigacao)
#include "tst_ControladorLigacao.moc"
