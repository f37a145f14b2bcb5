#pragma once

// The built program in a program folder laid out as the installation does
// it, for the tests that start it as a process of its own. The including
// test defines QUADRIVO_PROGRAMA, the path of the built program, and, to use
// the message probe, QUADRIVO_PLUGINS.

#include "tests/apoio/BancoDeTeste.h"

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
        processo.setProcessEnvironment(Ambiente(sessao, extra));
        processo.setProcessChannelMode(QProcess::ForwardedChannels);
        processo.start(Executavel(), argumentos);
    }

    // The environment Iniciar gives the program.
    static QProcessEnvironment Ambiente(const QString &sessao, const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), sessao);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("VAREK_AGENDA_SEM_SPLASH"), QStringLiteral("1"));
        ambiente.insert(extra);
        return ambiente;
    }

    // The environment that loads the message probe (tests/apoio/SondaMensagens.cpp)
    // reporting to `relato` and, when given, triggering the main window's `acao`.
    static QProcessEnvironment ComSonda(const QString &relato, const QString &acao = {})
    {
        QProcessEnvironment sonda;
        sonda.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QUADRIVO_PLUGINS));
        sonda.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("sondamensagens"));
        sonda.insert(QStringLiteral("QUADRIVO_SONDA_RELATO"), relato);
        if (!acao.isEmpty())
            sonda.insert(QStringLiteral("QUADRIVO_SONDA_ACAO"), acao);
        return sonda;
    }

    // The lines a probe has reported to `relato` so far.
    static QStringList Relato(const QString &relato)
    {
        QFile arquivo(relato);
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                 : QStringList();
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
