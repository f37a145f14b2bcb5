#include "storage/UtilitarioFirebird.h"

#include "core/ErroAgenda.h"
#include "storage/PastaDoMotor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

// The utility's folder is the engine's root: FIREBIRD makes the client read
// that folder's configuration and load its engine plug-in, and the loader
// looks for the client library there first, as Windows does for a program's
// own folder. It keeps its locks where the program's engine keeps them.
QProcessEnvironment AmbienteDoMotor(const QString &pasta)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), pasta);
    const QString travas = PrepararPastaDoMotor(pasta);
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    ambiente.insert(QStringLiteral("FIREBIRD_TMP"), travas);
    // The system's error texts in the utility's output read in the C locale,
    // as ErroNoTexto looks for them.
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const QString bibliotecas = ambiente.value(QStringLiteral("LD_LIBRARY_PATH"));
    ambiente.insert(QStringLiteral("LD_LIBRARY_PATH"),
                    bibliotecas.isEmpty() ? pasta : pasta + u':' + bibliotecas);
    return ambiente;
}

// The utility must end with the program: left running it keeps the database
// open, and the next start could not open it. The system kills the child
// when the thread that started it ends, here the program's only thread.
void TerminarComOPrograma(QProcess &processo)
{
#ifdef Q_OS_LINUX
    const pid_t programa = ::getpid();
    processo.setChildProcessModifier([programa] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program may have ended before the line above ran.
        if (::getppid() != programa)
            ::_exit(1);
    });
#else
    Q_UNUSED(processo);
#endif
}

// Waits for the end of the process without a time limit. In a program with an
// event loop the windows keep painting meanwhile, but no input reaches them, so
// nothing can start another operation; input waits until the utility ends, as
// it would for a blocked window.
void AguardarTermino(QProcess &processo)
{
    if (QCoreApplication::instance() && processo.state() != QProcess::NotRunning) {
        QEventLoop laco;
        QObject::connect(&processo, &QProcess::finished, &laco, &QEventLoop::quit);
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A program that is quitting ends every loop early: the wait goes on here.
    if (processo.state() != QProcess::NotRunning && !processo.waitForFinished(-1))
        throw ErroAgenda(QStringLiteral("Não foi possível aguardar o término do utilitário de backup do Firebird."));
}
