#pragma once

// An update channel for tests: a real HTTP server on 127.0.0.1 that serves
// the files of a folder, or accepts connections and never answers. Releases
// are made with the program's own writer and a key pair made per test.

#include "atualizacao/AssinaturaAtualizacao.h"
#include "atualizacao/PacoteAtualizacao.h"
#include "atualizacao/PublicacaoAtualizacao.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

class TCanalDeTeste : public QObject {
public:
    enum TModo { mdResponder, mdCalar };

    explicit TCanalDeTeste(TModo modo = mdResponder) : FModo(modo)
    {
        if (!FServidor.listen(QHostAddress::LocalHost))
            qFatal("o canal de teste não abriu");
        connect(&FServidor, &QTcpServer::newConnection, this, &TCanalDeTeste::Aceitar);
        FChaves = GerarChaves();
        QDir(FPasta.path()).mkpath(QStringLiteral("canal"));
    }

    // The channel address for Atualizacao.ini.
    QString Endereco() const { return QStringLiteral("http://127.0.0.1:%1/canal/").arg(FServidor.serverPort()); }
    QString Pasta() const { return QDir(FPasta.path()).filePath(QStringLiteral("canal")); }
    QString Arquivo(const QString &nome) const { return QDir(Pasta()).filePath(nome); }
    const TParChaves &Chaves() const { return FChaves; }

    // Publishes `programa` as `versao` with the channel's key.
    void Publicar(const QString &programa, const QString &versao, const QString &chaveSecreta = QString())
    {
        const QString chave = QDir(FPasta.path()).filePath(QStringLiteral("chave.secreta"));
        QFile arquivo(chave);
        arquivo.remove();
        if (!arquivo.open(QIODevice::WriteOnly))
            qFatal("chave não gravada");
        arquivo.write((chaveSecreta.isEmpty() ? FChaves.Secreta : chaveSecreta).toLatin1());
        arquivo.close();
        PublicarVersao(chave, programa, versao, QStringLiteral("Novidades"), Pasta());
    }

    // A port where nothing listens.
    static quint16 PortaFechada()
    {
        QTcpServer servidor;
        servidor.listen(QHostAddress::LocalHost);
        return servidor.serverPort();
    }

private:
    void Aceitar()
    {
        while (QTcpSocket *conexao = FServidor.nextPendingConnection()) {
            conexao->setParent(this);
            if (FModo == mdCalar)
                continue; // holds the connection open and says nothing
            connect(conexao, &QTcpSocket::readyRead, this, [this, conexao] { Responder(conexao); });
        }
    }

    void Responder(QTcpSocket *conexao)
    {
        FPedido[conexao] += conexao->readAll();
        if (!FPedido[conexao].contains("\r\n\r\n"))
            return;
        const QByteArray caminho = FPedido[conexao].split(' ').value(1);
        QFile arquivo(QDir(FPasta.path()).filePath(QString::fromUtf8(caminho.mid(1))));
        QByteArray resposta;
        if (!caminho.contains("..") && arquivo.open(QIODevice::ReadOnly)) {
            const QByteArray corpo = arquivo.readAll();
            resposta = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(corpo.size()) +
                       "\r\nConnection: close\r\n\r\n" + corpo;
        } else {
            resposta = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        conexao->write(resposta);
        conexao->disconnectFromHost();
    }

    TModo FModo;
    QTcpServer FServidor;
    QTemporaryDir FPasta;
    TParChaves FChaves;
    QHash<QTcpSocket *, QByteArray> FPedido;
};
