#include "atualizacao/ControladorAtualizacao.h"
#include "tests/apoio/CanalDeTeste.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class tst_ControladorAtualizacao : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FPasta;

    QString Pendencia() const { return FPasta->filePath(QStringLiteral("tmp/Quadrivo")); }

    // The controller of a program 2.0.0.9 in its own folder, whose channel
    // file names `canal`; the official prefix is the loopback's.
    std::unique_ptr<TControladorAtualizacao> Controlador(const QString &canal,
                                                         const QString &arquivo = QStringLiteral("Quadrivo"),
                                                         const QString &versao = QStringLiteral("2.0.0.9"))
    {
        // sync writes the file now. Left to the destructor, it would be written only after the
        // controller had been built.
        QSettings ini(FPasta->filePath(QStringLiteral("Atualizacao.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Atualizacao/Canal"), canal);
        ini.sync();
        return std::make_unique<TControladorAtualizacao>(TAmbienteAtualizacao{
            FPasta->path(),
            arquivo,
            versao,
            {QStringLiteral("http://127.0.0.1:"), QStringLiteral("http://127.0.0.1:1/"), QString(), 1500}});
    }

private slots:
    // A new folder for each row, so no ini or pending file is carried over.
    void init() { FPasta = std::make_unique<QTemporaryDir>(); }

    void SoComCanalOficial_data()
    {
        QTest::addColumn<QString>("canal");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("sob o prefixo, sem distinguir maiúsculas")
            << "HTTP://127.0.0.1:8/canal/" << "Quadrivo" << "2.0.0.9" << true;
        // Blanks alone count as an empty channel.
        QTest::newRow("canal vazio: o padrão") << "  " << "Quadrivo" << "2.0.0.9" << true;
        QTest::newRow("outro endereço") << "http://exemplo.com.br/" << "Quadrivo" << "2.0.0.9" << false;
        QTest::newRow("programa com outro nome") << "  " << "Outro" << "2.0.0.9" << false;
        QTest::newRow("sem versão") << "  " << "Quadrivo" << "" << false;
    }
    void SoComCanalOficial()
    {
        QFETCH(QString, canal);
        QFETCH(QString, arquivo);
        QFETCH(QString, versao);
        const auto controlador = Controlador(canal, arquivo, versao);
        QTEST(controlador->Habilitado(), "habilitado");
        // With no check running, the program has nothing to wait for.
        QVERIFY(controlador->AguardarTermino().isEmpty());
    }

    // A program that waits in tmp/ for the file mover: no check is made, and
    // only a check the user asked for says so.
    void AtualizacaoPendente()
    {
        TCanalDeTeste canal;
        QDir(FPasta->path()).mkpath(QStringLiteral("tmp"));
        // The temporary QFile closes at the end of the statement and leaves an empty file; its
        // presence is enough to count as pending.
        QFile(Pendencia()).open(QIODevice::WriteOnly);
        const auto controlador = Controlador(canal.Endereco());
        QSignalSpy pendente(controlador.get(), &TControladorAtualizacao::PendenteEncontrada);
        QSignalSpy andamento(controlador.get(), &TControladorAtualizacao::AndamentoMudou);
        QVERIFY(pendente.wait(3000)); // the automatic check
        QCOMPARE(pendente.takeFirst().at(0).toBool(), false);
        // The flags run opposite ways: Consultar(false) is the user's check and is reported as
        // true. The signal comes before the call returns, so there is no wait here.
        controlador->Consultar(false);
        QCOMPARE(pendente.takeFirst().at(0).toBool(), true);
        QVERIFY(andamento.isEmpty());
        QVERIFY(!controlador->EmAndamento());
    }

    // While a check runs the program is asked to wait; a silent channel ends
    // the check at the time limit.
    void CanalCaladoPedeEspera()
    {
        TCanalDeTeste canal(TCanalDeTeste::mdCalar);
        const auto controlador = Controlador(canal.Endereco());
        QSignalSpy falhou(controlador.get(), &TControladorAtualizacao::Falhou);
        controlador->Consultar(false);
        // The check counts as running as soon as Consultar returns, so the program cannot close in
        // between.
        QVERIFY(controlador->EmAndamento());
        QCOMPARE(controlador->AguardarTermino(),
                 QStringLiteral("Aguarde a consulta ou o download da atualização terminar."));
        controlador->Consultar(true); // one check at a time
        QVERIFY(falhou.wait(5000));
        // The second call must be dropped, neither queued nor reported. The single failure carries
        // true, so it belongs to the user's check.
        QCOMPARE(falhou.size(), 1);
        QCOMPARE(falhou.first().at(0).toBool(), true);
        QVERIFY(controlador->AguardarTermino().isEmpty());
    }
};

QTEST_MAIN(tst_ControladorAtualizacao)
#include "tst_ControladorAtualizacao.moc"
