// Several desks, each a process with the real storage layer, on one database
// of the run's private server, all at once.
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QDate Dia(2031, 1, 15);

// Starts one desk per argument list, lets them all go at once, and gives each one's lines.
QList<QStringList> Mesas(const QList<QStringList> &argumentos)
{
    std::vector<std::unique_ptr<QProcess>> mesas;
    for (const QStringList &args : argumentos) {
        auto mesa = std::make_unique<QProcess>();
        mesa->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mesa->start(QStringLiteral(QUADRIVO_FILHO_MESA), args);
        mesas.push_back(std::move(mesa));
    }
    for (const auto &mesa : mesas)
        if (!mesa->waitForReadyRead(60000) || mesa->readLine().trimmed() != "pronto")
            qFatal("uma mesa não ficou pronta");
    for (const auto &mesa : mesas)
        mesa->write("já\n");
    QList<QStringList> linhas;
    for (const auto &mesa : mesas) {
        if (!mesa->waitForFinished(600000) || mesa->exitCode() != 0)
            qFatal("uma mesa não terminou bem");
        linhas << QString::fromUtf8(mesa->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    return linhas;
}

} // namespace

class tst_CorridaServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

private slots:
    void initTestCase()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        AbrirBancoServidor(ServidorDeTeste::Alvo(FBanco->Arquivo()), BancoDeTeste::Biblioteca());
    }
    void cleanupTestCase()
    {
        FbBiblioteca::EncerrarTodas();
        FBanco.reset();
    }

    // Four desks book at random among 40 slots of one day of one or three
    // professionals, each from its own stale memory, in the same order so
    // that they race for each slot: exactly one committed appointment per
    // slot and professional, nothing of one professional overlapping, every
    // loser told the conflict, and no attempt waiting as long as 5 s.
    void umaReservaPorHorario_data()
    {
        QTest::addColumn<int>("profissionais");
        QTest::addColumn<QDate>("dia");
        QTest::newRow("um profissional") << 1 << Dia;
        QTest::newRow("três profissionais") << 3 << Dia.addDays(10);
    }
    void umaReservaPorHorario()
    {
        QFETCH(int, profissionais);
        QFETCH(QDate, dia);
        TProfissionais cadastro;
        CarregarProfissionais(cadastro);
        TAlteracoes<TProfissional> alteracoes;
        while (cadastro.size() < profissionais) {
            alteracoes.Marcar(cadastro, cadastro.size());
            TProfissional novo = cadastro.first();
            novo.ID = 0;
            novo.Nome = QStringLiteral("Profissional %1").arg(cadastro.size() + 1);
            cadastro.append(novo);
        }
        GravarProfissionais(cadastro, alteracoes);
        constexpr int Mesas4 = 4, Vagas = 40;
        // Enough tries for every slot of every professional to be drawn.
        const int Tentativas = 250 * profissionais;
        QList<QStringList> argumentos;
        for (int m = 0; m < Mesas4; ++m)
            argumentos << QStringList{QStringLiteral("reservar"), FBanco->Arquivo(), BancoDeTeste::Biblioteca(),
                                      dia.toString(Qt::ISODate), QString::number(Tentativas), QString::number(Vagas),
                                      QStringLiteral("7"), QString::number(profissionais)};
        int gravados = 0, conflitos = 0;
        for (const QStringList &linhas : Mesas(argumentos)) {
            QCOMPARE(linhas.size(), Tentativas);
            for (const QString &linha : linhas) {
                const QStringList campos = linha.split(u' ');
                QVERIFY2(campos[0] == u"gravado" || campos[0] == u"conflito", qPrintable(linha));
                QVERIFY2(campos[1].toInt() < 5000, qPrintable(linha));
                (campos[0] == u"gravado" ? gravados : conflitos)++;
            }
        }
        const QString doDia = QStringLiteral(" FROM MOD_ATENDIMENTOS WHERE DIA = DATE '%1'").arg(dia.toString(Qt::ISODate));
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*)") + doDia), gravados);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(DISTINCT INICIO * 100 + ID_PROFISSIONAL)") + doDia),
                 gravados);
        QCOMPARE(gravados, Vagas * profissionais);
        QCOMPARE(gravados + conflitos, Mesas4 * Tentativas);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral(
                     "SELECT COUNT(*) FROM MOD_ATENDIMENTOS A JOIN MOD_ATENDIMENTOS B ON A.ID < B.ID AND A.DIA = B.DIA "
                     "AND A.ID_PROFISSIONAL = B.ID_PROFISSIONAL AND A.ESTADO <> 2 AND B.ESTADO <> 2 "
                     "AND A.INICIO < B.FIM AND B.INICIO < A.FIM")),
                 0);
    }

    // Two desks change one appointment 200 times each: every accepted change
    // raised the version by exactly one (no change landed over another), every
    // other was refused, and the row holds the last accepted change.
    void nenhumaAlteracaoPerdida()
    {
        TVisitas visitas{VisitaDeTeste(QStringLiteral("Ana"), Dia.addDays(1), H(9), H(10))};
        GravarAtendimentos(visitas);
        const qint32 id = visitas[0].ID, versaoInicial = visitas[0].Versao;
        constexpr int Tentativas = 200;
        QList<QStringList> argumentos;
        for (int m = 1; m <= 2; ++m)
            argumentos << QStringList{QStringLiteral("editar"), FBanco->Arquivo(), BancoDeTeste::Biblioteca(),
                                      QString::number(id), QString::number(Tentativas), QString::number(m)};
        QMap<int, QString> aceitas; // version -> service
        int recusadas = 0;
        for (const QStringList &linhas : Mesas(argumentos)) {
            QCOMPARE(linhas.size(), Tentativas);
            for (const QString &linha : linhas) {
                if (linha == u"recusada") {
                    ++recusadas;
                    continue;
                }
                QVERIFY2(linha.startsWith(u"aceita "), qPrintable(linha));
                const int versao = linha.section(u' ', 1, 1).toInt();
                QVERIFY2(!aceitas.contains(versao), qPrintable(linha));
                aceitas.insert(versao, linha.section(u' ', 2));
            }
        }
        QCOMPARE(aceitas.size() + recusadas, 2 * Tentativas);
        QCOMPARE(aceitas.firstKey(), versaoInicial + 1);
        QCOMPARE(aceitas.lastKey(), versaoInicial + int(aceitas.size()));
        TVisitas guardadas;
        CarregarAtendimentos(guardadas, Dia.addDays(1), Dia.addDays(2));
        QCOMPARE(guardadas.size(), 1);
        QCOMPARE(guardadas[0].Versao, aceitas.lastKey());
        QCOMPARE(guardadas[0].Servico, aceitas.last());
    }
};

QTEST_GUILESS_MAIN(tst_CorridaServidor)
#include "tst_CorridaServidor.moc"
