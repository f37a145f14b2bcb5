#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/CursorEspera.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>

namespace {
int Mostrados = 0;
int Escondidos = 0;
} // namespace

// Every storage operation shows the wait cursor while it runs and always
// hides it again, also when the operation fails.
class TesteCursorEspera : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TCursorEspera::Instalar([] { ++Mostrados; }, [] { ++Escondidos; });
    }
    void cleanupTestCase() {
        TCursorEspera::Instalar(nullptr, nullptr);
        FbBiblioteca::EncerrarTodas();
    }

    void operacaoMostraEEsconde() {
        BancoDeTeste banco;
        banco.Abrir();
        Mostrados = Escondidos = 0;
        TVisitas visitas;
        CarregarAtendimentos(visitas);
        QCOMPARE(Mostrados, 1);
        QCOMPARE(Escondidos, 1);
    }

    void falhaTambemEsconde() {
        BancoDeTeste banco;
        banco.Abrir();
        Mostrados = Escondidos = 0;
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, GravarAparencia(11));
        QCOMPARE(Mostrados, 1);
        QCOMPARE(Escondidos, 1);

        QFile::resize(banco.Arquivo(), 0); // the engine cannot attach at all
        Mostrados = Escondidos = 0;
        QVERIFY_THROWS_EXCEPTION(ErroAgenda, CarregarAparencia());
        QCOMPARE(Mostrados, Escondidos);
    }
};

QTEST_GUILESS_MAIN(TesteCursorEspera)
#include "tst_CursorEspera.moc"
