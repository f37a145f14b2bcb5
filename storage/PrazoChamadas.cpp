#include "storage/PrazoChamadas.h"

#include "core/AlvoConexao.h"

#include <QDir>
#include <QSet>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace PrazoChamadas {

namespace {

using TRelogio = std::chrono::steady_clock;
constexpr int PortaPadrao = 3050;

struct TEstado {
    std::mutex Trava;
    QSet<int> Portas;                                 // the servers' ports watched
    std::map<unsigned long long, TRelogio::time_point> Chamadas; // calls waiting, by id
    unsigned long long Proxima = 1;
    bool Vigiando = false;
};

thread_local int SemPrazo = 0;
std::atomic<unsigned long long> QuedasVistas{0};

TEstado &Estado()
{
    // Never destroyed: the vigil's thread may outlive main.
    static auto *estado = new TEstado;
    return *estado;
}

// A connected TCP socket's peer: its address as text and its port; false
// when `fd` is not one.
bool Par(int fd, QByteArray &endereco, int &porta)
{
    int tipo = 0;
    socklen_t tamanho = sizeof tipo;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &tamanho) != 0 || tipo != SOCK_STREAM)
        return false;
    sockaddr_storage par{};
    tamanho = sizeof par;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&par), &tamanho) != 0)
        return false;
    char texto[INET6_ADDRSTRLEN] = {};
    if (par.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&par);
        inet_ntop(AF_INET, &v4->sin_addr, texto, sizeof texto);
        porta = ntohs(v4->sin_port);
    } else if (par.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&par);
        inet_ntop(AF_INET6, &v6->sin6_addr, texto, sizeof texto);
        porta = ntohs(v6->sin6_port);
    } else {
        return false;
    }
    endereco = texto;
    return true;
}

// Shuts every link of this process to a watched server: those to its port,
// and the events' links, which go to another port of the same host.
void FecharLigacoes(const QSet<int> &portas)
{
    QList<int> descritores;
    for (const QString &nome : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        descritores.append(nome.toInt());
    QSet<QByteArray> servidores;
    for (const int fd : descritores) {
        QByteArray endereco;
        int porta = 0;
        if (Par(fd, endereco, porta) && portas.contains(porta))
            servidores.insert(endereco);
    }
    for (const int fd : descritores) {
        QByteArray endereco;
        int porta = 0;
        if (Par(fd, endereco, porta) && servidores.contains(endereco))
            shutdown(fd, SHUT_RDWR);
    }
}

void Vigia()
{
    TEstado &estado = Estado();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        std::unique_lock trava(estado.Trava);
        const auto limite = TRelogio::now() - Prazo;
        bool vencida = false;
        for (auto it = estado.Chamadas.begin(); it != estado.Chamadas.end();) {
            // A call past the bound is told once: its link is shut below.
            if (it->second <= limite) {
                vencida = true;
                it = estado.Chamadas.erase(it);
            } else {
                ++it;
            }
        }
        if (!vencida)
            continue;
        const QSet<int> portas = estado.Portas;
        trava.unlock();
        RegistrarQueda();
        FecharLigacoes(portas);
    }
}

} // namespace

unsigned long long Quedas()
{
    return QuedasVistas.load();
}

void RegistrarQueda()
{
    ++QuedasVistas;
}

void Vigiar(const TEnderecoServidor &endereco)
{
    TEstado &estado = Estado();
    const std::lock_guard trava(estado.Trava);
    estado.Portas.insert(endereco.Porta > 0 ? endereco.Porta : PortaPadrao);
    if (!estado.Vigiando) {
        estado.Vigiando = true;
        std::thread(Vigia).detach();
    }
}

TChamada::TChamada()
{
    TEstado &estado = Estado();
    const std::lock_guard trava(estado.Trava);
    FId = estado.Proxima++;
    if (estado.Vigiando && SemPrazo == 0)
        estado.Chamadas.emplace(FId, TRelogio::now());
}

TChamada::~TChamada()
{
    TEstado &estado = Estado();
    const std::lock_guard trava(estado.Trava);
    estado.Chamadas.erase(FId);
}

TSemPrazo::TSemPrazo()
{
    ++SemPrazo;
}

TSemPrazo::~TSemPrazo()
{
    --SemPrazo;
}

} // namespace PrazoChamadas
