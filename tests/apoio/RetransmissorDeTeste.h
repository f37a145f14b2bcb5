#pragma once

#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A network between a desk and the private server that can be cut: it takes
// connections on another loopback address (127.0.0.2 unless told) at each of
// the given ports of the server (its port and the events' one, which the
// client reaches on the host it connected to; without the latter, a firewall
// that lets only the server's port through) and carries the bytes to
// 127.0.0.1 at the same port. Cut, it moves nothing and
// takes no new connection, but closes none: the links go quiet, as when a
// cable or a switch goes, and no side learns it from the network.
class TRetransmissor
{
public:
    explicit TRetransmissor(const QList<int> &portas, const QString &host = QStringLiteral("127.0.0.2"))
        : FHost(host)
    {
        if (pipe(FAcordar) != 0)
            qFatal("sem pipe para o retransmissor");
        for (const int porta : portas) {
            const int ouvinte = socket(AF_INET, SOCK_STREAM, 0);
            const int sim = 1;
            setsockopt(ouvinte, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
            const sockaddr_in endereco = Endereco(Host(), porta);
            if (bind(ouvinte, reinterpret_cast<const sockaddr *>(&endereco), sizeof endereco) != 0 ||
                listen(ouvinte, 64) != 0)
                qFatal("o retransmissor não conseguiu ouvir %s:%d", qPrintable(Host()), porta);
            FOuvintes.push_back({ouvinte, porta});
        }
        FLinha = std::thread([this] { Rodar(); });
    }
    ~TRetransmissor()
    {
        FParar = true;
        Acordar();
        FLinha.join();
        for (const auto &[ouvinte, porta] : FOuvintes)
            close(ouvinte);
        for (const auto &[a, b] : FPares) {
            close(a);
            close(b);
        }
        close(FAcordar[0]);
        close(FAcordar[1]);
    }
    const QString &Host() const { return FHost; }
    TRetransmissor(const TRetransmissor &) = delete;
    TRetransmissor &operator=(const TRetransmissor &) = delete;

    void Cortar()
    {
        FCortado = true;
        Acordar();
    }
    void Restabelecer()
    {
        FCortado = false;
        Acordar();
    }

private:
    static sockaddr_in Endereco(const QString &host, int porta)
    {
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(quint16(porta));
        inet_pton(AF_INET, qPrintable(host), &endereco.sin_addr);
        return endereco;
    }
    void Acordar() { [[maybe_unused]] const auto n = write(FAcordar[1], "x", 1); }
    void Rodar()
    {
        while (!FParar) {
            std::vector<pollfd> vigiados{{FAcordar[0], POLLIN, 0}};
            const bool cortado = FCortado;
            if (!cortado) {
                for (const auto &[ouvinte, porta] : FOuvintes)
                    vigiados.push_back({ouvinte, POLLIN, 0});
                for (const auto &[a, b] : FPares) {
                    vigiados.push_back({a, POLLIN, 0});
                    vigiados.push_back({b, POLLIN, 0});
                }
            }
            if (poll(vigiados.data(), vigiados.size(), 200) <= 0)
                continue;
            if (vigiados[0].revents) {
                char lixo[64];
                [[maybe_unused]] const auto n = read(FAcordar[0], lixo, sizeof lixo);
            }
            if (cortado)
                continue;
            for (size_t i = 1; i < vigiados.size(); ++i) {
                if (!vigiados[i].revents)
                    continue;
                if (i <= FOuvintes.size())
                    Aceitar(FOuvintes[i - 1]);
                else
                    Levar(vigiados[i].fd);
            }
        }
    }
    void Aceitar(const std::pair<int, int> &ouvinte)
    {
        const int chegou = accept(ouvinte.first, nullptr, nullptr);
        if (chegou < 0)
            return;
        const int servidor = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in destino = Endereco(QStringLiteral("127.0.0.1"), ouvinte.second);
        if (connect(servidor, reinterpret_cast<const sockaddr *>(&destino), sizeof destino) != 0) {
            close(servidor);
            close(chegou);
            return;
        }
        FPares.push_back({chegou, servidor});
    }
    // Moves what arrived at `fd` to its other end; an end that closed closes both.
    void Levar(int fd)
    {
        for (size_t i = 0; i < FPares.size(); ++i) {
            const auto [a, b] = FPares[i];
            if (fd != a && fd != b)
                continue;
            char bloco[65536];
            const ssize_t lidos = read(fd, bloco, sizeof bloco);
            bool aberto = lidos > 0;
            for (ssize_t escritos = 0; aberto && escritos < lidos;) {
                const ssize_t n = send(fd == a ? b : a, bloco + escritos, size_t(lidos - escritos), MSG_NOSIGNAL);
                aberto = n > 0;
                escritos += n;
            }
            if (!aberto) {
                close(a);
                close(b);
                FPares.erase(FPares.begin() + qsizetype(i));
            }
            return;
        }
    }

    QString FHost;
    int FAcordar[2] = {-1, -1};
    std::vector<std::pair<int, int>> FOuvintes; // socket, port
    std::vector<std::pair<int, int>> FPares;    // the desk's end, the server's end
    std::atomic<bool> FCortado{false};
    std::atomic<bool> FParar{false};
    std::thread FLinha;
};
