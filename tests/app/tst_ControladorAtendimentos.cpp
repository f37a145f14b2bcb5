#include "app/ControladorAtendimentos.h"
#include "app/Empresa.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "forms/Mod_Agendamento.h"
#include "forms/MotivoCancelamento.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QDate Sexta(2026, 12, 4);

// What the store does with the next save.
enum TLoja { ljAceita, ljRecusa, ljDesatualizada, ljRegra };

} // namespace

Q_DECLARE_METATYPE(TLoja)

// The appointments controller over a store in memory that takes or refuses
// what it is handed: what the user is asked and told, what reaches the book,
// and what the controller signals (what was stored, the time freed), with no
// engine and no main window.
class tst_ControladorAtendimentos : public QObject {
    Q_OBJECT

    TApresentadorFila FApresentador;
    std::unique_ptr<TApresentadorInstalado> FInstalado;
    TLoja FLoja = ljAceita;
    int FReleituras = 0;
    QWidget FDono;
    TEmpresa FEmpresa;
    std::unique_ptr<TAgenda> FAgenda;
    std::unique_ptr<TControladorAtendimentos> FControlador;
    QList<int> FGravados;
    int FCancelados = 0;
    QList<TVisita> FLiberados;

    // Ana 09:00, begun, and Bia's series of three at 14:00 on this and the
    // next two Fridays; Friday shown and today at 10:00.
    void Abrir()
    {
        Relogio::Fixar(QDateTime(Sexta, QTime(10, 0)));
        FAgenda = std::make_unique<TAgenda>([this](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) {
            switch (FLoja) {
            case ljRecusa:
                throw ErroAgenda(QStringLiteral("Gravação recusada."));
            case ljDesatualizada:
                throw ErroAgendaDesatualizada(QStringLiteral("Outro computador mudou este atendimento."));
            case ljRegra:
                throw ErroRegraAgenda(QStringLiteral("O horário não está livre."));
            case ljAceita:
                break;
            }
            alteracoes.Pendentes(visitas);
            alteracoes.Gravada();
        });
        TVisitas visitas{VisitaDeTeste(QStringLiteral("Ana"), Sexta, H(9), H(10))};
        for (int i = 0; i < 3; ++i) {
            TVisita bia = VisitaDeTeste(QStringLiteral("Bia"), Sexta.addDays(7 * i), H(14), H(15));
            bia.Serie = {.Serie = 7, .Ocorrencia = i + 1, .Total = 3};
            visitas.append(bia);
        }
        for (int i = 0; i < visitas.size(); ++i)
            visitas[i].ID = i + 1;
        FAgenda->DefinirDisponibilidade(ExpedienteDeTeste());
        FAgenda->Carregar(visitas);
        FAgenda->Atualizar();
        FControlador = std::make_unique<TControladorAtendimentos>(*FAgenda, FEmpresa,
                                                                  TRelator(&FDono, [this] { ++FReleituras; }),
                                                                  [] { return -1; });
        connect(FControlador.get(), &TControladorAtendimentos::Gravado, this,
                [this](int indice) { FGravados.append(indice); });
        connect(FControlador.get(), &TControladorAtendimentos::Cancelado, this, [this] {
            // Told before the freed time is offered.
            QVERIFY(FLiberados.isEmpty());
            ++FCancelados;
        });
        connect(FControlador.get(), &TControladorAtendimentos::HorarioLiberado, this,
                [this](const TVisita &liberado) { FLiberados.append(liberado); });
    }

    QList<int> Estados() const
    {
        QList<int> estados;
        for (const TVisita &v : FAgenda->Visitas())
            estados.append(v.Estado);
        return estados;
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const auto &m : FApresentador.Mensagens)
            textos.append(m.texto);
        return textos;
    }

private slots:
    void init()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FLoja = ljAceita;
        FReleituras = 0;
        FGravados.clear();
        FCancelados = 0;
        FLiberados.clear();
        Abrir();
    }

    void cleanup()
    {
        FControlador.reset();
        FAgenda.reset();
        FInstalado.reset();
        Relogio::Liberar();
    }

    // The no-show is asked first; what the store answers decides what the
    // user is told, and only a stored one is signalled.
    void registrarFalta_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<TLoja>("loja");
        QTest::addColumn<bool>("gravada");
        QTest::addColumn<QString>("aviso"); // the box after the question, if any
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("releituras");

        QTest::newRow("confirmada") << int(mrSim) << ljAceita << true << QString() << 0 << 0;
        QTest::newRow("desistiu") << int(mrNao) << ljAceita << false << QString() << 0 << 0;
        QTest::newRow("loja recusa") << int(mrSim) << ljRecusa << false
                                     << QStringLiteral("Não foi possível salvar a agenda local. Gravação recusada.")
                                     << int(mtErro) << 0;
        QTest::newRow("outro computador antes")
            << int(mrSim) << ljDesatualizada << false << QStringLiteral("Outro computador mudou este atendimento.")
            << int(mtAviso) << 1;
        QTest::newRow("regra recusa") << int(mrSim) << ljRegra << false << QStringLiteral("O horário não está livre.")
                                      << int(mtAviso) << 0;
    }

    void registrarFalta()
    {
        QFETCH(int, resposta);
        QFETCH(TLoja, loja);
        QFETCH(bool, gravada);
        QFETCH(QString, aviso);
        QFETCH(int, tipo);
        QFETCH(int, releituras);

        FLoja = loja;
        FApresentador.Respostas.enqueue(resposta);
        FControlador->RegistrarFalta(0);

        QStringList esperados{QStringLiteral("Registrar que Ana não compareceu ao atendimento de 04/12/2026 às 09:00?")};
        if (!aviso.isEmpty())
            esperados.append(aviso);
        QCOMPARE(Textos(), esperados);
        QCOMPARE(FApresentador.Mensagens.first().tipo, mtConfirmacao);
        if (!aviso.isEmpty()) {
            QCOMPARE(int(FApresentador.Mensagens.last().tipo), tipo);
            QCOMPARE(FApresentador.Mensagens.last().dono, &FDono);
        }
        QCOMPARE(FAgenda->Visitas()[0].Estado, gravada ? NaoCompareceu : Agendado);
        QCOMPARE(FGravados, gravada ? QList<int>{0} : QList<int>());
        QCOMPARE(FReleituras, releituras);
        // A no-show frees no time: the client's time has begun.
        QVERIFY(FLiberados.isEmpty());
    }

    // Cancelling an occurrence of a series asks how far it goes, then the
    // reason; what was stored is signalled, and the time it freed after it.
    void cancelarSerie_data()
    {
        QTest::addColumn<int>("escolha"); // -1: gave up at the scope question
        QTest::addColumn<TLoja>("loja");
        QTest::addColumn<QList<int>>("estados");

        const int A = Agendado, C = Cancelado;
        QTest::newRow("somente este") << 0 << ljAceita << QList<int>{A, C, A, A};
        QTest::newRow("este e os seguintes") << 1 << ljAceita << QList<int>{A, C, C, C};
        QTest::newRow("toda a série") << 2 << ljAceita << QList<int>{A, C, C, C};
        QTest::newRow("desistiu da pergunta") << -1 << ljAceita << QList<int>{A, A, A, A};
        QTest::newRow("loja recusa") << 1 << ljRecusa << QList<int>{A, A, A, A};
    }

    void cancelarSerie()
    {
        QFETCH(int, escolha);
        QFETCH(TLoja, loja);
        QFETCH(QList<int>, estados);
        TVigiaDeDialogo vigia;

        FLoja = loja;
        if (escolha >= 0)
            FApresentador.Escolhas.enqueue(escolha);
        TRoteiro roteiro;
        roteiro.Quando<TfMotivoCancelamento>([](TfMotivoCancelamento *motivo) {
            QTest::keyClicks(Filho<QLineEdit>(motivo, "edtMotivo"), QStringLiteral("Mudou de cidade"));
            Filho<QPushButton>(motivo, "btnConfirmar")->click();
        });
        FControlador->Cancelar(1);

        QCOMPARE(FApresentador.Perguntas.size(), 1);
        QVERIFY2(FApresentador.Perguntas[0].first.startsWith(
                     QStringLiteral("Este é o atendimento 1 de 3 de uma série. Cancelar somente este, este e os "
                                    "seguintes ou toda a série?")),
                 qPrintable(FApresentador.Perguntas[0].first));
        QCOMPARE(roteiro.Cumprido(), escolha >= 0);
        QCOMPARE(Estados(), estados);
        const bool gravada = escolha >= 0 && loja == ljAceita;
        QCOMPARE(FCancelados, gravada ? 1 : 0);
        QCOMPARE(FLiberados.size(), gravada ? 1 : 0);
        if (gravada) {
            // The occurrence chosen, as stored: its day and time are offered.
            QCOMPARE(FLiberados[0].Cliente, QStringLiteral("Bia"));
            QCOMPARE(FLiberados[0].Dia, Sexta);
            QCOMPARE(FLiberados[0].Inicio, H(14));
            QCOMPARE(FLiberados[0].Estado, Cancelado);
            QCOMPARE(FLiberados[0].MotivoCancelamento, QStringLiteral("Mudou de cidade"));
        }
        QCOMPARE(Textos(), loja == ljRecusa ? QStringList{QStringLiteral("Não foi possível salvar a agenda local. "
                                                                         "Gravação recusada.")}
                                            : QStringList());
        QVERIFY(FGravados.isEmpty());
    }

    // The motive dialog given up stores nothing and frees nothing.
    void cancelarSemMotivo()
    {
        TVigiaDeDialogo vigia;
        TRoteiro roteiro;
        roteiro.Quando<TfMotivoCancelamento>([](TfMotivoCancelamento *motivo) { motivo->reject(); });
        FControlador->Cancelar(0);
        QVERIFY(roteiro.Cumprido());
        QVERIFY(FApresentador.Perguntas.isEmpty()); // not of a series: no scope question
        QCOMPARE(Estados(), (QList<int>{Agendado, Agendado, Agendado, Agendado}));
        QCOMPARE(FCancelados, 0);
        QVERIFY(FLiberados.isEmpty());
    }

    // A click on the grid's free time opens the editor on the gap there,
    // from the quarter hour, never past the next appointment or the break;
    // a minute outside the working hours books nothing.
    void agendarNoMinuto_data()
    {
        QTest::addColumn<int>("minuto");
        QTest::addColumn<QString>("inicio"); // empty: no editor
        QTest::addColumn<QString>("fim");

        QTest::newRow("antes da abertura") << H(7, 30) << QString() << QString();
        QTest::newRow("na pausa") << H(12, 30) << QString() << QString();
        QTest::newRow("no fechamento") << H(17) << QString() << QString();
        QTest::newRow("depois de Ana") << H(10, 20) << QStringLiteral("10:15") << QStringLiteral("11:00");
        QTest::newRow("antes da pausa") << H(11, 40) << QStringLiteral("11:30") << QStringLiteral("12:00");
        QTest::newRow("depois da pausa") << H(13, 10) << QStringLiteral("13:00") << QStringLiteral("13:45");
    }

    void agendarNoMinuto()
    {
        QFETCH(int, minuto);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        TVigiaDeDialogo vigia;
        QString inicioProposto, fimProposto;
        TRoteiro roteiro;
        roteiro.Quando<TfAgendamento>([&](TfAgendamento *editor) {
            inicioProposto = Filho<QLineEdit>(editor, "edtInicio")->text();
            fimProposto = Filho<QLineEdit>(editor, "edtFim")->text();
            editor->reject();
        });
        FControlador->AgendarNoMinuto(minuto, PrimeiroProfissional);
        QCOMPARE(roteiro.Cumprido(), !inicio.isEmpty());
        QCOMPARE(inicioProposto, inicio);
        QCOMPARE(fimProposto, fim);
        QVERIFY(FGravados.isEmpty());
        QCOMPARE(FAgenda->Visitas().size(), 4);
    }

    // A double click on a finished block only asks for its record.
    void blocoConcluidoConsulta()
    {
        TVisita concluida = FAgenda->Visitas()[0];
        concluida.Estado = Concluido;
        FAgenda->Concluir(0, concluida);
        QList<int> consultas;
        connect(FControlador.get(), &TControladorAtendimentos::ConsultaPedida, this,
                [&](int indice) { consultas.append(indice); });
        FControlador->AgirNoBloco(0);
        QCOMPARE(consultas, QList<int>{0});
        QVERIFY(FApresentador.Mensagens.isEmpty());
        QVERIFY(FGravados.isEmpty());
    }
};

QTEST_MAIN(tst_ControladorAtendimentos)
#include "tst_ControladorAtendimentos.moc"
