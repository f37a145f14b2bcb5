#pragma once

#include "core/AlvoConexao.h"

#include <QFile>
#include <QtGlobal>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The run's private Firebird server (scripts/servidor-teste.sh), as CTest's
// fixture describes it in the environment: its folder, where it wrote its
// port, and the SYSDBA password.
namespace ServidorDeTeste {

inline QString Pasta()
{
    const QString pasta = qEnvironmentVariable("QUADRIVO_SERVIDOR_PASTA");
    if (pasta.isEmpty())
        qFatal("QUADRIVO_SERVIDOR_PASTA ausente: rode este teste pelo ctest, que inicia o servidor de teste");
    return pasta;
}

inline int Porta()
{
    QFile arquivo(Pasta() + QStringLiteral("/porta"));
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("o servidor de teste não informou sua porta");
    return arquivo.readAll().trimmed().toInt();
}

// SYSDBA on the alias `banco` (agenda: encryption required; agenda_aberto:
// encryption refused), or on a path of this machine.
inline TAlvoConexao Alvo(const QString &banco = QStringLiteral("agenda"))
{
    TAlvoConexao alvo;
    alvo.Endereco = {QStringLiteral("127.0.0.1"), Porta()};
    alvo.Banco = banco;
    alvo.Usuario = QStringLiteral("SYSDBA");
    alvo.Senha = qEnvironmentVariable("QUADRIVO_SERVIDOR_SENHA");
    return alvo;
}

// A loopback port nothing listens on: a server that is down. The system
// hands out a free one, released at once.
inline int PortaSemServidor()
{
    const int soquete = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (soquete < 0 || bind(soquete, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 ||
        getsockname(soquete, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        qFatal("nenhuma porta livre na interface local");
    close(soquete);
    return ntohs(endereco.sin_port);
}

} // namespace ServidorDeTeste
