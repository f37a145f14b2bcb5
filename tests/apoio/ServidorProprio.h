#pragma once

#include "tests/apoio/ServidorDeTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

// A private server of one test, for what the run's shared server must not
// suffer (a crash, a restart, a stop): laid out by scripts/servidor-teste.sh
// beside the shared one, whose unpacked server program it uses, and removed
// with the object.
class TServidorProprio
{
public:
    explicit TServidorProprio(const QString &nome)
        : FPasta(QFileInfo(ServidorDeTeste::Pasta()).absolutePath() + QStringLiteral("/servidor-") + nome)
    {
        Rodar(QStringLiteral("start"));
    }
    ~TServidorProprio() { Rodar(QStringLiteral("stop")); }
    TServidorProprio(const TServidorProprio &) = delete;
    TServidorProprio &operator=(const TServidorProprio &) = delete;

    // Kills the server as a crash would and starts it again, on the same
    // ports and files; returns when it answers.
    void Reiniciar() { Rodar(QStringLiteral("reiniciar")); }

    const QString &Pasta() const { return FPasta; }
    qint64 Pid() const { return Ler(QStringLiteral("pid")).toLongLong(); }
    int Porta() const { return Ler(QStringLiteral("porta")).toInt(); }
    // The port of the events' connection (the server's fixed auxiliary port).
    int PortaAuxiliar() const
    {
        QFile conf(FPasta + QStringLiteral("/raiz/firebird.conf"));
        if (!conf.open(QIODevice::ReadOnly))
            qFatal("sem a configuração do servidor próprio");
        for (const QByteArray &linha : conf.readAll().split('\n'))
            if (linha.startsWith("RemoteAuxPort = "))
                return linha.mid(16).trimmed().toInt();
        return 0;
    }

    // SYSDBA on the delivered database of this server.
    TAlvoConexao Alvo() const
    {
        TAlvoConexao alvo;
        alvo.Endereco = {QStringLiteral("127.0.0.1"), Porta()};
        alvo.Banco = QStringLiteral("agenda");
        alvo.Usuario = QStringLiteral("SYSDBA");
        alvo.Senha = qEnvironmentVariable("QUADRIVO_SERVIDOR_SENHA");
        return alvo;
    }

private:
    QByteArray Ler(const QString &nome) const
    {
        QFile arquivo(FPasta + u'/' + nome);
        if (!arquivo.open(QIODevice::ReadOnly))
            qFatal("o servidor próprio não informou %s", qPrintable(nome));
        return arquivo.readAll().trimmed();
    }
    void Rodar(const QString &acao) const
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(QStringLiteral(QUADRIVO_FONTE "/scripts/servidor-teste.sh"), {acao, FPasta});
        if (!script.waitForFinished(120000) || script.exitCode() != 0)
            qFatal("scripts/servidor-teste.sh %s falhou", qPrintable(acao));
    }

    QString FPasta;
};
