// The panel controller with no main window, over a store in memory: the book
// reads back only the older days each month shown reaches, once, appending
// them; a store that cannot read them leaves the book as it was and the
// panel without those figures.
#include "app/ControladorPainel.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "forms/Adm_PainelNegocio.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Hoje(2026, 12, 4);

} // namespace

class tst_ControladorPainel : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    QWidget FDono;
    // What the store holds, and each reading asked of it as [desde, ate).
    TVisitas FGuardadas;
    QList<QPair<QDate, QDate>> FLeituras;
    QDate FRecusarAntesDe; // readings reaching before it fail
    std::unique_ptr<TAgenda> FAgenda;
    std::unique_ptr<TControladorPainel> FControlador;

    // Opens the panel, runs `passos` on it while it is shown, and closes it.
    void Abrir(const std::function<void(TfPainelNegocio *)> &passos)
    {
        AoAbrirDialogo<TfPainelNegocio>([passos](TfPainelNegocio *painel) {
            passos(painel);
            painel->reject();
        });
        FControlador->Abrir();
    }

    static void MudarMes(TfPainelNegocio *painel, int meses)
    {
        auto *campo = painel->findChild<QDateEdit *>(QStringLiteral("dtpMes"));
        QVERIFY(campo);
        campo->setDate(campo->date().addMonths(meses));
    }

private slots:
    void init()
    {
        Relogio::Fixar(QDateTime(Hoje, QTime(10, 0)));
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FGuardadas = {ConcluidaPagaDeTeste(QDate(2024, 11, 20), 3000000),
                      ConcluidaPagaDeTeste(QDate(2025, 11, 30), 7770000),
                      ConcluidaPagaDeTeste(QDate(2025, 12, 1), 1000000),
                      ConcluidaPagaDeTeste(QDate(2026, 6, 15), 20000), ConcluidaPagaDeTeste(Hoje, 500000)};
        FLeituras.clear();
        FRecusarAntesDe = {};
        FAgenda = std::make_unique<TAgenda>([](TVisitas &, TAlteracoes<TVisita> &) {},
                                            [this](const QDate &desde, const QDate &ate) {
                                                FLeituras << qMakePair(desde, ate);
                                                if (FRecusarAntesDe.isValid() && desde < FRecusarAntesDe)
                                                    throw ErroAgenda(QStringLiteral("O servidor não respondeu."));
                                                TVisitas lidas;
                                                for (const TVisita &v : std::as_const(FGuardadas))
                                                    if ((!desde.isValid() || v.Dia >= desde) && v.Dia < ate)
                                                        lidas << v;
                                                return lidas;
                                            });
        const QDate desde = TAgenda::InicioDaPrimeiraTela(Hoje);
        TVisitas primeiraTela;
        for (const TVisita &v : std::as_const(FGuardadas))
            if (v.Dia >= desde)
                primeiraTela << v;
        FAgenda->Carregar(primeiraTela, desde);
        FControlador = std::make_unique<TControladorPainel>(*FAgenda, &FDono);
    }

    void cleanup()
    {
        FControlador.reset();
        FAgenda.reset();
        FInstalado.reset();
    }

    // The current month and the twelve before it; a month back reads just
    // the month it adds, and a month forward again reads nothing.
    void mesesLidosUmaVez()
    {
        TVigiaDeDialogo vigia;
        const qsizetype naPrimeiraTela = FAgenda->Visitas().size();
        QList<TPainelNegocio> vistos;
        Abrir([&](TfPainelNegocio *painel) {
            vistos << painel->Painel();
            MudarMes(painel, -1);
            vistos << painel->Painel();
            MudarMes(painel, 1);
            vistos << painel->Painel();
        });

        QCOMPARE(vistos.size(), 3);
        QCOMPARE(vistos[0].Inicio, QDate(2025, 12, 1));
        QCOMPARE(vistos[0].Fim, QDate(2026, 12, 31));
        QCOMPARE(vistos[0].Receita, qint64(1520000));
        QCOMPARE(vistos[1].Inicio, QDate(2025, 11, 1));
        QCOMPARE(vistos[1].Fim, QDate(2026, 11, 30));
        QCOMPARE(vistos[1].Receita, qint64(8790000));
        QCOMPARE(vistos[2].Receita, vistos[0].Receita);

        QCOMPARE(FLeituras.size(), 2);
        QVERIFY(FLeituras[0].first <= QDate(2025, 12, 1));
        QCOMPARE(FLeituras[0].second, TAgenda::InicioDaPrimeiraTela(Hoje));
        QVERIFY(FLeituras[1].first <= QDate(2025, 11, 1));
        QCOMPARE(FLeituras[1].second, FLeituras[0].first);
        // Appended after what the book held, which keeps its places: June's,
        // December's and November's, never the year before's.
        QCOMPARE(FAgenda->Visitas().size(), naPrimeiraTela + 3);
        QCOMPARE(FAgenda->Visitas().first().Dia, Hoje);
        QList<QDate> lidos;
        for (qsizetype i = naPrimeiraTela; i < FAgenda->Visitas().size(); ++i)
            lidos << FAgenda->Visitas()[i].Dia;
        std::sort(lidos.begin(), lidos.end());
        QCOMPARE(lidos, (QList<QDate>{QDate(2025, 11, 30), QDate(2025, 12, 1), QDate(2026, 6, 15)}));
        QCOMPARE(FAgenda->CarregadoDesde(), FLeituras[1].first);
        QVERIFY(FApresentador.Mensagens.isEmpty());
    }

    // A month the store cannot read back shows no figures of the days not
    // read, says so, and the book holds what it held; the months read before stay.
    void leituraRecusada()
    {
        TVigiaDeDialogo vigia;
        FRecusarAntesDe = QDate(2025, 11, 1);
        QList<TPainelNegocio> vistos;
        Abrir([&](TfPainelNegocio *painel) {
            vistos << painel->Painel();
            MudarMes(painel, -1);
            vistos << painel->Painel();
        });

        QCOMPARE(vistos.size(), 2);
        QCOMPARE(vistos[0].Receita, qint64(1520000));
        QCOMPARE(vistos[1].Inicio, QDate(2025, 11, 1));
        QCOMPARE(vistos[1].Receita, qint64(0));
        QCOMPARE(FApresentador.Mensagens.size(), 1);
        QCOMPARE(FApresentador.Mensagens[0].texto,
                 QStringLiteral("Não foi possível buscar os atendimentos dos meses do painel.\n"
                                "O servidor não respondeu."));
        QCOMPARE(FApresentador.Mensagens[0].tipo, mtErro);
        QCOMPARE(FAgenda->CarregadoDesde(), FLeituras[0].first);
        QVERIFY(FAgenda->CarregadoDesde() > QDate(2025, 11, 1));
    }
};

QTEST_MAIN(tst_ControladorPainel)
#include "tst_ControladorPainel.moc"
