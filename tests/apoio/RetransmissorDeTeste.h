#pragma once

#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A network between a desk and the private server that can be cut, slowed
// and measured: it takes connections on another loopback address (127.0.0.2
// unless told) at each of the given ports of the server (its port and the
// events' one, which the client reaches on the host it connected to; without
// the latter, a firewall that lets only the server's port through) and
// carries the bytes to 127.0.0.1 at the same port. Cut, it moves nothing and
// takes no new connection, but closes none: the links go quiet, as when a
// cable or a switch goes, and no side learns it from the network.
//
// Slowed (DefinirIdaEVolta), each direction waits half the round trip before
// its bytes go on, and a new connection waits a whole one before its first
// bytes do, as a TCP handshake over that link would.
//
// It counts, on the first port (the server's own), the connections and the
// requests: a request is a burst of desk-to-server bytes that starts after
// the server last answered on that connection (or at its start), that is one
// round trip the desk waits for. Packets the client sends one after another
// without waiting (the engine's deferred frees and batched calls) are one
// request; two connections asking at once are two.
class TRetransmissor
{
public:
    // One request as it crossed: the connection it came on (numbered from 1
    // in order of arrival), when it arrived, and its first bytes.
    struct TPedido {
        int Conexao = 0;
        std::chrono::steady_clock::time_point Quando;
        QByteArray Inicio;
    };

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
        for (const TPar &par : FPares) {
            close(par.Mesa);
            close(par.Servidor);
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
    // From now on, bytes crossing wait as on a link of this round trip.
    void DefinirIdaEVolta(std::chrono::milliseconds idaEVolta)
    {
        FIdaEVolta = idaEVolta.count();
        Acordar();
    }

    // What was counted since the start or the last ZerarContagem().
    int Pedidos() const
    {
        const std::lock_guard trava(FTravaPedidos);
        return int(FPedidos.size());
    }
    std::vector<TPedido> PedidosVistos() const
    {
        const std::lock_guard trava(FTravaPedidos);
        return FPedidos;
    }
    int Conexoes() const { return FConexoes; }
    qint64 BytesParaServidor() const { return FBytesParaServidor; }
    qint64 BytesParaMesa() const { return FBytesParaMesa; }
    void ZerarContagem()
    {
        const std::lock_guard trava(FTravaPedidos);
        FPedidos.clear();
        FConexoes = 0;
        FBytesParaServidor = 0;
        FBytesParaMesa = 0;
    }

private:
    using TRelogio = std::chrono::steady_clock;
    // Bytes read from one end, to be written to the other at `Hora`.
    struct TTrecho {
        TRelogio::time_point Hora;
        QByteArray Bytes;
    };
    struct TPar {
        int Mesa = -1, Servidor = -1;
        bool Contado = false; // on the server's own port
        int Numero = 0;
        TRelogio::time_point Aberto; // the handshake's round trip ends
        bool Respondeu = true;       // the server spoke last: the desk's next bytes are a new request
        std::deque<TTrecho> ParaServidor, ParaMesa;
    };

    static sockaddr_in Endereco(const QString &host, int porta)
    {
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(quint16(porta));
        inet_pton(AF_INET, qPrintable(host), &endereco.sin_addr);
        return endereco;
    }
    void Acordar() { [[maybe_unused]] const auto n = write(FAcordar[1], "x", 1); }
    std::chrono::milliseconds Meia() const { return std::chrono::milliseconds(FIdaEVolta / 2); }

    void Rodar()
    {
        while (!FParar) {
            std::vector<pollfd> vigiados{{FAcordar[0], POLLIN, 0}};
            const bool cortado = FCortado;
            int espera = 200;
            if (!cortado) {
                for (const auto &[ouvinte, porta] : FOuvintes)
                    vigiados.push_back({ouvinte, POLLIN, 0});
                const TRelogio::time_point agora = TRelogio::now();
                for (const TPar &par : FPares) {
                    vigiados.push_back({par.Mesa, POLLIN, 0});
                    vigiados.push_back({par.Servidor, POLLIN, 0});
                    for (const std::deque<TTrecho> *fila : {&par.ParaServidor, &par.ParaMesa})
                        if (!fila->empty())
                            espera = std::min<int>(
                                espera, int(std::max<qint64>(0, std::chrono::ceil<std::chrono::milliseconds>(
                                                                     fila->front().Hora - agora)
                                                                     .count())));
                }
            }
            const int prontos = poll(vigiados.data(), vigiados.size(), espera);
            if (prontos > 0 && vigiados[0].revents) {
                char lixo[64];
                [[maybe_unused]] const auto n = read(FAcordar[0], lixo, sizeof lixo);
            }
            if (cortado)
                continue;
            for (size_t i = 1; prontos > 0 && i < vigiados.size(); ++i) {
                if (!vigiados[i].revents)
                    continue;
                if (i <= FOuvintes.size())
                    Aceitar(FOuvintes[i - 1]);
                else
                    Ler(vigiados[i].fd);
            }
            Entregar();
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
        TPar par;
        par.Mesa = chegou;
        par.Servidor = servidor;
        par.Contado = ouvinte.second == FOuvintes.front().second;
        par.Aberto = TRelogio::now() + std::chrono::milliseconds(FIdaEVolta.load());
        if (par.Contado)
            par.Numero = ++FConexoes;
        FPares.push_back(std::move(par));
    }
    // Queues what arrived at `fd` for its other end; an end that closed closes both.
    void Ler(int fd)
    {
        for (size_t i = 0; i < FPares.size(); ++i) {
            TPar &par = FPares[i];
            if (fd != par.Mesa && fd != par.Servidor)
                continue;
            char bloco[65536];
            const ssize_t lidos = read(fd, bloco, sizeof bloco);
            if (lidos <= 0) {
                Fechar(i);
                return;
            }
            const QByteArray bytes(bloco, lidos);
            const TRelogio::time_point agora = TRelogio::now();
            if (fd == par.Mesa) {
                if (par.Contado) {
                    FBytesParaServidor += lidos;
                    if (par.Respondeu) {
                        const std::lock_guard trava(FTravaPedidos);
                        FPedidos.push_back({par.Numero, agora, bytes.left(16)});
                    }
                }
                par.Respondeu = false;
                par.ParaServidor.push_back({std::max(agora, par.Aberto) + Meia(), bytes});
            } else {
                if (par.Contado)
                    FBytesParaMesa += lidos;
                par.Respondeu = true;
                par.ParaMesa.push_back({agora + Meia(), bytes});
            }
            return;
        }
    }
    // Writes what is due; a write that fails closes both ends.
    void Entregar()
    {
        const TRelogio::time_point agora = TRelogio::now();
        for (size_t i = 0; i < FPares.size();) {
            TPar &par = FPares[i];
            bool aberto = true;
            for (auto [fila, destino] : {std::pair{&par.ParaServidor, par.Servidor}, std::pair{&par.ParaMesa, par.Mesa}})
                while (aberto && !fila->empty() && fila->front().Hora <= agora) {
                    const QByteArray &bytes = fila->front().Bytes;
                    for (qsizetype escritos = 0; aberto && escritos < bytes.size();) {
                        const ssize_t n = send(destino, bytes.constData() + escritos, size_t(bytes.size() - escritos),
                                               MSG_NOSIGNAL);
                        aberto = n > 0;
                        escritos += n;
                    }
                    fila->pop_front();
                }
            if (aberto)
                ++i;
            else
                Fechar(i);
        }
    }
    void Fechar(size_t i)
    {
        close(FPares[i].Mesa);
        close(FPares[i].Servidor);
        FPares.erase(FPares.begin() + qsizetype(i));
    }

    QString FHost;
    int FAcordar[2] = {-1, -1};
    std::vector<std::pair<int, int>> FOuvintes; // socket, port
    std::vector<TPar> FPares;
    std::atomic<bool> FCortado{false};
    std::atomic<bool> FParar{false};
    std::atomic<qint64> FIdaEVolta{0}; // ms
    mutable std::mutex FTravaPedidos;
    std::vector<TPedido> FPedidos;
    std::atomic<int> FConexoes{0};
    std::atomic<qint64> FBytesParaServidor{0}, FBytesParaMesa{0};
    std::thread FLinha;
};
