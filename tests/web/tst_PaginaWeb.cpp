// The booking page as a client meets it: the real quadrivo-web process on a
// free loopback port, over the suite's private Firebird server, driven by
// HTTP requests, by a real headless browser and by 200 clients at once; the
// desk's storage layer reads what they did.
#include "storage/AgendaBanco.h"
#include "storage/UsoConexao.h"
#include "storage/AgendamentoOnlineBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>

#include <memory>

namespace {

const QString Senha = QStringLiteral("pagina-3Wq");
const QString Python = QStringLiteral("/usr/bin/python3");

QString Script(const char *nome)
{
    return BancoDeTeste::Script(QStringLiteral("tests/web/") + QLatin1String(nome));
}

// The next working day (Monday to Friday) at least `dias` days ahead.
QDate DiaUtilAdiante(int dias)
{
    QDate dia = QDate::currentDate().addDays(dias);
    while (dia.dayOfWeek() > 5)
        dia = dia.addDays(1);
    return dia;
}

} // namespace

class tst_PaginaWeb : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;
    QTemporaryDir FPasta;
    QProcess FPagina;
    int FPorta = 0;
    QDate FDia, FDiaCorrida;
    qint32 FCorte = 0, FEscova = 0, FBarba = 0;

    QString Configuracao(const QString &usuario, QFileDevice::Permissions senha)
    {
        const QString arquivoSenha = FPasta.filePath(QStringLiteral("senha-") + usuario);
        QFile s(arquivoSenha);
        s.open(QIODevice::WriteOnly | QIODevice::Truncate);
        s.write(Senha.toUtf8() + '\n');
        s.close();
        s.setPermissions(senha);
        const QString ini = FPasta.filePath(QStringLiteral("pagina-") + usuario + QStringLiteral(".ini"));
        QFile f(ini);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral("[pagina]\nendereco=127.0.0.1\nporta=0\n[banco]\nservidor=127.0.0.1/%1\nbanco=%2\n"
                               "usuario=%3\narquivo_senha=%4\nbiblioteca=%5\n")
                    .arg(ServidorDeTeste::Porta())
                    .arg(FBanco->Arquivo(), usuario, arquivoSenha, BancoDeTeste::Biblioteca())
                    .toUtf8());
        return ini;
    }

    httplib::Client Cliente() const
    {
        httplib::Client c("127.0.0.1", FPorta);
        c.set_connection_timeout(10);
        c.set_read_timeout(30);
        return c;
    }

    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(FPorta); }

private slots:
    void initTestCase()
    {
        QVERIFY(FPasta.isValid());
        FDia = DiaUtilAdiante(2);
        FDiaCorrida = DiaUtilAdiante(int(QDate::currentDate().daysTo(FDia)) + 1);
        FBanco = std::make_unique<BancoDeTeste>();
        AbrirBancoServidor(ServidorDeTeste::Alvo(FBanco->Arquivo()), BancoDeTeste::Biblioteca());
        GravarParametros(ExpedienteDeTeste(), QString());
        GravarEmpresa({.NomeFantasia = QStringLiteral("Salão Exemplo"),
                       .Endereco = QStringLiteral("Rua das Acácias, 120 - Centro, São Paulo"),
                       .Contato = QStringLiteral("(11) 3333-4444")});
        TServicos servicos(3);
        servicos[0] = {.Nome = QStringLiteral("Corte feminino"), .Preco = 850000, .Ativo = true, .AgendaOnline = true,
                       .DuracaoOnline = 30};
        servicos[1] = {.Nome = QStringLiteral("Escova"), .Preco = 600000, .Ativo = true, .AgendaOnline = true,
                       .DuracaoOnline = 45};
        servicos[2] = {.Nome = QStringLiteral("Barba"), .Preco = 400000, .Ativo = true};
        GravarServicos(servicos);
        FCorte = servicos[0].ID;
        FEscova = servicos[1].ID;
        FBarba = servicos[2].ID;
        TAgendamentoOnline online;
        online.Ativo = true;
        online.AntecedenciaHoras = 4; // the first start offered may still be cancelled
        online.LimiteCancelamentoHoras = 2;
        online.PendentesPorTelefone = 20;
        online.ReservasPorOrigemHora = 1000; // every client of these tests comes from the loopback
        GravarAgendamentoOnline(online);
        TVisitas visitas{VisitaDeTeste(QStringLiteral("Marina Reservada"), FDia, H(8), H(9))};
        GravarAtendimentos(visitas);
        auto conexao = NovaConexao();
        conexao->Executar(QStringLiteral("CREATE OR ALTER USER PAGINA_T PASSWORD '%1'").arg(Senha));
        conexao->Executar(QStringLiteral("GRANT QUADRIVO_WEB TO PAGINA_T"));
        conexao.reset();

        FPagina.setProgram(QStringLiteral(QUADRIVO_WEB));
        FPagina.setArguments({Configuracao(QStringLiteral("PAGINA_T"), QFileDevice::ReadOwner | QFileDevice::WriteOwner)});
        FPagina.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FPagina.start();
        QVERIFY(FPagina.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(FPagina.canReadLine() || FPagina.state() != QProcess::Running, 20000);
        const QString linha = QString::fromUtf8(FPagina.readLine());
        const QRegularExpressionMatch porta =
            QRegularExpression(QStringLiteral("ouvindo em http://127\\.0\\.0\\.1:(\\d+)/")).match(linha);
        QVERIFY2(porta.hasMatch(), qPrintable(linha));
        FPorta = porta.captured(1).toInt();
    }
    void cleanupTestCase()
    {
        FPagina.terminate();
        if (!FPagina.waitForFinished(10000))
            FPagina.kill();
        FbBiblioteca::EncerrarTodas();
        FBanco.reset();
    }

    // The program never runs with the administrator or a password others can read.
    void configuracaoRecusada_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("senhaDeTodos");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("SYSDBA") << "SYSDBA" << false << "A página de agendamento não usa o SYSDBA.";
        QTest::newRow("senha legível por outros") << "PAGINA_T" << true << "pode ser lido por outros usuários";
    }
    void configuracaoRecusada()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, senhaDeTodos);
        QFETCH(QString, motivo);
        QProcess p;
        p.start(QStringLiteral(QUADRIVO_WEB),
                {Configuracao(usuario, senhaDeTodos ? QFileDevice::ReadOwner | QFileDevice::ReadOther
                                                    : QFileDevice::ReadOwner)});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(erro.contains(motivo), qPrintable(erro));
        QVERIFY(!erro.contains(Senha));
    }

    // Hand-made requests: a time not free, a service not offered, a post
    // without the form's token, a wrong telephone, the robots' field.
    void entradasRecusadas()
    {
        httplib::Client c = Cliente();
        const std::string dia = FDia.toString(Qt::ISODate).toStdString();
        auto r = c.Get(("/dados?servico=" + std::to_string(FCorte) + "&dia=" + dia + "&inicio=" + std::to_string(H(8))).c_str());
        QVERIFY(r);
        QCOMPARE(r->status, 409);
        QVERIFY(QString::fromStdString(r->body).contains(QStringLiteral("Este horário acabou de ser ocupado. Escolha outro:")));
        r = c.Get(("/horarios?servico=" + std::to_string(FBarba) + "&dia=" + dia).c_str());
        QCOMPARE(r->status, 404);
        r = c.Get(("/horarios?servico=" + std::to_string(FCorte) + "&dia=2031-02-31").c_str());
        QCOMPARE(r->status, 404);

        // Nothing of another client on any page of the day.
        for (const std::string &caminho : std::vector<std::string>{"/", "/dias?servico=" + std::to_string(FCorte),
                                          "/horarios?servico=" + std::to_string(FCorte) + "&dia=" + dia}) {
            r = c.Get(caminho.c_str());
            QCOMPARE(r->status, 200);
            QVERIFY(!QString::fromStdString(r->body).contains(QStringLiteral("Marina")));
            QVERIFY(!QString::fromStdString(r->body).contains(QStringLiteral("5555-0000")));
        }

        r = c.Get(("/dados?servico=" + std::to_string(FCorte) + "&dia=" + dia + "&inicio=" + std::to_string(H(14))).c_str());
        QCOMPARE(r->status, 200);
        const std::string cookie = r->get_header_value("Set-Cookie").substr(0, r->get_header_value("Set-Cookie").find(';'));
        const QRegularExpressionMatch token = QRegularExpression(QStringLiteral("name=\"token\" value=\"([^\"]+)\""))
                                                  .match(QString::fromStdString(r->body));
        QVERIFY(token.hasMatch());
        const qint64 antes = BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"));
        const auto postar = [&](const std::string &tokenUsado, const std::string &telefone, const std::string &isca) {
            httplib::Params campos{{"token", tokenUsado}, {"servico", std::to_string(FCorte)}, {"dia", dia},
                                   {"inicio", std::to_string(H(14))}, {"nome", "Rita <b>Teste</b>"},
                                   {"telefone", telefone}, {"site", isca}};
            return c.Post("/reservar", {{"Cookie", cookie}}, campos);
        };
        r = postar("", "(11) 98765-1111", "");
        QCOMPARE(r->status, 403);
        r = postar(token.captured(1).toStdString() + "x", "(11) 98765-1111", "");
        QCOMPARE(r->status, 403);
        r = postar(token.captured(1).toStdString(), "(11) 3333-1111", "");
        QCOMPARE(r->status, 422);
        const QString pagina = QString::fromStdString(r->body);
        QVERIFY(pagina.contains(QStringLiteral("Este número não é de celular.")));
        // Kept as typed, and escaped.
        QVERIFY(pagina.contains(QStringLiteral("value=\"Rita &lt;b&gt;Teste&lt;/b&gt;\"")));
        QVERIFY(pagina.contains(QStringLiteral("value=\"(11) 3333-1111\"")));
        r = postar(token.captured(1).toStdString(), "(11) 98765-1111", "http://spam");
        QCOMPARE(r->status, 400);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS")), antes);
    }

    // A client books in a real browser at a phone's size and a desktop's,
    // sees the confirmation and cancels by its link; the desk's storage
    // reads each step as soon as the page has shown it.
    void navegadorReservaECancela_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("altura");
        QTest::newRow("celular") << 360 << 640;
        QTest::newRow("computador") << 1280 << 800;
    }
    void navegadorReservaECancela()
    {
        QFETCH(int, largura);
        QFETCH(int, altura);
        const QString capturas = QStringLiteral(QUADRIVO_PASTA_BUILD) + QStringLiteral("/tests/capturas-web");
        QDir().mkpath(capturas);
        QProcess navegador;
        navegador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        navegador.start(Python, {Script("navegador.py"), Url(), QString::number(largura), QString::number(altura),
                                 capturas, QStringLiteral("reserva-%1x%2").arg(largura).arg(altura)});
        QVERIFY(navegador.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(navegador.canReadLine() || navegador.state() != QProcess::Running, 120000);
        const QString linha = QString::fromUtf8(navegador.readLine()).trimmed();
        QVERIFY2(linha.startsWith(QLatin1String("CHAVE ")), qPrintable(linha));

        const QString cliente = QStringLiteral("Beatriz do Navegador");
        TVisitas dela;
        const QDate ate = QDate::currentDate().addDays(31);
        const auto lerDela = [&](TEstado estado) {
            dela.clear();
            TVisitas todas;
            CarregarAtendimentos(todas, QDate::currentDate(), ate);
            for (const TVisita &v : std::as_const(todas))
                if (v.Cliente == cliente && v.Estado == estado && v.Telefone.contains(QString::number(altura)))
                    dela << v;
            return dela.size() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(lerDela(Agendado), 1000);
        QVERIFY(dela[0].PelaInternet);
        QCOMPARE(dela[0].Servico, QStringLiteral("Corte feminino"));

        navegador.write("\n");
        QTRY_VERIFY_WITH_TIMEOUT(navegador.canReadLine() || navegador.state() != QProcess::Running, 60000);
        QCOMPARE(QString::fromUtf8(navegador.readLine()).trimmed(), QStringLiteral("CANCELADO"));
        QTRY_VERIFY_WITH_TIMEOUT(lerDela(Cancelado), 1000);
        QVERIFY(navegador.waitForFinished(30000));
        QCOMPARE(navegador.exitCode(), 0);
    }

    // 200 clients at once for the same 10 free starts: 10 are stored, none
    // overlapping, and every other one gets the page that offers the fresh
    // list; no answer is a server's error.
    void corridaDeReservas()
    {
        const QList<int> inicios{H(8), H(8, 45), H(9, 30), H(10, 15), H(11), H(13), H(13, 45), H(14, 30), H(15, 15), H(16)};
        QStringList argumentos{Script("corrida.py"), Url(), QString::number(FEscova), FDiaCorrida.toString(Qt::ISODate),
                               QStringLiteral("200")};
        for (const int inicio : inicios)
            argumentos << QString::number(inicio);
        QProcess corrida;
        corrida.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        corrida.start(Python, argumentos);
        QVERIFY(corrida.waitForFinished(240000));
        const QString saida = QString::fromUtf8(corrida.readAllStandardOutput());
        QVERIFY2(saida.startsWith(QLatin1String("reservados=10 ocupados=190 outros=0")), qPrintable(saida));
        const QString dia = FDiaCorrida.toString(Qt::ISODate);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS A JOIN MOD_RESERVA_ONLINE R "
                                                     "ON R.ID_ATENDIMENTO = A.ID WHERE A.DIA = DATE '%1'").arg(dia)),
                 10);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS A JOIN MOD_ATENDIMENTOS B "
                                                     "ON B.DIA = A.DIA AND B.ID > A.ID AND A.INICIO < B.FIM AND "
                                                     "B.INICIO < A.FIM WHERE A.DIA = DATE '%1' AND A.ESTADO <> 2 AND "
                                                     "B.ESTADO <> 2").arg(dia)),
                 0);
    }
};

QTEST_GUILESS_MAIN(tst_PaginaWeb)
#include "tst_PaginaWeb.moc"
