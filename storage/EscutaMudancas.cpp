#include "storage/EscutaMudancas.h"

#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"
#include "storage/firebird/FbStatus.h"

#include <QByteArray>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

using namespace Firebird;

namespace {

const QByteArray NomeEvento = QByteArrayLiteral("QUADRIVO_MUDANCA");

// The event parameter block: a version byte, then per event its name's
// length, the name and the count last seen (four bytes, low byte first).
std::vector<unsigned char> BlocoInicial()
{
    std::vector<unsigned char> bloco(2 + size_t(NomeEvento.size()) + 4, 0);
    bloco[0] = 1; // EPB_version1
    bloco[1] = static_cast<unsigned char>(NomeEvento.size());
    std::memcpy(bloco.data() + 2, NomeEvento.constData(), size_t(NomeEvento.size()));
    return bloco;
}

// A new attachment for the link, soon. Right after a server restarts, it still
// holds its side of the links it had as closed for a while; an attempt that
// happens to leave from the port of one of them has its first packet ignored
// and is answered only at the network's retry, a second later. A slow
// attempt therefore gets a second one alongside, and the first to attach is
// kept; the other ends on its own thread.
std::unique_ptr<TConexao> ConexaoLogo()
{
    using namespace std::chrono_literals;
    // The link's own attachment, never one of the operations' kept ones:
    // the requested event stays on it while the link lives.
    const auto nova = [] { return DM_Base().AbrirConexao(true); };
    std::vector<std::future<std::unique_ptr<TConexao>>> tentativas;
    tentativas.push_back(std::async(std::launch::async, nova));
    if (tentativas[0].wait_for(300ms) == std::future_status::ready)
        return tentativas[0].get();
    tentativas.push_back(std::async(std::launch::async, nova));
    std::exception_ptr falha;
    while (!tentativas.empty()) {
        for (auto it = tentativas.begin(); it != tentativas.end(); ++it) {
            if (it->wait_for(10ms) != std::future_status::ready)
                continue;
            try {
                std::unique_ptr<TConexao> conexao = it->get();
                tentativas.erase(it);
                for (auto &outra : tentativas)
                    std::thread([tentativa = std::move(outra)]() mutable {
                        try {
                            tentativa.get();
                        } catch (...) {
                        }
                    }).detach();
                return conexao;
            } catch (...) {
                falha = std::current_exception();
                tentativas.erase(it);
                break;
            }
        }
    }
    std::rethrow_exception(falha);
}

} // namespace

// The engine holds this object while the request is queued; the owner
// outlives every request (it cancels the last one before it goes).
class TEscutaMudancas::TChamada final : public IEventCallbackImpl<TChamada, ThrowStatusWrapper>
{
public:
    explicit TChamada(TEscutaMudancas &dono) : FDono(dono) {}
    void addRef() override {}
    int release() override { return 1; }
    void eventCallbackFunction(unsigned tamanho, const unsigned char *contagens) override
    {
        FDono.Receber(tamanho, contagens);
    }

private:
    TEscutaMudancas &FDono;
};

TEscutaMudancas::TEscutaMudancas(std::function<void()> aoAvisar, std::function<void()> aoCair)
    : FAoAvisar(std::move(aoAvisar)), FAoCair(std::move(aoCair)), FChamada(std::make_unique<TChamada>(*this)), FContagens(BlocoInicial())
{
}

TEscutaMudancas::~TEscutaMudancas()
{
    try {
        Soltar();
    } catch (...) {
        // A link already gone has nothing left to cancel.
    }
}

void TEscutaMudancas::Ligar()
{
    Soltar();
    FConexao = ConexaoLogo();
    // The counts are the server's since it started: a server that restarted
    // counts from zero again, and the counts of before would hold every event
    // back until it had posted as many. A new link asks from zero; a server
    // that already counts more answers at once, and that call re-arms like
    // any other.
    {
        const std::lock_guard trava(FTrava);
        FContagens = BlocoInicial();
    }
    FAvisar = true;
    Pedir();
    FLigada = true;
}

void TEscutaMudancas::Rearmar()
{
    if (!FConexao)
        return;
    Pedir();
}

void TEscutaMudancas::Pedir()
{
    FbStatus status(FConexao->Biblioteca());
    if (FEventos) {
        FSoltando = true;
        FEventos->release();
        FEventos = nullptr;
        FSoltando = false;
    }
    std::vector<unsigned char> bloco;
    {
        const std::lock_guard trava(FTrava);
        bloco = FContagens;
    }
    FEventos = status([&](ThrowStatusWrapper *st) {
        return FConexao->Anexo()->queEvents(st, FChamada.get(), unsigned(bloco.size()), bloco.data());
    });
}

void TEscutaMudancas::Receber(unsigned tamanho, const unsigned char *contagens)
{
    // An empty call ends a request: one we cancelled or released (nothing
    // happened in the database), or one whose link the server closed.
    if (tamanho == 0 || !contagens) {
        if (FAvisar && !FSoltando && FAoCair)
            FAoCair();
        return;
    }
    {
        const std::lock_guard trava(FTrava);
        if (tamanho == FContagens.size())
            std::memcpy(FContagens.data(), contagens, tamanho);
    }
    if (FAvisar)
        FAoAvisar();
}

bool TEscutaMudancas::Viva()
{
    if (!FConexao || !FLigada)
        return false;
    try {
        // The row itself: opening a cursor the client may defer to the
        // next call, and closing one waits for no answer.
        FConexao->AbrirConsulta(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).Proxima();
    } catch (const ErroAgenda &) {
        FLigada = false;
    }
    return FLigada;
}

void TEscutaMudancas::Soltar()
{
    FAvisar = false;
    FLigada = false;
    if (!FConexao)
        return;
    auto conexao = std::move(FConexao);
    if (FEventos) {
        FbStatus status(conexao->Biblioteca());
        Firebird::IEvents *eventos = std::exchange(FEventos, nullptr);
        // A successful cancel releases the request; a failed one leaves it to us.
        try {
            status([&](ThrowStatusWrapper *st) { eventos->cancel(st); });
        } catch (...) {
            eventos->release();
            throw;
        }
    }
}
