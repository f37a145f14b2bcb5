#pragma once

// The built program in a program folder laid out as the installation does
// it, for the tests that start it as a process of its own. The including
// test defines QUADRIVO_PROGRAMA, the path of the built program.

#include "BancoDeTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class TProgramaInstalado {
public:
    TProgramaInstalado()
    {
        const QString firebird = FPasta.filePath(QStringLiteral("Firebird"));
        Rodar(BancoDeTeste::Script(QStringLiteral("scripts/preparar-firebird.sh")), {firebird});
        Rodar(BancoDeTeste::Script(QStringLiteral("scripts/criar-banco.sh")),
              {FPasta.filePath(QStringLiteral("BD/Agenda.fdb")), firebird});
        if (!QFile::copy(QStringLiteral(QUADRIVO_PROGRAMA), Executavel()))
            qFatal("não foi possível copiar o programa");
    }

    QString Executavel() const { return FPasta.filePath(QStringLiteral("Quadrivo")); }
    QString Banco() const { return FPasta.filePath(QStringLiteral("BD/Agenda.fdb")); }

    // Starts the installed program in the session folder `sessao`, on the
    // offscreen screen and with no splash; `extra` adds to its environment.
    void Iniciar(QProcess &processo, const QString &sessao, const QStringList &argumentos = {},
                 const QProcessEnvironment &extra = {}) const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), sessao);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("VAREK_AGENDA_SEM_SPLASH"), QStringLiteral("1"));
        ambiente.insert(extra);
        processo.setProcessEnvironment(ambiente);
        processo.setProcessChannelMode(QProcess::ForwardedChannels);
        processo.start(Executavel(), argumentos);
    }

private:
    static void Rodar(const QString &programa, const QStringList &argumentos)
    {
        QProcess processo;
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(programa, argumentos);
        if (!processo.waitForFinished(120000) || processo.exitCode() != 0)
            qFatal("%s falhou: %s", qPrintable(programa), processo.readAll().constData());
    }

    QTemporaryDir FPasta;
};
