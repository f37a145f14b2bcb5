// Sending the local database to the run's private server: a backup streamed
// into the server's restore, counted on both sides, the local file only read.
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EnvioServidor.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/FilhosVistos.h"
#include "tests/apoio/ServidorDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using TAjuste = std::function<void(TAlvoConexao &)>;
// Makes the function type storable in a QVariant, which addColumn and QFETCH need for the "ajuste"
// column. The macro has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(TAjuste)

namespace {

// Rows of the server's copy `alvo` with `cliente`.
qint64 NoServidor(const TAlvoConexao &alvo, const QString &cliente)
{
    // Asks the copy at `alvo` over a connection of its own, whichever database the program has
    // open at the moment.
    auto conexao = TfDM_Base::ConectarServidor(alvo, BancoDeTeste::Biblioteca());
    TComando comando = conexao->Preparar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS WHERE CLIENTE = ?"));
    comando.Texto(0, cliente);
    TConsulta c = comando.Abrir();
    // COUNT(*) gives one row even when nothing matches, so the result of Proxima needs no check.
    c.Proxima();
    return c.Inteiro(0);
}

} // namespace

class tst_EnvioServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;
    QTemporaryDir FDestinos;
    QString FLocal;

    TAlvoConexao Destino(const QString &nome) const
    {
        return ServidorDeTeste::Alvo(FDestinos.filePath(nome));
    }

private slots:
    void initTestCase()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        FLocal = FBanco->Arquivo();
        AbrirBanco(FLocal, BancoDeTeste::Biblioteca());
        TVisitas visitas;
        // One visit a day, so none overlap: i = 0 falls on 1 February 2027 and i = 29 on 2 March.
        for (int i = 0; i < 30; ++i)
            visitas << VisitaDeTeste(QStringLiteral("Cliente %1").arg(i), QDate(2027, 2, 1).addDays(i), H(9), H(10));
        GravarAtendimentos(visitas);
    }
    void cleanupTestCase()
    {
        // The client libraries are shut down before the database they worked on goes away.
        FbBiblioteca::EncerrarTodas();
        FBanco.reset();
    }

    // Neither utility of the send holds the password where other programs
    // of the machine read it: its command line and environment.
    void senhaNaoChegaAosUtilitarios()
    {
        const TAlvoConexao alvo = Destino(QStringLiteral("SemSenhaExposta.fdb"));
        // The run's own environment carries the password too; the children
        // are looked at without it.
        const QByteArray doAmbiente = qgetenv("QUADRIVO_SERVIDOR_SENHA");
        qunsetenv("QUADRIVO_SERVIDOR_SENHA");
        const auto restaurar = qScopeGuard([&] { qputenv("QUADRIVO_SERVIDOR_SENHA", doAmbiente); });
        TFilhosVistos vistos;
        EnviarBancoAoServidor(FLocal, CaminhoGbak(), alvo);
        const QList<TFilhosVistos::TFilho> filhos = vistos.Parar("gbak");
        // The local backup and the server's restore.
        QVERIFY(filhos.size() >= 2);
        for (const TFilhosVistos::TFilho &filho : filhos) {
            QVERIFY2(!filho.Comando.contains(alvo.Senha.toUtf8()), filho.Comando.constData());
            QVERIFY(!filho.Ambiente.contains(alvo.Senha.toUtf8()));
            QVERIFY(!filho.Ambiente.contains("ISC_PASSWORD"));
        }
    }

    void enviaEConfere()
    {
        QList<QPair<int, int>> passos;
        const TAlvoConexao alvo = Destino(QStringLiteral("Enviado.fdb"));
        const TContagemTabelas contagem =
            EnviarBancoAoServidor(FLocal, CaminhoGbak(), alvo, [&](int feitas, int total) { passos << qMakePair(feitas, total); });

        // The local database is still the open one here, so each count returned by the send is
        // held against its source table.
        for (const auto &[tabela, linhas] : contagem)
            QCOMPARE(linhas, BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)));
        // More than two steps means progress was also told along the way, not just at the start
        // and the end.
        QVERIFY(passos.size() > 2);
        QCOMPARE(passos.last(), qMakePair(int(TabelasDoEsquema().size()), int(TabelasDoEsquema().size())));

        // The server's copy opens as any book on a server does.
        AbrirBancoServidor(alvo, BancoDeTeste::Biblioteca());
        TVisitas lidas;
        CarregarAtendimentos(lidas, QDate(2027, 2, 1), QDate(2027, 3, 1));
        // The end date is exclusive: of the 30 visits, those of 1 and 2 March stay out, which
        // leaves 28.
        QCOMPARE(lidas.size(), 28);
        // Makes the local database the open one again, as initTestCase left it.
        AbrirBanco(FLocal, BancoDeTeste::Biblioteca());
    }

    void recusas_data()
    {
        // Each row changes one thing in a target that is otherwise valid but already taken; the
        // empty change leaves just the taken name to refuse.
        QTest::addColumn<TAjuste>("ajuste");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("banco já existe") << TAjuste([](TAlvoConexao &) {})
                                         << QStringLiteral("Já existe um banco %1 no servidor, e o envio nunca "
                                                           "substitui um banco. Escolha outro nome ou caminho.");
        QTest::newRow("senha errada") << TAjuste([](TAlvoConexao &a) { a.Senha += u'x'; })
                                      << QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois "
                                                        "e tente de novo.");
        // A switch of the utility in place of a name: -rep would replace the database.
        QTest::newRow("nome que parece opção") << TAjuste([](TAlvoConexao &a) { a.Banco = QStringLiteral("-rep"); })
                                               << QStringLiteral("Informe o apelido ou o caminho do banco no "
                                                                 "servidor; ele não pode começar com hífen.");
    }
    void recusas()
    {
        QFETCH(TAjuste, ajuste);
        QFETCH(QString, mensagem);
        const TAlvoConexao existente = Destino(QStringLiteral("Existente.fdb"));
        // Sent once and kept for the later rows, since a second send to this name would itself be
        // refused.
        if (!QFileInfo::exists(existente.Banco)) {
            // A database already on the server, with a row of its own.
            EnviarBancoAoServidor(FLocal, CaminhoGbak(), existente);
            auto conexao = TfDM_Base::ConectarServidor(existente, BancoDeTeste::Biblioteca());
            // This row exists in the server's copy alone, so a send that replaced the database
            // would lose it and the last count would be 0.
            conexao->Executar(QStringLiteral("INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) "
                                             "VALUES ('Só no servidor', DATE '2027-05-03', 540, 600)"));
        }
        TAlvoConexao alvo = existente;
        ajuste(alvo);
        try {
            EnviarBancoAoServidor(FLocal, CaminhoGbak(), alvo);
            QFAIL("o envio deveria ser recusado");
        } catch (const ErroAgenda &erro) {
            // Only the sentence about an existing database has a place for the name; calling arg
            // on the others would make Qt warn of a missing marker.
            QCOMPARE(erro.Mensagem(), mensagem.contains(u"%1") ? mensagem.arg(alvo.Banco) : mensagem);
        }
        QCOMPARE(NoServidor(existente, QStringLiteral("Só no servidor")), 1);
    }
};

QTEST_GUILESS_MAIN(tst_EnvioServidor)
#include "tst_EnvioServidor.moc"
