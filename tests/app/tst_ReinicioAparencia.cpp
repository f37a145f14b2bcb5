#include "forms/Aparencia.h"
#include "tests/apoio/ProgramaInstalado.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Window colour of appearance `numero`, as this process paints it.
QString CorDaJanela(int numero)
{
    if (!AplicarAparencia(numero))
        qFatal("aparência %d não aplicada", numero);
    return QApplication::palette().color(QPalette::Window).name();
}

bool ProcessoVivo(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class tst_ReinicioAparencia : public QObject {
    Q_OBJECT

private slots:
    void outraAparenciaReiniciaOPrograma();
};

// The delivered database holds appearance 2 (Ametista). Choosing Quartzo from
// the real menu ends the program; a new process starts on its own with the
// dark style applied and Quartzo checked.
void tst_ReinicioAparencia::outraAparenciaReiniciaOPrograma()
{
    TProgramaInstalado programa;
    QTemporaryDir sessao;
    const QString relato = sessao.filePath(QStringLiteral("sonda.txt"));
    QProcessEnvironment sonda;
    sonda.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QUADRIVO_PLUGINS));
    sonda.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("sondaaparencia"));
    sonda.insert(QStringLiteral("QUADRIVO_SONDA_RELATO"), relato);
    sonda.insert(QStringLiteral("QUADRIVO_SONDA_ESCOLHA"), QStringLiteral("Quartzo"));

    QProcess primeira;
    programa.Iniciar(primeira, sessao.path(), {}, sonda);
    QVERIFY(primeira.waitForStarted());
    const qint64 primeiroPid = primeira.processId();
    QVERIFY(primeira.waitForFinished(60000));
    QCOMPARE(primeira.exitStatus(), QProcess::NormalExit);
    QCOMPARE(primeira.exitCode(), 0);

    const auto linhas = [&] {
        QFile arquivo(relato);
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                 : QStringList();
    };
    QTRY_COMPARE_WITH_TIMEOUT(linhas().size(), 2, 60000);
    const QStringList antes = linhas()[0].split(u';');
    const QStringList depois = linhas()[1].split(u';');
    const qint64 reiniciado = depois.value(2).toLongLong();
    auto encerrar = qScopeGuard([&] {
        if (ProcessoVivo(reiniciado))
            ::kill(pid_t(reiniciado), SIGKILL);
    });

    QCOMPARE(antes.value(0), QStringLiteral("Ametista"));
    QCOMPARE(antes.value(1), CorDaJanela(2));
    QCOMPARE(antes.value(2).toLongLong(), primeiroPid);
    QCOMPARE(depois.value(0), QStringLiteral("Quartzo"));
    QCOMPARE(depois.value(1), CorDaJanela(8));
    QVERIFY(reiniciado != primeiroPid);

    // The new run, with the item already checked, closes its window and ends
    // without starting again.
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessoVivo(reiniciado), 30000);
    QTest::qWait(500);
    QCOMPARE(linhas().size(), 2);
}

QTEST_MAIN(tst_ReinicioAparencia)
#include "tst_ReinicioAparencia.moc"
